/*
 * Builds the radio's serial protocol frames and exchanges them over a Transport. It covers command
 * words, password frames, info and version queries, memory block reads and writes, and test-mode
 * item frames. Each public call writes its request and reads the answer with a fixed wait,
 * returning 1 (or 2) on success and -1 or 0 on failure. Memory frames are assembled and received
 * in the shared frame_ buffer, whose size caps header plus block. Where an ackMode below 2 is
 * given, a completed reply is closed by sending kAck and expecting kAck back.
 */
#include "link/radio_protocol.h"

#include <algorithm>
#include <cstring>

namespace cw {
namespace {

// Command words go out as their bytes alone, with no terminator: sendCommandWord writes exactly
// word.size() bytes.
constexpr std::string_view kSearchWord = "PSEARCH";
constexpr std::string_view kPasswordStateWord = "PASSSTA";
constexpr std::string_view kPasswordWord = "PASWORD";
constexpr std::string_view kFamilyWord = "KTX4471";
constexpr std::string_view kSysInfoWord = "SYSINFO";
constexpr std::string_view kTestModeWord = "PCTESTM";
constexpr std::string_view kDeleteRecordsWord = "DEL-RCD";
// Written as is by SendPreamble, which waits for no answer and always returns 1.
constexpr std::array<std::uint8_t, 5> kPreamble{0xFF, 0xFF, 0xFF, 0xFF, 0x0C};
// In the PASSSTA answer, this value in a direction's slot means that direction is protected; any
// other value lets QueryPassword return 1 without sending PASWORD.
constexpr std::uint8_t kPasswordSet = 0xA5;

// letter becomes the frame's first byte; read decides which of ReadMemory (true) or WriteMemory
// (false) accepts the type.
struct FrameForm {
    char letter;
    bool read;
};

// The letter and direction of each frame type; letter 0: not a memory frame.
FrameForm formOf(MemoryFrameType type) {
    switch (type) {
        case MemoryFrameType::R:
            return {'R', true};
        case MemoryFrameType::L:
            return {'L', true};
        case MemoryFrameType::G:
            return {'G', true};
        case MemoryFrameType::W:
            return {'W', false};
        case MemoryFrameType::M:
            return {'M', false};
        case MemoryFrameType::S:
            return {'S', false};
    }
    // Reached only for a value outside the enumerators; letter 0 makes ReadMemory and WriteMemory
    // return -1.
    return {0, false};
}

// Writes the frame header (letter, address in the type's form, 16-bit length) and returns
// its length: 7 for the 32-bit forms, else 6.
std::size_t encodeHeader(MemoryFrameType type, std::uint32_t address, std::uint16_t length,
                         std::uint8_t* out) {
    std::size_t i = 0;
    out[i++] = static_cast<std::uint8_t>(formOf(type).letter);
    // Example for G or S at address 0x12345: bytes 0x12, 0x03, 0x45, so the header is letter + 3 +
    // 2 length bytes = 6.
    if (type == MemoryFrameType::G || type == MemoryFrameType::S) {
        // Identity area: an 8-bit sector, then 4 and 8 bits of the offset.
        out[i++] = static_cast<std::uint8_t>((address >> 12) & 0xFF);
        out[i++] = static_cast<std::uint8_t>((address >> 8) & 0x0F);
        out[i++] = static_cast<std::uint8_t>(address & 0xFF);
    } else {
        // Little-endian address: R and W send three bytes (header 6), L and M a fourth (header 7);
        // 0x012345 gives 0x45, 0x23, 0x01.
        out[i++] = static_cast<std::uint8_t>(address);
        out[i++] = static_cast<std::uint8_t>(address >> 8);
        out[i++] = static_cast<std::uint8_t>(address >> 16);
        if (type == MemoryFrameType::L || type == MemoryFrameType::M)
            out[i++] = static_cast<std::uint8_t>(address >> 24);
    }
    // Length little-endian too: 0x0100 gives 0x00, 0x01.
    out[i++] = static_cast<std::uint8_t>(length & 0xFF);
    out[i++] = static_cast<std::uint8_t>(length >> 8);
    return i;
}

// Items 1 and 42 carry two-byte values; every other item carries one.
bool isTwoByteTestItem(int item) {
    return item == 1 || item == 42;
}

}  // namespace

std::string InfoReply::text() const {
    // The length is clamped into 0..kMaxPayload so a bad length never reads past payload; the text
    // stops at the first zero byte. Length 5 with payload "AB\0CD" gives "AB".
    const std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, kMaxPayload));
    const auto* begin = payload.data();
    const auto* end = std::find(begin, begin + n, std::uint8_t{0});
    return std::string(begin, end);
}

