// Each protocol operation against a scripted radio: what it sends, how it judges the
// answer, how long it waits, when it retries.

#include <gtest/gtest.h>

#include <string>

#include "link_fixture.h"

namespace cw::test {
namespace {

const Bytes kAckByte{0x06};
const Bytes kNakByte{0x15};

// Builds n copies of b and is used for padding and filler payloads; n of 0 gives an empty buffer,
// which in a reply list stands for silence.
Bytes repeatByte(std::uint8_t b, std::size_t n) {
    return Bytes(n, b);
}

// ---- search -----------------------------------------------------------------------------

struct SearchCase {
    std::string name;
    std::vector<Bytes> replies;  // to each "PSEARCH" in turn
    // SearchRadio's return code: 1 when a try found the radio, 0 after three failed tries.
    int result;
    // How many PSEARCH frames went out, one per try.
    int sends;
    // Simulated milliseconds spent waiting; a try whose answer is complete costs nothing, even
    // when it is refused.
    std::int64_t elapsedMs;
};

// Judging by the cases, every try that gets a short answer or none costs 500 ms. Three failed
// tries give 1500 ms, and two silent tries before a good answer give 1000 ms. An answer is judged
// by its first byte: kAckByte followed by seven bytes means found, and those seven bytes become
// the identity. A full answer that starts with kNakByte triggers a resend without any wait.
TEST(RadioProtocolSearch, TriesThreeTimesAndJudgesTheFirstByte) {
    // Eight bytes: the acknowledgement, then the seven identity bytes the successful cases expect
    // to see copied out.
    const Bytes good = cat(kAckByte, Bytes{1, 2, 3, 4, 5, 6, 7});
    // clang-format off
    const std::vector<SearchCase> cases = {
        {"found at once", {good}, 1, 1, 0},
        {"refused, then found", {cat(kNakByte, repeatByte(0, 7)), good}, 1, 2, 0},
        {"short answers", {Bytes{6, 1, 2}, Bytes{6, 1, 2}, Bytes{6, 1, 2}}, 0, 3, 1500},
        {"silence", {}, 0, 3, 1500},
        {"found on the third try", {Bytes{}, Bytes{}, good}, 1, 3, 1000},
        // A wrong answer with bytes behind it: the leftovers are dropped before the
        // resend, so they cannot shift the good answer.
        {"leftovers dropped before the resend", {cat(repeatByte(0x55, 8), Bytes{6, 6}), good}, 1, 2, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Tags any failure inside the loop with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        // A new radio per case, so the write list, the queued replies and the clock start empty.
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        // The n-th queued reply answers the n-th write; writes beyond the list get silence, which
        // is how "silence" makes three sends with no replies.
        radio.link.replyInOrder(c.replies);
        std::array<std::uint8_t, 7> identity{};
        EXPECT_EQ(radio.protocol.SearchRadio(&identity), c.result);
        EXPECT_EQ(radio.link.writes.size(), static_cast<std::size_t>(c.sends));
        // Every try resends the identical PSEARCH word; nothing in the frame changes between
        // tries.
        for (const Bytes& w : radio.link.writes) EXPECT_EQ(w, bytesOf("PSEARCH"));
        // clock.now holds the total of every wait, so it checks the retry timing and not only the
        // count.
        EXPECT_EQ(radio.clock.now, c.elapsedMs);
        // The identity is only compared on success; on failure its contents are not checked.
        if (c.result == 1) {
            EXPECT_EQ(identity, (std::array<std::uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}));
        }
    }
}

// Over USB the input is drained before the first try. Three stale bytes are queued ahead of the
// scripted answer, and the search must still succeed with exactly one PSEARCH.
TEST(RadioProtocolSearch, UsbInputIsDrainedBeforeTheFirstTry) {
    ScriptedRadio radio(usbSettings());
    ASSERT_TRUE(radio.open());
    // answer() queues bytes at once, without waiting for a write, so they sit in the input before
    // the search starts.
    radio.link.answer({0x06, 0x06, 0x06});  // stale bytes from an earlier exchange
    radio.link.replyInOrder({cat(kAckByte, repeatByte(9, 7))});
    EXPECT_EQ(radio.protocol.SearchRadio(), 1);
    EXPECT_EQ(radio.link.writes.size(), 1u);
}

// ---- passwords --------------------------------------------------------------------------

struct PasswordStateCase {
    std::string name;
    // Which session the password state is checked for; only the password of this direction leads
    // to an announcement.
    SessionDirection direction;
    std::vector<Bytes> replies;
    // QueryPassword's return: 1 when no announcement is needed, 2 when the PASWORD announcement
    // was acknowledged, -1 on any failure.
    int result;
    // Every byte written during the call, joined, so one value shows whether the announcement
    // followed the state query.
    Bytes sent;
};

// QueryPassword sends PASSSTA and expects 'P' plus two bytes. Per the cases, 0xA5 in the second
// byte marks a write password and 0xA5 in the third marks a read password; 0xA4 or 0xFF mark
// neither. When the session's own direction has one, it sends PASWORD and needs kAckByte back. A
// refusal or silence there gives -1, and so do a wrong first letter or a reply of fewer than three
// bytes.
TEST(RadioProtocolPassword, StateQueryAsksForThePasswordOfItsDirectionOnly) {
    const auto R = SessionDirection::Read;
    const auto W = SessionDirection::Write;
    // Write password set, read password not: a read session is not asked to announce.
    const Bytes stateWriteSet{'P', 0xA5, 0x00};
    // Read password set, write password not: the mirror of the line above.
    const Bytes stateReadSet{'P', 0x00, 0xA5};
    // clang-format off
    const std::vector<PasswordStateCase> cases = {
        {"write password only, read session", R, {stateWriteSet}, 1, bytesOf("PASSSTA")},
        {"write password, write session", W, {stateWriteSet, kAckByte}, 2, bytesOf("PASSSTAPASWORD")},
        {"read password, read session", R, {stateReadSet, kAckByte}, 2, bytesOf("PASSSTAPASWORD")},
        {"announcement refused", R, {stateReadSet, kNakByte}, -1, bytesOf("PASSSTAPASWORD")},
        {"announcement unanswered", R, {stateReadSet}, -1, bytesOf("PASSSTAPASWORD")},
        {"wrong first letter", R, {Bytes{'Q', 0, 0}}, -1, bytesOf("PASSSTA")},
        {"short state", R, {Bytes{'P', 0}}, -1, bytesOf("PASSSTA")},
        {"no password set", W, {Bytes{'P', 0xA4, 0xFF}}, 1, bytesOf("PASSSTA")},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        // QueryPassword is called on its own, so only its frames are recorded in link.sent.
        EXPECT_EQ(radio.protocol.QueryPassword(c.direction), c.result);
        EXPECT_EQ(radio.link.sent, c.sent);
    }
}

struct SendPasswordCase {
    std::string name;
    SessionDirection direction;
    std::string password;
    // One reply for the one frame SendPassword writes; empty means silence.
    Bytes reply;
    // 1 on kAckByte, kPasswordRefused on kNakByte, -1 on any other byte or none.
    int result;
    Bytes frame;
};

// SendPassword writes one ten-byte frame: 'P', then 'R' or 'W' by direction, then exactly eight
// password bytes. Longer passwords are cut and shorter ones are padded with zero bytes. For
// example, "abc" for a write gives "PWabc" plus five zeros. A refusal gets its own code, so a
// caller can ask again rather than give up.
TEST(RadioProtocolPassword, FrameHoldsEightBytesAndRefusalIsToldApart) {
    const auto R = SessionDirection::Read;
    const auto W = SessionDirection::Write;
    // clang-format off
    const std::vector<SendPasswordCase> cases = {
        {"ten characters cut to eight", R, "1234567890", kAckByte, 1, bytesOf("PR12345678")},
        {"three characters padded", W, "abc", kAckByte, 1, cat(bytesOf("PWabc"), repeatByte(0, 5))},
        {"empty", R, "", kAckByte, 1, cat(bytesOf("PR"), repeatByte(0, 8))},
        {"refused", W, "000000", kNakByte, kPasswordRefused, cat(bytesOf("PW000000"), repeatByte(0, 2))},
        {"other answer", R, "1", Bytes{0x00}, -1, cat(bytesOf("PR1"), repeatByte(0, 7))},
        {"no answer", R, "1", Bytes{}, -1, cat(bytesOf("PR1"), repeatByte(0, 7))},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder({c.reply});
        EXPECT_EQ(radio.protocol.SendPassword(c.direction, c.password), c.result);
        ASSERT_EQ(radio.link.writes.size(), 1u);
        EXPECT_EQ(radio.link.writes[0], c.frame);
        // Silence costs a 2000 ms wait; any answer, even a wrong one, ends the call at once.
        EXPECT_EQ(radio.clock.now, c.reply.empty() ? 2000 : 0);
    }
}

// ---- handshakes and single-word commands ------------------------------------------------

struct HandshakeCase {
    std::string name;
    std::vector<Bytes> replies;
    // StartProgramMode's return: 1 when the last step is acknowledged, -1 otherwise.
    int result;
    // All bytes written, joined: the family word alone when it fails, else the word plus the two
    // step bytes.
    Bytes sent;
};

// StartProgramMode writes KTX4471 and needs kAckByte. It then writes 0x02, which is answered by
// eight bytes whose contents are not judged, and finally 0x06, judging the first byte of its
// answer buffer. Because that buffer is shared with the eight-byte answer, a silent last step is
// judged on what the earlier answer left in its first byte.
TEST(RadioProtocolHandshake, FamilyWordThenTwoSteps) {
    // The three writes of a run that reaches the last step, joined in order.
    const Bytes full = cat(bytesOf("KTX4471"), Bytes{0x02, 0x06});
    // clang-format off
    const std::vector<HandshakeCase> cases = {
        {"accepted", {kAckByte, repeatByte(0x33, 8), kAckByte}, 1, full},
        {"family word refused", {kNakByte}, -1, bytesOf("KTX4471")},
        {"family word unanswered", {}, -1, bytesOf("KTX4471")},
        {"last step refused", {kAckByte, repeatByte(0x33, 8), kNakByte}, -1, full},
        // The last step judges the first byte of the one answer buffer: with no final
        // answer it still holds the first byte of the 8-byte answer.
        {"silent last step after an answer starting with ACK", {kAckByte, cat(kAckByte, repeatByte(0, 7))}, 1, full},
        {"silent last step after another answer", {kAckByte, repeatByte(0x00, 8)}, -1, full},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        EXPECT_EQ(radio.protocol.StartProgramMode(), c.result);
        EXPECT_EQ(radio.link.sent, c.sent);
    }
}

// With no replies at all, StartProgramMode fails at the family word and SendSysInfo fails at once.
// Each failure costs one wait: 1000 ms under the main program's options and 500 ms under the
// record tool's.
TEST(RadioProtocolHandshake, WaitsFollowTheProgram) {
    for (auto [options, wait] : {std::pair{ProtocolOptions::mainProgram(), 1000},
                                 std::pair{ProtocolOptions::recordTool(), 500}}) {
        ScriptedRadio radio(comSettings(), TransportOptions::mainProgram(), options);
        ASSERT_TRUE(radio.open());
        EXPECT_EQ(radio.protocol.StartProgramMode(), -1);
        EXPECT_EQ(radio.clock.now, wait);
        // Resetting the clock lets the SYSINFO wait be measured on its own rather than added to
        // the handshake's.
        radio.clock.now = 0;
        EXPECT_EQ(radio.protocol.SendSysInfo(), -1);
        EXPECT_EQ(radio.clock.now, wait);
    }
}

struct WordCase {
    std::string name;
    // A captureless lambda converts to this plain function pointer, which lets the table hold a
    // different operation in each row.
    int (*op)(RadioProtocol&);
    Bytes word;
    Bytes reply;
    int result;
};

// SYSINFO returns 1 on kAckByte and -1 otherwise. PCTESTM returns 1 on kAckByte and 0 otherwise.
// The preamble writes four 0xFF bytes and 0x0C and returns 1 with no reply queued, so it does not
// wait on an answer.
TEST(RadioProtocolHandshake, SingleWordCommands) {
    auto sysinfo = [](RadioProtocol& p) { return p.SendSysInfo(); };
    auto testmode = [](RadioProtocol& p) { return p.StartTestMode(); };
    auto preamble = [](RadioProtocol& p) { return p.SendPreamble(); };
    // clang-format off
    const std::vector<WordCase> cases = {
        {"SYSINFO accepted", sysinfo, bytesOf("SYSINFO"), kAckByte, 1},
        {"SYSINFO refused", sysinfo, bytesOf("SYSINFO"), kNakByte, -1},
        {"SYSINFO silent", sysinfo, bytesOf("SYSINFO"), {}, -1},
        {"PCTESTM accepted", testmode, bytesOf("PCTESTM"), kAckByte, 1},
        {"PCTESTM refused", testmode, bytesOf("PCTESTM"), kNakByte, 0},
        {"PCTESTM silent", testmode, bytesOf("PCTESTM"), {}, 0},
        {"preamble", preamble, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0C}, {}, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        // An empty reply in the case still counts as one entry, meaning the single write gets
        // silence.
        radio.link.replyInOrder({c.reply});
        EXPECT_EQ(c.op(radio.protocol), c.result);
        EXPECT_EQ(radio.link.sent, c.word);
    }
}

// Under the record tool's options DeleteRadioRecords sends DEL-RCD up to three times. It returns 1
// on the first kAckByte and 0 after three failed tries. Only silence costs time, 500 ms per try,
// so 1500 ms for three silent tries; wrong or refused bytes retry without waiting.
TEST(RadioProtocolRecords, DeleteTriesThreeTimes) {
    struct Case {
        std::vector<Bytes> replies;
        int result;
        std::size_t sends;
        std::int64_t elapsed;
    };
    for (const Case& c : {Case{{kNakByte, kAckByte}, 1, 2, 0}, Case{{}, 0, 3, 1500},
                          Case{{Bytes{0x00}, Bytes{0x15}, kAckByte}, 1, 3, 0}}) {
        ScriptedRadio radio(comSettings(), TransportOptions::recordTool(),
                            ProtocolOptions::recordTool());
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        EXPECT_EQ(radio.protocol.DeleteRadioRecords(), c.result);
        EXPECT_EQ(radio.link.writes.size(), c.sends);
        for (const Bytes& w : radio.link.writes) EXPECT_EQ(w, bytesOf("DEL-RCD"));
        EXPECT_EQ(radio.clock.now, c.elapsed);
    }
}

// ---- information queries ----------------------------------------------------------------

Bytes infoReply(Bytes payload) {
    // Frames a payload the way ReadInfo expects: 'V', a zero byte, the payload length in one byte,
    // then the payload. For example, {1, 2} becomes {'V', 0, 2, 1, 2}.
    return cat(Bytes{'V', 0x00, static_cast<std::uint8_t>(payload.size())}, payload);
}

// A radio-information payload of spaces whose byte 11 holds the acknowledgement digit; a payload
// of 11 bytes or fewer has no digit at all.
Bytes radioInfo(char ackDigit, std::size_t length = 16) {
    Bytes p(length, 0x20);
    if (length > 11) p[11] = static_cast<std::uint8_t>(ackDigit);
    return p;
}

struct InfoCase {
    std::string name;
    // The information number sent as the last byte of the query frame.
    int infoId;
    // Decides whether our kAckByte follows the reply (below 2) or not; for radio information the
    // reply's own digit takes its place.
    int ackMode;
    std::vector<Bytes> replies;  // to the query, then to our ACK
    int result;
    // Whether a second write, our kAckByte, is expected after the reply.
    bool ackSent;
};

// ReadInfo sends 'V', 0, 0, 0 and the id. The reply must start with 'V', announce at most 64
// payload bytes and deliver all of them. For kInfoRadio, payload byte 11 replaces the ackMode
// argument, and a missing byte 11 counts as 0. In modes below 2 our kAckByte follows, and its
// answer must be kAckByte. Ids that carry addresses also need a minimum payload length: seven
// bytes for the config area, four for the contact base. A reply that is shorter fails even after a
// completed exchange.
TEST(RadioProtocolInfo, RepliesAreCheckedAndAcknowledgedByMode) {
    // clang-format off
    const std::vector<InfoCase> cases = {
        {"radio info, digit 1: acknowledged", kInfoRadio, 1, {infoReply(radioInfo('1')), kAckByte}, 1, true},
        {"radio info, digit 2: no exchange", kInfoRadio, 1, {infoReply(radioInfo('2'))}, 1, false},
        {"radio info follows its own digit, not the argument", kInfoRadio, 2, {infoReply(radioInfo('1')), kAckByte}, 1, true},
        {"radio info too short for the digit reads it as 0", kInfoRadio, 2, {infoReply(radioInfo('2', 5)), kAckByte}, 1, true},
        {"our ACK refused", kInfoRadio, 1, {infoReply(radioInfo('1')), kNakByte}, -1, true},
        {"our ACK unanswered", kInfoRadio, 1, {infoReply(radioInfo('0'))}, -1, true},
        {"64 payload bytes", 20, 2, {infoReply(repeatByte(7, 64))}, 1, false},
        {"65 announced", 20, 2, {cat(Bytes{'V', 0, 65}, repeatByte(7, 65))}, -1, false},
        {"wrong letter", 20, 2, {cat(Bytes{'W', 0, 4}, repeatByte(7, 4))}, -1, false},
        {"payload cut short", 20, 2, {cat(Bytes{'V', 0, 10}, repeatByte(7, 9))}, -1, false},
        {"no reply", 20, 2, {}, -1, false},
        // Address-bearing replies too short for their addresses are failed queries, even
        // though the exchange itself completed.
        {"config area of 7 bytes", kInfoConfigArea, 1, {infoReply(repeatByte(1, 7)), kAckByte}, 1, true},
        {"config area of 6 bytes", kInfoConfigArea, 1, {infoReply(repeatByte(1, 6)), kAckByte}, -1, true},
        {"voice area of 6 bytes", kInfoVoiceArea, 2, {infoReply(repeatByte(1, 6))}, -1, false},
        {"contact base of 4 bytes", kInfoLocalContactBase, 2, {infoReply(repeatByte(1, 4))}, 1, false},
        {"contact base of 3 bytes", kInfoLocalContactBase, 2, {infoReply(repeatByte(1, 3))}, -1, false},
        {"record area of 3 bytes", kInfoRecordArea, 2, {infoReply(repeatByte(1, 3))}, 1, false},
        {"boot picture of 2 bytes", kInfoBootPicture, 2, {infoReply(repeatByte(1, 2))}, -1, false},
        {"contact capacity of 2 bytes", kInfoLocalContactCapacity, 2, {infoReply(repeatByte(1, 2))}, -1, false},
        {"version text of 0 bytes", kInfoVersionText, 2, {infoReply({})}, 1, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        // A fresh InfoReply per case, so nothing from an earlier decode is carried over.
        InfoReply reply;
        EXPECT_EQ(radio.protocol.ReadInfo(reply, c.ackMode, c.infoId), c.result);
        ASSERT_GE(radio.link.writes.size(), 1u);
        // The query frame is the same for every case; only its last byte, the id, varies.
        EXPECT_EQ(radio.link.writes[0], (Bytes{'V', 0, 0, 0, static_cast<std::uint8_t>(c.infoId)}));
        EXPECT_EQ(radio.link.writes.size(), c.ackSent ? 2u : 1u);
        if (c.ackSent) {
            EXPECT_EQ(radio.link.writes[1], kAckByte);
        }
    }
}

// A single radio answers three queries in order. The config-area payload holds the start in bytes
// 0 to 2 and the end in bytes 4 to 6, both little-endian: 00 20 01 is 0x012000 and FF FF 03 is
// 0x03FFFF. The five-byte radio payload has no byte 11, so its digit reads as 0. That makes the
// protocol send kAckByte, which the third queued reply answers before the contact base query.
TEST(RadioProtocolInfo, PayloadDecoding) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    // Config area 0x012000..0x03FFFF; a short radio-info payload leaves the rest zero.
    radio.link.replyInOrder({infoReply({0x00, 0x20, 0x01, 0x00, 0xFF, 0xFF, 0x03}),
                             infoReply({'V', '1', '.', '0', '2'}), kAckByte,
                             infoReply({0x78, 0x56, 0x34, 0x12})});
    InfoReply r;
    ASSERT_EQ(radio.protocol.ReadInfo(r, 2, kInfoConfigArea), 1);
    EXPECT_EQ(r.areaStart(), 0x012000u);
    EXPECT_EQ(r.areaEnd(), 0x03FFFFu);
    ASSERT_EQ(radio.protocol.ReadInfo(r, 2, kInfoRadio), 1);
    EXPECT_EQ(r.length, 5);
    EXPECT_EQ(r.byte(11), 0);
    EXPECT_EQ(r.text(), "V1.02");
    ASSERT_EQ(radio.protocol.ReadInfo(r, 2, kInfoLocalContactBase), 1);
    // 78 56 34 12 read little-endian gives 0x12345678.
    EXPECT_EQ(r.u32(0), 0x12345678u);

    // A version text without a zero byte ends with the payload.
    InfoReply full;
    // Filling every payload byte with 'A' leaves no zero byte, so text() can only stop at length.
    full.payload.fill('A');
    full.length = 64;
    EXPECT_EQ(full.text(), std::string(64, 'A'));
    full.length = 3;
    EXPECT_EQ(full.text(), "AAA");
}

// ReadVersionInfo keeps the low twelve bits of its selector. From 0x1234, the third byte of the
// frame gets 0x34, the second byte gets the next four bits (0x02), and the top 0x1 is dropped. The
// frame ends with 0x0A 0x0D. Ack mode 1 adds our kAckByte as a second write.
TEST(RadioProtocolInfo, VersionQueryCarriesATwelveBitSelector) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    radio.link.replyInOrder({infoReply({'1', '2', '3'}), kAckByte});
    InfoReply r;
    EXPECT_EQ(radio.protocol.ReadVersionInfo(0x1234, r, 1), 1);
    ASSERT_EQ(radio.link.writes.size(), 2u);
    EXPECT_EQ(radio.link.writes[0], (Bytes{'V', 0x02, 0x34, 0x0A, 0x0D}));
    // The three-byte payload sets length, and bytes past it are read as zero.
    EXPECT_EQ(r.length, 3);
    // Fewer than the 10 bytes a session copies: the rest reads as zero.
    EXPECT_EQ(r.byte(3), 0);
    EXPECT_EQ(r.byte(9), 0);
}

// ---- memory frames ----------------------------------------------------------------------

struct ReadCase {
    std::string name;
    MemoryFrameType type;
    std::uint32_t address;
    int ackMode;
    // The request frame: letter, address bytes in the form's layout, then the data length as two
    // little-endian bytes.
    Bytes header;                // expected request
    std::vector<Bytes> replies;  // in write order
    int result;
    // Total frames written, counting any resend or our kAckByte.
    std::size_t writes;
    bool copied;  // whether the data reached the caller's buffer
};

// Four distinct data bytes, so a copy into the 0x11-filled buffer cannot pass by accident.
Bytes data4() {
    return {0xDE, 0xAD, 0xBE, 0xEF};
}

// Read frames come in three forms. The R form carries a 24-bit little-endian address. The L form
// carries a 32-bit one, so 0x1000000 becomes 00 00 00 01. The G form puts the bits from 12 up in
// its first byte, bits 8 to 11 in its second and the low byte in its third, so 0x1A2B3 becomes 1A
// 02 B3. A reply must echo the three address bytes of the request, while its letter and length are
// not compared. In mode 2, a short or missing answer earns one resend. Below mode 2, the data is
// copied before our kAckByte is judged.
TEST(RadioProtocolMemory, ReadFramesAndTheirAnswers) {
    using T = MemoryFrameType;
    const Bytes r = {'R', 0x56, 0x34, 0x12, 4, 0};
    // clang-format off
    const std::vector<ReadCase> cases = {
        {"R form", T::R, 0x123456, 2, r, {cat(r, data4())}, 1, 1, true},
        {"R at 0xFFFFFF", T::R, 0xFFFFFF, 2, {'R', 0xFF, 0xFF, 0xFF, 4, 0}, {cat(Bytes{'R', 0xFF, 0xFF, 0xFF, 4, 0}, data4())}, 1, 1, true},
        {"L form at 0x1000000", T::L, 0x1000000, 2, {'L', 0, 0, 0, 1, 4, 0}, {cat(Bytes{'L', 0, 0, 0, 1, 4, 0}, data4())}, 1, 1, true},
        {"G form", T::G, 0x1A2B3, 2, {'G', 0x1A, 0x02, 0xB3, 4, 0}, {cat(Bytes{'G', 0x1A, 0x02, 0xB3, 4, 0}, data4())}, 1, 1, true},
        {"acknowledged in mode 1", T::R, 0x123456, 1, r, {cat(r, data4()), kAckByte}, 1, 2, true},
        {"our ACK refused", T::R, 0x123456, 0, r, {cat(r, data4()), kNakByte}, -1, 2, true},
        {"address byte 2 differs", T::R, 0x123456, 2, r, {cat(Bytes{'R', 0x56, 0x35, 0x12, 4, 0}, data4())}, -1, 1, false},
        {"letter and length are not compared", T::R, 0x123456, 2, r, {cat(Bytes{'X', 0x56, 0x34, 0x12, 9, 9}, data4())}, 1, 1, true},
        {"short, then whole on the resend", T::R, 0x123456, 2, r, {cat(r, Bytes{1, 2}), cat(r, data4())}, 1, 2, true},
        {"short twice", T::R, 0x123456, 2, r, {cat(r, Bytes{1, 2}), r}, -1, 2, false},
        {"silent twice", T::R, 0x123456, 2, r, {}, -1, 2, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        // Prefilled with 0x11, so any copy into the caller's buffer shows.
        Bytes out(4, 0x11);
        EXPECT_EQ(radio.protocol.ReadMemory(c.address, c.ackMode, c.type, out), c.result);
        ASSERT_EQ(radio.link.writes.size(), c.writes);
        // The first write is the request in every case, whatever happens after.
        EXPECT_EQ(radio.link.writes[0], c.header);
        // The second frame is our ACK in modes below 2, else the resent header.
        if (c.writes == 2) {
            EXPECT_EQ(radio.link.writes[1], c.ackMode < 2 ? kAckByte : c.header);
        }
        EXPECT_EQ(out, c.copied ? data4() : Bytes(4, 0x11));
    }
}

// Over a serial port, a read whose data misses the 2000 ms deadline by one byte is resent after
// the port is closed and opened again. The late byte must not linger and shift the resend's
// answer, and available() being 0 at the end shows nothing stayed queued.
TEST(RadioProtocolMemory, ResendOfAReadReopensTheSerialPortAndDropsLateBytes) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    const Bytes r = {'R', 0x00, 0x10, 0x00, 4, 0};
    int write = 0;
    // The peer runs on each write. The counter lets the first request get a late answer and the
    // resend a whole one.
    radio.link.setPeer([&](ScriptedLink& link, std::span<const std::uint8_t>) {
        if (write++ == 0) {
            link.answer(cat(r, Bytes{0xDE, 0xAD, 0xBE}));
            // The second argument delays this byte to 2001 ms, one millisecond past the read
            // deadline.
            link.answer({0xEF}, 2001);  // the last byte comes just after the deadline
        } else {
            link.answer(cat(r, data4()));
        }
    });
    Bytes out(4);
    EXPECT_EQ(radio.protocol.ReadMemory(0x1000, 2, MemoryFrameType::R, out), 1);
    EXPECT_EQ(out, data4());
    EXPECT_EQ(radio.link.closes, 1);
    EXPECT_EQ(radio.link.opens, 1);
    EXPECT_EQ(radio.transport.BlockCommandCount(), 1);  // reopened, then the resend counted
    EXPECT_EQ(radio.link.available(), 0u);
}

// Over USB the resend does not reopen the link. It purges the input instead, and BlockCommandCount
// keeps counting: two commands, not one.
TEST(RadioProtocolMemory, UsbResendDrainsWithoutReopening) {
    ScriptedRadio radio(usbSettings());
    ASSERT_TRUE(radio.open());
    // Lets the purge wait 10 ms, long enough for the three bytes due at 2005 ms to arrive and be
    // dropped before the resend.
    radio.link.purgeWaitMs = 10;
    const Bytes r = {'R', 0x00, 0x10, 0x00, 4, 0};
    int write = 0;
    radio.link.setPeer([&](ScriptedLink& link, std::span<const std::uint8_t>) {
        if (write++ == 0) {
            link.answer(cat(r, Bytes{0xDE}));
            // The rest of the first answer arrives five ms after the deadline.
            link.answer({0xAD, 0xBE, 0xEF}, 2005);
        } else {
            link.answer(cat(r, data4()));
        }
    });
    Bytes out(4);
    EXPECT_EQ(radio.protocol.ReadMemory(0x1000, 2, MemoryFrameType::R, out), 1);
    EXPECT_EQ(out, data4());
    EXPECT_EQ(radio.link.opens, 0);
    EXPECT_EQ(radio.link.purges, 1);
    EXPECT_EQ(radio.transport.BlockCommandCount(), 2);
}

// Under the record tool's options, a short answer ends the read with no resend and no reopen. Only
// the R form is built, and the data must fit a 4352-byte frame. Minus the six-byte header that
// leaves 4346 data bytes, which is 0x10FA and goes out as FA 10.
TEST(RadioProtocolMemory, RecordToolReadsRFormOnceWithinItsBuffer) {
    ScriptedRadio radio(comSettings(), TransportOptions::recordTool(),
                        ProtocolOptions::recordTool());
    ASSERT_TRUE(radio.open());
    Bytes out(4);
    // No resend of a short answer, and no port reopen.
    radio.link.replyInOrder({Bytes{'R', 0, 0, 0, 4, 0, 1}});
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::R, out), -1);
    EXPECT_EQ(radio.link.writes.size(), 1u);
    EXPECT_EQ(radio.link.opens, 0);
    // Only the 'R' form.
    radio.link.writes.clear();
    EXPECT_EQ(radio.protocol.ReadMemory(0x1000000, 2, MemoryFrameType::L, out), -1);
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::G, out), -1);
    EXPECT_TRUE(radio.link.writes.empty());
    // 4,352-byte frames: 4,346 data bytes fit, 4,347 do not.
    Bytes big(4347);
    // One byte too many for the frame, so the read is refused before any write.
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::R, big), -1);
    EXPECT_TRUE(radio.link.writes.empty());
    big.resize(4346);
    const Bytes header{'R', 0, 0, 0, 0xFA, 0x10};
    radio.link.replyInOrder({cat(header, Bytes(4346, 0x42))});
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::R, big), 1);
    EXPECT_EQ(big, Bytes(4346, 0x42));
}

