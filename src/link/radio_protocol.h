#pragma once
// RadioProtocol: the radio's command-and-block protocol over the transport. The program
// speaks first, the radio answers; there is no checksum, delimiter or sequence number, so
// every exchange is judged by the length and first bytes of its answer and by time-outs.
//
// Results follow the radio programs' convention: 1 success (QueryPassword 2 when a
// password is set and announced), 0 for the search, PC test mode and test-value writes
// that failed, -1 for every other failure, -97 when the radio refuses a password.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/transport.h"

namespace cw {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr int kPasswordRefused = -97;

// The direction of a programming session, which picks the password that applies.
enum class SessionDirection { Read, Write };

// The memory frame forms (the numbers are the type argument the sessions pass).
enum class MemoryFrameType : int {
    R = 0,  // read, 24-bit address
    W = 1,  // write, 24-bit address
    G = 2,  // read of the identity area
    S = 3,  // write of the identity area
    L = 5,  // read, 32-bit address
    M = 6,  // write, 32-bit address
};

// Information query numbers the sessions use.
enum InfoId : int {
    kInfoVersionText = 1,
    kInfoRadio = 4,
    kInfoVoiceArea = 6,
    kInfoChineseFontArea = 7,
    kInfoEnglishFontArea = 8,
    kInfoRecordArea = 9,
    kInfoConfigArea = 10,
    kInfoBootPicture = 14,
    kInfoLocalContactBase = 15,
    kInfoLocalContactCapacity = 16,
};

// Where the two programs' protocol differs; the call-record tool's variant is these
// options, not a second implementation.
struct ProtocolOptions {
    int handshakeWaitMs = 1000;          // each answer of the family-word handshake, "SYSINFO"
    bool blockRetry = true;              // one resend of a block frame that got no full answer
    bool readFormRonly = false;          // block reads in the 'R' form only
    std::size_t frameBufferSize = 6000;  // a block read moves at most this less its header

    static ProtocolOptions mainProgram() { return {}; }
    static ProtocolOptions recordTool() { return {500, false, true, 4352}; }
};

// The counted payload of an information or version reply (at most 64 bytes). Bytes past
// the payload the radio sent read as 0.
struct InfoReply {
    static constexpr int kMaxPayload = 64;
    std::array<std::uint8_t, kMaxPayload> payload{};
    int length = 0;

    std::uint8_t byte(std::size_t at) const { return at < payload.size() ? payload[at] : 0; }
    std::uint32_t u24(std::size_t at) const {
        return byte(at) | (byte(at + 1) << 8) | (static_cast<std::uint32_t>(byte(at + 2)) << 16);
    }
    std::uint32_t u32(std::size_t at) const {
        return u24(at) | (static_cast<std::uint32_t>(byte(at + 3)) << 24);
    }
    // The characters up to the first zero byte, never past the payload.
    std::string text() const;
    // InfoId 4: the acknowledge mode digit (byte 11 minus '0').
    int ackMode() const { return static_cast<int>(byte(11)) - '0'; }
    // InfoId 6, 7, 8, 10: start address at bytes 0-2, end address at bytes 4-6.
    std::uint32_t areaStart() const { return u24(0); }
    std::uint32_t areaEnd() const { return u24(4); }
};

// The payload an information reply must carry for its addresses to be whole; a shorter
// reply is a failed query.
int minimumInfoPayload(int infoId);

class RadioProtocol {
  public:
    // Answer time-outs in milliseconds.
    static constexpr int kSearchWaitMs = 500;
    static constexpr int kSearchTries = 3;
    static constexpr int kAnswerWaitMs = 1000;
    static constexpr int kPasswordWaitMs = 2000;
    static constexpr int kBlockReadWaitMs = 2000;
    static constexpr int kBlockWriteWaitMs = 1000;
    static constexpr int kDeleteWaitMs = 500;
    static constexpr int kDeleteTries = 3;
    static constexpr std::size_t kPasswordLength = 8;

    explicit RadioProtocol(Transport& transport, ProtocolOptions options = {});

    // "PSEARCH": 1 found (identity filled when asked), 0 not after three tries.
    int SearchRadio(std::array<std::uint8_t, 7>* identity = nullptr);
    // "PASSSTA" (and "PASWORD" when the direction's password is set): 1, 2 or -1.
    int QueryPassword(SessionDirection direction);
    // The password frame: 1 accepted, -97 refused, -1 no or another answer.
    int SendPassword(SessionDirection direction, std::string_view password);
    // "KTX4471", 0x02, 0x06 (right after SendPreamble): 1 or -1.
    int StartProgramMode();
    int SendSysInfo();    // 1 or -1
    int StartTestMode();  // 1 or 0
    int SendPreamble();   // always 1

    // Information query InfoId; for InfoId 4 the acknowledge exchange follows the digit of
    // this very reply. 1 with the payload in `out`, -1 failure.
    int ReadInfo(InfoReply& out, int ackMode, int infoId);
    // Version query of a 12-bit selector. 1 with the payload in `out`, -1 failure.
    int ReadVersionInfo(int selector, InfoReply& out, int ackMode);

    // One memory frame moving out.size() / data.size() bytes (at most 65,535).
    int ReadMemory(std::uint32_t address, int ackMode, MemoryFrameType type,
                   std::span<std::uint8_t> out);
    int WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data,
                    MemoryFrameType type);

    // PC test mode values: items 1 and 42 are 2 bytes wide, the others 1.
    int ReadTestValue(int item);              // the value, or -1
    int WriteTestValue(int item, int value);  // 1 or 0
    int StoreTestValue(int item, int value);  // 1 or 0

    // Call-record tool: "DEL-RCD", up to three tries. 1 acknowledged, 0 not.
    int DeleteRadioRecords();

    const ProtocolOptions& options() const { return options_; }

  private:
    bool sendCommandWord(std::string_view word);
    int readByte(int timeoutMs);  // the byte, or -1 when none came
    bool ackExchange();
    int readCountedReply(InfoReply& out, int ackMode, bool ackModeFromReply);
    int testFrame(std::uint8_t letter, int item, int value, bool withValue);

    Transport& transport_;
    ProtocolOptions options_;
    std::vector<std::uint8_t> frame_;  // frames out and block answers in, made once
};

}  // namespace cw