// Unknown ids get 0, so ReadInfo accepts any reply length for them.
int minimumInfoPayload(int infoId) {
    switch (infoId) {
        case kInfoVoiceArea:
        case kInfoChineseFontArea:
        case kInfoEnglishFontArea:
        case kInfoConfigArea:
            return 7;
        case kInfoLocalContactBase:
            return 4;
        case kInfoRecordArea:
        case kInfoBootPicture:
        case kInfoLocalContactCapacity:
            return 3;
        default:
            return 0;
    }
}

// The frame buffer is never below 16 bytes, which holds any 6- or 7-byte header; beyond that its
// size decides the largest block ReadMemory and WriteMemory take.
RadioProtocol::RadioProtocol(Transport& transport, ProtocolOptions options)
    : transport_(transport),
      options_(options),
      frame_(std::max<std::size_t>(options.frameBufferSize, 16)) {}

bool RadioProtocol::sendCommandWord(std::string_view word) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(word.data());
    // True only when the transport reports every byte written.
    return transport_.PortWrite(bytes, static_cast<int>(word.size())) ==
           static_cast<int>(word.size());
}

int RadioProtocol::readByte(int timeoutMs) {
    std::uint8_t b = 0;
    // Returns 0..255 for a byte and -1 on timeout, so a comparison with kAck or kNak cannot match
    // a missing byte.
    return transport_.PortRead(&b, 1, timeoutMs) == 1 ? b : -1;
}

bool RadioProtocol::ackExchange() {
    // The PortWrite result is not checked; only the radio's answer decides.
    transport_.PortWrite(&kAck, 1);
    return readByte(kAnswerWaitMs) == kAck;
}

int RadioProtocol::SearchRadio(std::array<std::uint8_t, 7>* identity) {
    // Flushed once before the first try; later tries discard input so a late answer to an earlier
    // try is not taken for this one.
    transport_.FlushInput();
    std::array<std::uint8_t, 8> answer{};
    for (int attempt = 0; attempt < kSearchTries; ++attempt) {
        if (attempt > 0) transport_.discardInput();
        sendCommandWord(kSearchWord);
        // The answer is kAck followed by the seven identity bytes copied out when identity is
        // given.
        if (transport_.PortRead(answer.data(), 8, kSearchWaitMs) == 8 && answer[0] == kAck) {
            if (identity) std::copy(answer.begin() + 1, answer.end(), identity->begin());
            return 1;
        }
    }
    return 0;
}

int RadioProtocol::QueryPassword(SessionDirection direction) {
    sendCommandWord(kPasswordStateWord);
    std::array<std::uint8_t, 3> state{};
    // Answer layout: 'P', then the write slot, then the read slot. Results: -1 no valid answer, 1
    // no password for this direction, 2 protected and PASWORD acknowledged.
    if (transport_.PortRead(state.data(), 3, kAnswerWaitMs) != 3 || state[0] != 'P') return -1;
    const std::uint8_t mine = direction == SessionDirection::Read ? state[2] : state[1];
    if (mine != kPasswordSet) return 1;
    sendCommandWord(kPasswordWord);
    return readByte(kAnswerWaitMs) == kAck ? 2 : -1;
}

int RadioProtocol::SendPassword(SessionDirection direction, std::string_view password) {
    std::array<std::uint8_t, 2 + kPasswordLength> frame{};
    frame[0] = 'P';
    frame[1] = direction == SessionDirection::Read ? 'R' : 'W';
    // A longer password is cut to kPasswordLength; a shorter one leaves zero bytes, since frame
    // starts zeroed.
    const std::size_t n = std::min(password.size(), kPasswordLength);
    std::memcpy(frame.data() + 2, password.data(), n);
    transport_.PortWrite(frame.data(), static_cast<int>(frame.size()));
    const int answer = readByte(kPasswordWaitMs);
    if (answer == kAck) return 1;
    // kPasswordRefused tells a NAK apart from silence or any other byte, which give -1.
    if (answer == kNak) return kPasswordRefused;
    return -1;
}