// A read asked for with a write form, a write asked for with a read form, and a 6000-byte buffer
// are all refused before any frame is built.
TEST(RadioProtocolMemory, WrongDirectionOrOversizeSendsNothing) {
    ScriptedRadio radio;
    ASSERT_TRUE(radio.open());
    Bytes out(4);
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::W, out), -1);
    EXPECT_EQ(radio.protocol.WriteMemory(0, out, MemoryFrameType::R), -1);
    Bytes huge(6000);
    EXPECT_EQ(radio.protocol.ReadMemory(0, 2, MemoryFrameType::R, huge), -1);
    EXPECT_EQ(radio.protocol.WriteMemory(0, huge, MemoryFrameType::W), -1);
    EXPECT_TRUE(radio.link.writes.empty());
}

struct WriteCase {
    std::string name;
    bool usb;
    MemoryFrameType type;
    std::uint32_t address;
    std::vector<Bytes> replies;
    int result;
    // Frames written: one, or two when silence earned a resend.
    std::size_t sends;
    // How many times the link was opened again during the call; the serial port reopens before a
    // resend, USB does not.
    int reopens;
};

// WriteMemory sends 'W', a 24-bit little-endian address, a two-byte length and the data. It
// returns 1 on kAckByte. A refusal or any other byte gives -1 straight away; only silence earns
// one identical resend.
TEST(RadioProtocolMemory, WriteFramesResendOnlyOnSilence) {
    using T = MemoryFrameType;
    const Bytes data{1, 2, 3};
    // clang-format off
    const std::vector<WriteCase> cases = {
        {"acknowledged", false, T::W, 0x001000, {kAckByte}, 1, 1, 0},
        {"refused: no resend", false, T::W, 0x001000, {kNakByte}, -1, 1, 0},
        {"other byte: no resend", false, T::W, 0x001000, {Bytes{0x00}}, -1, 1, 0},
        {"silence, then acknowledged", false, T::W, 0x001000, {Bytes{}, kAckByte}, 1, 2, 1},
        {"silence twice", false, T::W, 0x001000, {}, -1, 2, 1},
        {"USB: silence, resent without reopening", true, T::W, 0x001000, {Bytes{}, kAckByte}, 1, 2, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio(c.usb ? usbSettings() : comSettings());
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder(c.replies);
        EXPECT_EQ(radio.protocol.WriteMemory(c.address, data, c.type), c.result);
        ASSERT_EQ(radio.link.writes.size(), c.sends);
        for (const Bytes& w : radio.link.writes)
            EXPECT_EQ(w, (Bytes{'W', 0x00, 0x10, 0x00, 3, 0, 1, 2, 3}));
        EXPECT_EQ(radio.link.opens, c.reopens);
    }
}

// The M form carries a 32-bit little-endian address: 0x01000800 becomes 00 08 00 01. The S form
// packs its address like the G read form: 0x1010 becomes 01 00 10. The W form is 24-bit
// little-endian: 0xABCDEF becomes EF CD AB.
TEST(RadioProtocolMemory, WriteFrameForms) {
    const Bytes data{9};
    struct Case {
        MemoryFrameType type;
        std::uint32_t address;
        Bytes frame;
    };
    for (const Case& c :
         {Case{MemoryFrameType::M, 0x01000800, {'M', 0x00, 0x08, 0x00, 0x01, 1, 0, 9}},
          Case{MemoryFrameType::S, 0x1010, {'S', 0x01, 0x00, 0x10, 1, 0, 9}},
          Case{MemoryFrameType::W, 0xABCDEF, {'W', 0xEF, 0xCD, 0xAB, 1, 0, 9}}}) {
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder({kAckByte});
        EXPECT_EQ(radio.protocol.WriteMemory(c.address, data, c.type), 1);
        ASSERT_EQ(radio.link.writes.size(), 1u);
        EXPECT_EQ(radio.link.writes[0], c.frame);
    }
}

// ---- test values ------------------------------------------------------------------------

TEST(RadioProtocolTestValues, FramesAndValues) {
    struct Case {
        std::string name;
        int (*op)(RadioProtocol&);
        Bytes frame;
        Bytes reply;
        int result;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"read a 2-byte item", [](RadioProtocol& p) { return p.ReadTestValue(1); }, {'R', 0, 0, 1, 2}, {9, 9, 9, 9, 9, 0x2C, 0x01}, 300},
        {"read a 1-byte item", [](RadioProtocol& p) { return p.ReadTestValue(5); }, {'R', 0, 0, 5, 1}, {0, 0, 0, 0, 0, 0xF0}, 0xF0},
        {"read cut short", [](RadioProtocol& p) { return p.ReadTestValue(42); }, {'R', 0, 0, 42, 2}, {0, 0, 0, 0, 0, 0x2C}, -1},
        {"write 300 to item 42", [](RadioProtocol& p) { return p.WriteTestValue(42, 300); }, {'W', 0, 0, 42, 2, 0x2C, 0x01}, kAckByte, 1},
        {"write refused", [](RadioProtocol& p) { return p.WriteTestValue(3, 7); }, {'W', 0, 0, 3, 1, 7}, kNakByte, 0},
        {"store", [](RadioProtocol& p) { return p.StoreTestValue(3, 7); }, {'S', 0, 0, 3, 1, 7}, kAckByte, 1},
        {"store unanswered", [](RadioProtocol& p) { return p.StoreTestValue(1, 0x1234); }, {'S', 0, 0, 1, 2, 0x34, 0x12}, {}, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRadio radio;
        ASSERT_TRUE(radio.open());
        radio.link.replyInOrder({c.reply});
        EXPECT_EQ(c.op(radio.protocol), c.result);
        EXPECT_EQ(radio.link.sent, c.frame);
        // A bound rather than an exact time: no case, silent or not, may wait more than 1000 ms.
        EXPECT_LE(radio.clock.now, 1000);
    }
}

}  // namespace
}  // namespace cw::test