int RadioProtocol::StartProgramMode() {
    // One answer buffer for the three steps; the last step judges its first byte whether
    // or not the final read brought anything, as the radio programs always have.
    std::array<std::uint8_t, 8> answer{};
    const int wait = options_.handshakeWaitMs;
    sendCommandWord(kFamilyWord);
    if (transport_.PortRead(answer.data(), 1, wait) != 1 || answer[0] != kAck) return -1;
    const std::uint8_t stx = 0x02;
    transport_.PortWrite(&stx, 1);
    // The eight bytes answering STX are read without checking their count or content.
    transport_.PortRead(answer.data(), 8, wait);
    transport_.PortWrite(&kAck, 1);
    transport_.PortRead(answer.data(), 1, wait);
    return answer[0] == kAck ? 1 : -1;
}

int RadioProtocol::SendSysInfo() {
    sendCommandWord(kSysInfoWord);
    // Waits handshakeWaitMs and fails with -1, whereas StartTestMode waits kAnswerWaitMs and fails
    // with 0.
    return readByte(options_.handshakeWaitMs) == kAck ? 1 : -1;
}

int RadioProtocol::StartTestMode() {
    sendCommandWord(kTestModeWord);
    return readByte(kAnswerWaitMs) == kAck ? 1 : 0;
}

int RadioProtocol::SendPreamble() {
    transport_.PortWrite(kPreamble.data(), static_cast<int>(kPreamble.size()));
    return 1;
}

int RadioProtocol::readCountedReply(InfoReply& out, int ackMode, bool ackModeFromReply) {
    // Reset first so any failed read leaves out empty with length 0.
    out = InfoReply{};
    std::array<std::uint8_t, 3> head{};
    // Reply header: 'V', a byte not examined, then the payload count in head[2].
    if (transport_.PortRead(head.data(), 3, kAnswerWaitMs) != 3 || head[0] != 'V') return -1;
    const int n = head[2];
    if (n > InfoReply::kMaxPayload) return -1;  // never read more than the payload holds
    if (n > 0 && transport_.PortRead(out.payload.data(), n, kAnswerWaitMs) != n) {
        out = InfoReply{};
        return -1;
    }
    out.length = n;
    // For the radio info query the caller's ackMode is replaced by what out.ackMode() gives from
    // the reply itself.
    if (ackModeFromReply) ackMode = out.ackMode();
    if (ackMode < 2 && !ackExchange()) return -1;
    return 1;
}

int RadioProtocol::ReadInfo(InfoReply& out, int ackMode, int infoId) {
    // Query layout: 'V', three zero bytes, then the info id as one byte.
    const std::array<std::uint8_t, 5> query{'V', 0, 0, 0, static_cast<std::uint8_t>(infoId)};
    transport_.PortWrite(query.data(), static_cast<int>(query.size()));
    if (readCountedReply(out, ackMode, infoId == kInfoRadio) != 1) return -1;
    // The exchange is complete (acknowledged); a reply too short for the addresses it
    // should carry is still no answer to the query.
    if (out.length < minimumInfoPayload(infoId)) return -1;
    return 1;
}

int RadioProtocol::ReadVersionInfo(int selector, InfoReply& out, int ackMode) {
    // Selector bits 8-11, then bits 0-7: selector 0x0123 sends 'V', 0x01, 0x23, 0x0A, 0x0D.
    const std::array<std::uint8_t, 5> query{'V', static_cast<std::uint8_t>((selector >> 8) & 0x0F),
                                            static_cast<std::uint8_t>(selector & 0xFF), 0x0A, 0x0D};
    transport_.PortWrite(query.data(), static_cast<int>(query.size()));
    return readCountedReply(out, ackMode, false);
}

int RadioProtocol::ReadMemory(std::uint32_t address, int ackMode, MemoryFrameType type,
                              std::span<std::uint8_t> out) {
    const FrameForm form = formOf(type);
    if (form.letter == 0 || !form.read) return -1;
    // With readFormRonly set, only R frames are allowed for reads.
    if (options_.readFormRonly && type != MemoryFrameType::R) return -1;
    if (out.size() > 0xFFFF) return -1;
    std::array<std::uint8_t, 8> header{};
    const std::size_t hlen =
        encodeHeader(type, address, static_cast<std::uint16_t>(out.size()), header.data());
    // The radio echoes the header before the data, so a 64-byte R read expects 6 + 64 = 70 bytes,
    // which must fit frame_.
    const std::size_t total = hlen + out.size();
    if (total > frame_.size()) return -1;

    transport_.beforeBlockCommand();
    transport_.PortWrite(header.data(), static_cast<int>(hlen));
    transport_.countBlockCommand();
    int got = transport_.PortRead(frame_.data(), static_cast<int>(total), kBlockReadWaitMs);
    if (got != static_cast<int>(total)) {
        if (!options_.blockRetry) return -1;
        // One retry after reopening the port and discarding stale input; a second short read fails
        // the call.
        transport_.ReopenComPort();
        transport_.discardInput();
        transport_.PortWrite(header.data(), static_cast<int>(hlen));
        transport_.countBlockCommand();
        got = transport_.PortRead(frame_.data(), static_cast<int>(total), kBlockReadWaitMs);
        if (got != static_cast<int>(total)) return -1;
    }
    // Only the address bytes of the echoed header are compared.
    if (std::memcmp(frame_.data() + 1, header.data() + 1, 3) != 0) return -1;
    // The data follows the echoed header at offset hlen.
    if (!out.empty()) std::memcpy(out.data(), frame_.data() + hlen, out.size());
    if (ackMode < 2 && !ackExchange()) return -1;
    return 1;
}

int RadioProtocol::WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data,
                               MemoryFrameType type) {
    const FrameForm form = formOf(type);
    if (form.letter == 0 || form.read) return -1;
    if (data.size() > 0xFFFF) return -1;
    // The header is encoded straight into frame_ with the data after it, so one PortWrite sends
    // the whole frame.
    const std::size_t hlen =
        encodeHeader(type, address, static_cast<std::uint16_t>(data.size()), frame_.data());
    const std::size_t total = hlen + data.size();
    if (total > frame_.size()) return -1;
    if (!data.empty()) std::memcpy(frame_.data() + hlen, data.data(), data.size());

    transport_.beforeBlockCommand();
    transport_.PortWrite(frame_.data(), static_cast<int>(total));
    transport_.countBlockCommand();
    // The radio answers a written frame with a single byte.
    int answer = readByte(kBlockWriteWaitMs);
    if (answer >= 0) return answer == kAck ? 1 : -1;  // a refusal is not retried
    if (!options_.blockRetry) return -1;
    // Silence: the frame may not have arrived whole; send it once more.
    transport_.ReopenComPort();
    transport_.discardInput();
    transport_.PortWrite(frame_.data(), static_cast<int>(total));
    transport_.countBlockCommand();
    return readByte(kBlockWriteWaitMs) == kAck ? 1 : -1;
}

// Frame layout: letter, two zero bytes, item, size, value low, value high. A read sends only the
// first five; item 42 written with 0x1234 sends seven bytes ending 0x34, 0x12.
int RadioProtocol::testFrame(std::uint8_t letter, int item, int value, bool withValue) {
    const std::uint8_t size = isTwoByteTestItem(item) ? 2 : 1;
    std::array<std::uint8_t, 7> frame{letter,
                                      0,
                                      0,
                                      static_cast<std::uint8_t>(item),
                                      size,
                                      static_cast<std::uint8_t>(value & 0xFF),
                                      static_cast<std::uint8_t>((value >> 8) & 0xFF)};
    const int length = withValue ? 5 + size : 5;
    transport_.PortWrite(frame.data(), length);
    return size;
}

int RadioProtocol::ReadTestValue(int item) {
    const int size = testFrame('R', item, 0, false);
    std::array<std::uint8_t, 7> answer{};
    if (transport_.PortRead(answer.data(), 5 + size, kAnswerWaitMs) != 5 + size) return -1;
    // The value follows five header bytes; a two-byte value is little-endian in answer[5] and
    // answer[6].
    return size == 2 ? answer[5] | (answer[6] << 8) : answer[5];
}

int RadioProtocol::WriteTestValue(int item, int value) {
    // W and S frames differ only in their letter; both return 1 on kAck and 0 otherwise.
    testFrame('W', item, value, true);
    return readByte(kAnswerWaitMs) == kAck ? 1 : 0;
}

int RadioProtocol::StoreTestValue(int item, int value) {
    testFrame('S', item, value, true);
    return readByte(kAnswerWaitMs) == kAck ? 1 : 0;
}

int RadioProtocol::DeleteRadioRecords() {
    // Up to kDeleteTries attempts, discarding input between them so a stale byte is not read as
    // this try's answer.
    for (int attempt = 0; attempt < kDeleteTries; ++attempt) {
        if (attempt > 0) transport_.discardInput();
        sendCommandWord(kDeleteRecordsWord);
        if (readByte(kDeleteWaitMs) == kAck) return 1;
    }
    return 0;
}

}  // namespace cw
