// The radio's answers frame by frame, its faults and its strict order checks, at the wire.

#include "radiosim/lib/engine.h"

#include <gtest/gtest.h>

#include "radiosim/lib/scenario.h"

namespace cw::radiosim {
namespace {

// Each int is cut to a byte, so only 0 to 255 are meant.
Bytes b(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

// Takes `a` by value, so appending does not change the caller's bytes.
Bytes cat(Bytes a, const Bytes& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// Sent before the family word; the engine answers it with nothing.
const Bytes kPreamble = b({0xFF, 0xFF, 0xFF, 0xFF, 0x0C});

// Feeds frames to an engine one at a time and collects what comes back.
struct Wire {
    // `t` is the clock handed to receive. Each send moves it on by 1000, in the unit of
    // Reply::readyUs.
    explicit Wire(const Scenario& s = Scenario()) : engine(s.makeEngine()) {}
    Engine engine;
    std::int64_t t = 0;

    // One frame can produce several replies; they are joined in order.
    Bytes send(const Bytes& frame) {
        Bytes out;
        for (const Reply& r : engine.receive(frame.data(), frame.size(), t += 1000))
            out.insert(out.end(), r.bytes.begin(), r.bytes.end());
        return out;
    }
    Bytes send(const char* word) { return send(bytesOf(word)); }
    // Search, SYSINFO, information 4 (with its acknowledge when asked) and the handshake.
    void toProgramMode() {
        send("PSEARCH");
        send("SYSINFO");
        send(b({'V', 0, 0, 0, 4}));
        // At ack mode 2 or more an acknowledge with no reply to acknowledge breaks order, so it is
        // sent only below 2.
        if (engine.radio().ackMode < 2) send(b({0x06}));
        send(kPreamble);
        send("KTX4471");
        send(b({0x02}));
        send(b({0x06}));
        ASSERT_EQ(engine.phase(), Phase::Program);
    }
};

TEST(Engine, AnswersAConfigurationConnectionFrameByFrame) {
    Scenario sc;
    // Ack digit 2 is written into information 4's payload at index 11, which the check below reads
    // back.
    sc.ackDigit(2).searchReply(bytesOf("ABCDEFG"));
    Wire w(sc);
    EXPECT_EQ(w.send("PSEARCH"), cat(b({0x06}), bytesOf("ABCDEFG")));
    // With no passwords set, PASSSTA answers zeros; with them set it answers 0xA5 0xA5.
    EXPECT_EQ(w.send("PASSSTA"), b({'P', 0x00, 0x00}));
    EXPECT_EQ(w.send("SYSINFO"), b({0x06}));

    const Bytes info4 = w.engine.radio().info.at(4);
    EXPECT_EQ(info4[11], '2');
    // A query answer is 'V', the information number, the payload length, then the payload.
    EXPECT_EQ(w.send(b({'V', 0, 0, 0, 4})),
              cat(b({'V', 4, static_cast<int>(info4.size())}), info4));
    const Bytes v10 = w.engine.radio().versions.at(0x10);
    EXPECT_EQ(w.send(b({'V', 0x00, 0x10, 0x0A, 0x0D})),
              cat(b({'V', 0x10, static_cast<int>(v10.size())}), v10));

    // The G frame's 6 bytes are echoed, followed by 256 identity bytes from offset 0.
    const Bytes g = w.send(b({'G', 0, 0, 0, 0, 1}));
    ASSERT_EQ(g.size(), 6u + 256u);
    EXPECT_EQ(Bytes(g.begin(), g.begin() + 6), b({'G', 0, 0, 0, 0, 1}));
    EXPECT_EQ(Bytes(g.begin() + 6, g.end()), w.engine.radio().identity.read(0, 256));

    EXPECT_TRUE(w.send(kPreamble).empty());
    EXPECT_EQ(w.send("KTX4471"), b({0x06}));
    EXPECT_EQ(w.send(b({0x02})), w.engine.radio().handshakeReply);
    EXPECT_EQ(w.send(b({0x06})), b({0x06}));
    EXPECT_EQ(w.engine.phase(), Phase::Program);

    // A tag read of the first configuration sector: block 2 sits there, tag 2.
    const std::uint32_t tagAt = (sc.firstSector() << 12) + 0xFFF;
    EXPECT_EQ(w.send(b({'R', static_cast<int>(tagAt & 0xFF), static_cast<int>((tagAt >> 8) & 0xFF),
                        static_cast<int>(tagAt >> 16), 1, 0})),
              b({'R', static_cast<int>(tagAt & 0xFF), static_cast<int>((tagAt >> 8) & 0xFF),
                 static_cast<int>(tagAt >> 16), 1, 0, 2}));

    // Writes land in flash; a 32-bit read reads them back.
    EXPECT_EQ(w.send(b({'M', 0x00, 0x00, 0x00, 0x02, 2, 0, 0x12, 0x34})), b({0x06}));
    EXPECT_EQ(w.engine.radio().flash.read(0x02000000, 2), b({0x12, 0x34}));
    EXPECT_EQ(w.send(b({'L', 0x00, 0x00, 0x00, 0x02, 2, 0})),
              b({'L', 0x00, 0x00, 0x00, 0x02, 2, 0, 0x12, 0x34}));
    EXPECT_EQ(w.send(b({'S', 0, 0, 0xC0, 1, 0, 0x77})), b({0x06}));
    EXPECT_EQ(w.engine.radio().identity.at(0xC0), 0x77);
}

// Below digit 2 each acknowledge is answered with one. From 2 up it goes unanswered, and the
// strict engine records one complaint.
TEST(Engine, AcknowledgeExchangeFollowsTheAckModeDigit) {
    for (int digit : {0, 1, 2, 3}) {
        Scenario sc;
        sc.ackDigit(digit).strict();
        Wire w(sc);
        w.send("PSEARCH");
        w.send("SYSINFO");
        ASSERT_FALSE(w.send(b({'V', 0, 0, 0, 4})).empty());
        const Bytes ack = w.send(b({0x06}));
        if (digit < 2) {
            EXPECT_EQ(ack, b({0x06})) << digit;
            EXPECT_TRUE(w.engine.violations().empty()) << digit;
        } else {
            EXPECT_TRUE(ack.empty()) << digit;
            ASSERT_EQ(w.engine.violations().size(), 1u) << digit;
            EXPECT_EQ(w.engine.violations()[0].reason, "ACK with no reply to acknowledge");
        }
    }
}

TEST(Engine, ShortInformationPayloadWithoutDigitMeansAcknowledgements) {
    Scenario sc;
    // A five-byte payload has no byte at index 11, so no ack digit can be read and ack mode stays
    // 0.
    sc.info(4, bytesOf("SHORT"));
    Wire w(sc);
    EXPECT_EQ(w.engine.radio().ackMode, 0);
    w.send("PSEARCH");
    w.send("SYSINFO");
    EXPECT_EQ(w.send(b({'V', 0, 0, 0, 4})), cat(b({'V', 4, 5}), bytesOf("SHORT")));
    EXPECT_EQ(w.send(b({0x06})), b({0x06}));
}

TEST(Engine, HandshakeStepSixMayGoUnanswered) {
    Scenario sc;
    // The false leaves step six without an answer. The connection still reaches Program, and the
    // transcript ends with that step.
    sc.handshake(false, b({0x06, 1, 2, 3, 4, 5, 6, 7}));
    Wire w(sc);
    w.send("PSEARCH");
    w.send("SYSINFO");
    w.send(kPreamble);
    EXPECT_EQ(w.send("KTX4471"), b({0x06}));
    EXPECT_EQ(w.send(b({0x02})), b({0x06, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(w.send(b({0x06})).empty());
    EXPECT_EQ(w.engine.phase(), Phase::Program);
    EXPECT_EQ(w.engine.transcript().back().kind, FrameKind::HandshakeStep6);
}

TEST(Engine, PasswordsAreComparedOnTheirFirstEightCharacters) {
    Scenario sc;
    sc.readPassword("12345678").writePassword("abc");
    Wire w(sc);
    w.send("PSEARCH");
    EXPECT_EQ(w.send("PASSSTA"), b({'P', 0xA5, 0xA5}));
    EXPECT_EQ(w.send("PASWORD"), b({0x06}));
    auto frame = [](char dir, const std::string& pw) {
        Bytes f = {'P', static_cast<std::uint8_t>(dir), 0, 0, 0, 0, 0, 0, 0, 0};
        // Pads with zeros and cuts at eight characters. "1234567" leaves a zero as the eighth byte
        // and is refused with 0x15. "123456789" sends the same frame as "12345678". "abcd" fails
        // because "abc" is stored zero-padded.
        std::copy_n(pw.begin(), std::min<std::size_t>(8, pw.size()), f.begin() + 2);
        return f;
    };
    EXPECT_EQ(w.send(frame('R', "1234567")), b({0x15}));
    EXPECT_EQ(w.send(frame('R', "12345678")), b({0x06}));
    EXPECT_EQ(w.send(frame('R', "123456789")), b({0x06}));  // the ninth never reaches the radio
    EXPECT_EQ(w.send(frame('W', "abc")), b({0x06}));
    EXPECT_EQ(w.send(frame('W', "abcd")), b({0x15}));
}

TEST(Engine, PcTestModeReadsWritesAndStoresItems) {
    Scenario sc;
    // Item 1 holds 300 and 299. The read answer 0x2C 0x01 is 300 written low byte first.
    sc.testItem(1, 300, 299).testItem(7, 5, 4);
    Wire w(sc);
    EXPECT_EQ(w.send("PCTESTM"), b({0x06}));
    EXPECT_EQ(w.engine.phase(), Phase::Test);
    EXPECT_EQ(w.send(b({'R', 0, 0, 1, 2})), b({'R', 0, 0, 1, 2, 0x2C, 0x01}));
    // W changes only `live`; `stored` keeps 4 until the S frame below.
    EXPECT_EQ(w.send(b({'W', 0, 0, 7, 1, 6})), b({0x06}));
    EXPECT_EQ(w.engine.radio().testItems[7].live, 6);
    EXPECT_EQ(w.engine.radio().testItems[7].stored, 4);
    EXPECT_EQ(w.send(b({'S', 0, 0, 7, 1, 9})), b({0x06}));
    EXPECT_EQ(w.engine.radio().testItems[7].stored, 9);
    EXPECT_EQ(w.send(b({'R', 0, 0, 7, 1})), b({'R', 0, 0, 7, 1, 9}));
    // Item 56 was never set up and is refused; item 0 gets no answer at all.
    EXPECT_EQ(w.send(b({'W', 0, 0, 56, 1, 1})), b({0x15}));
    EXPECT_TRUE(w.send(b({'R', 0, 0, 0, 1})).empty());
    // A new search leaves test mode: 'R' is a memory frame again.
    w.send("PSEARCH");
    EXPECT_EQ(w.engine.phase(), Phase::Connected);
}

TEST(Engine, DeleteRecordsEmptiesBothDirectories) {
    Scenario sc;
    CallRecord call;
    call.voice = voicePattern(100, 1);
    // Layout {3, 4, 2, 0}: the checks below find the two directories at sectors 3 and 4 of the
    // area, 0xA03000 and 0xA04000.
    sc.recordArea(0xA00000, {call, call, call}, RecordAreaLayout{3, 4, 2, 0});
    Wire w(sc);
    const Flash& flash = w.engine.radio().flash;
    ASSERT_NE(flash.read(0xA03000, 2), b({0xFF, 0xFF}));
    ASSERT_NE(flash.read(0xA04000, 2), b({0xFF, 0xFF}));
    w.send("PSEARCH");
    EXPECT_EQ(w.send("DEL-RCD"), b({0x06}));
    // Erasing fills each directory's first 4094 bytes with 0xFF, while its last byte keeps the
    // mark 0xA5 or 0xA6.
    EXPECT_EQ(flash.read(0xA03000, 4094), Bytes(4094, 0xFF));
    EXPECT_EQ(flash.read(0xA04000, 4094), Bytes(4094, 0xFF));
    EXPECT_EQ(flash.at(0xA03FFF), 0xA5);
    EXPECT_EQ(flash.at(0xA04FFF), 0xA6);
}

// --- faults ---------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    Fault fault;
    Bytes frame;  // sent in programming mode after the fault is armed
    Bytes want;   // what the software receives
    // Delay expected beyond the usual 1000 between sending and readyUs.
    std::int64_t extraDelayUs = 0;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const Bytes kTagRead = b({'R', 0xFF, 0x0F, 0x01, 1, 0});  // sector 0x10's tag: block 2 -> 2
const Bytes kTagReply = b({'R', 0xFF, 0x0F, 0x01, 1, 0, 2});
const Bytes kInfo16 = b({'V', 0, 0, 0, 16});

// Built from a default Scenario, like the default Wire, so it is the payload the tested engine
// holds.
Bytes info16Reply() {
    Scenario sc;
    Bytes p = sc.buildRadio().info.at(16);
    return cat(b({'V', 16, static_cast<int>(p.size())}), p);
}

// A value of -1 means the fault takes no value.
Fault fault(FrameKind k, FaultType t, int value = -1, Bytes bytes = {}) {
    Fault f;
    f.kind = k;
    f.type = t;
    f.value = value;
    f.bytes = std::move(bytes);
    return f;
}

class FaultOnFrame : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultOnFrame, ChangesTheAnswerAsAsked) {
    const FaultCase& c = GetParam();
    Wire w;
    w.toProgramMode();
    Fault f = c.fault;
    // nth counts frames of the kind seen so far, so count + 1 hits the very next one.
    f.nth = w.engine.count(f.kind) + 1;  // the very next frame of the kind
    w.engine.addFault(f);
    // Sent by hand rather than through Wire::send, so that readyUs can be compared with the send
    // time.
    const std::int64_t sentAt = w.t + 1000;
    const auto replies = w.engine.receive(c.frame.data(), c.frame.size(), sentAt);
    w.t = sentAt;
    Bytes got;
    for (const Reply& r : replies) got.insert(got.end(), r.bytes.begin(), r.bytes.end());
    EXPECT_EQ(got, c.want) << toHex(got);
    if (!replies.empty()) {
        // With no fault the reply is ready 1000 after the frame. LateReply with value 2500 adds
        // 2'500'000, a factor of 1000 over its value.
        EXPECT_EQ(replies[0].readyUs - sentAt, 1000 + c.extraDelayUs);
    }
    EXPECT_FALSE(w.engine.transcript().back().faults.empty());
    // The next frame of the kind is answered normally again.
    EXPECT_FALSE(w.send(c.frame).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Radio, FaultOnFrame,
    ::testing::Values(FaultCase{"no_reply",
                                fault(FrameKind::Read, FaultType::NoReply),
                                kTagRead,
                                {}},
                      FaultCase{"late", fault(FrameKind::Read, FaultType::LateReply, 2500),
                                kTagRead, kTagReply, 2'500'000},
                      FaultCase{"short", fault(FrameKind::Read, FaultType::ShortReply), kTagRead,
                                Bytes(kTagReply.begin(), kTagReply.end() - 1)},
                      FaultCase{"short_to_3", fault(FrameKind::Read, FaultType::ShortReply, 3),
                                kTagRead, Bytes(kTagReply.begin(), kTagReply.begin() + 3)},
                      FaultCase{"extra",
                                fault(FrameKind::Read, FaultType::ExtraBytes, -1, b({0xEE, 0xEF})),
                                kTagRead, cat(kTagReply, b({0xEE, 0xEF}))},
                      FaultCase{"nak", fault(FrameKind::Read, FaultType::Nak), kTagRead, b({0x15})},
                      FaultCase{"wrong_first_byte",
                                fault(FrameKind::Read, FaultType::WrongFirstByte, 'X'), kTagRead,
                                cat(b({'X'}), Bytes(kTagReply.begin() + 1, kTagReply.end()))},
                      FaultCase{"wrong_echo", fault(FrameKind::Read, FaultType::WrongAddressEcho),
                                kTagRead, b({'R', 0xFF, 0x0E, 0x01, 1, 0, 2})},
                      FaultCase{"wrong_echo_byte_3",
                                fault(FrameKind::Read, FaultType::WrongAddressEcho, 3), kTagRead,
                                b({'R', 0xFF, 0x0F, 0x00, 1, 0, 2})},
                      FaultCase{"oversize_length",
                                fault(FrameKind::InfoQuery, FaultType::OversizeLength), kInfo16,
                                [] {
                                    // The length byte claims 65 bytes, and the payload is padded
                                    // with zeros to that length.
                                    Bytes r = info16Reply();
                                    r[2] = 65;
                                    r.resize(3 + 65, 0);
                                    return r;
                                }()},
                      FaultCase{"short_payload",
                                fault(FrameKind::InfoQuery, FaultType::ShortPayload, 2), kInfo16,
                                [] {
                                    // The length byte says 2, and only 2 payload bytes follow the
                                    // 3-byte header.
                                    Bytes r = info16Reply();
                                    r[2] = 2;
                                    r.resize(5);
                                    return r;
                                }()},
                      FaultCase{"lost_answer",
                                fault(FrameKind::Write, FaultType::LostAnswer),
                                b({'W', 0, 0, 0x60, 1, 0, 0x42}),
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With nth 2 and times 2, the second and third searches go unanswered. With times 0 the fault
// never runs out: every search from nth on goes unanswered.
TEST(EngineFaults, HitTheNthFrameOfTheirKindForTheirCount) {
    Wire w;
    Fault f = fault(FrameKind::Search, FaultType::NoReply);
    f.nth = 2;
    f.times = 2;
    w.engine.addFault(f);
    std::vector<bool> answered;
    for (int i = 0; i < 5; ++i) answered.push_back(!w.send("PSEARCH").empty());
    EXPECT_EQ(answered, (std::vector<bool>{true, false, false, true, true}));

    Wire every;
    f.nth = 1;
    f.times = 0;
    every.engine.addFault(f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(every.send("PSEARCH").empty());
}

// NoReply drops the first write unseen, so flash keeps 0xFF. LostAnswer on the second write lets
// the bytes land but withholds the answer.
TEST(EngineFaults, NoReplyIgnoresTheFrameWhileALostAnswerStillActs) {
    Wire w;
    w.toProgramMode();
    Fault ignored = fault(FrameKind::Write, FaultType::NoReply);
    Fault lost = fault(FrameKind::Write, FaultType::LostAnswer);
    lost.nth = 2;
    w.engine.addFault(ignored);
    w.engine.addFault(lost);
    EXPECT_TRUE(w.send(b({'W', 0, 0, 0x60, 1, 0, 0x11})).empty());
    EXPECT_EQ(w.engine.radio().flash.at(0x600000), 0xFF);
    EXPECT_TRUE(w.send(b({'W', 1, 0, 0x60, 1, 0, 0x22})).empty());
    EXPECT_EQ(w.engine.radio().flash.at(0x600001), 0x22);
    // A NAK'ed write leaves flash alone too.
    w.engine.addFault(Fault{FrameKind::Write, 3, 1, FaultType::Nak, -1, {}});
    EXPECT_EQ(w.send(b({'W', 2, 0, 0x60, 1, 0, 0x33})), b({0x15}));
    EXPECT_EQ(w.engine.radio().flash.at(0x600002), 0xFF);
}

TEST(EngineFaults, MissingAcknowledgeAnswer) {
    Scenario sc;
    // The fault hits the second acknowledge: the one after information 4 is answered, the one
    // after information 16 is not.
    sc.ackDigit(1).fault(Fault{FrameKind::Ack, 2, 1, FaultType::NoReply, -1, {}});
    Wire w(sc);
    w.send("PSEARCH");
    w.send("SYSINFO");
    w.send(b({'V', 0, 0, 0, 4}));
    EXPECT_EQ(w.send(b({0x06})), b({0x06}));
    w.send(kInfo16);
    EXPECT_TRUE(w.send(b({0x06})).empty());
}

// --- strict order ---------------------------------------------------------------------

struct OrderCase {
    const char* name;
    std::vector<Bytes> frames;
    std::string reason;  // of the one complaint expected; empty = none
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class StrictOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StrictOrder, ComplainsAboutFramesOutOfOrder) {
    const OrderCase& c = GetParam();
    Scenario sc;
    // The session shares one setup: strict order, ack digit 1 (so replies need acknowledging) and
    // read password "pw", which kPassword carries.
    sc.strict().ackDigit(1).readPassword("pw");
    Wire w(sc);
    Bytes last;
    for (const Bytes& f : c.frames) last = w.send(f);
    const auto& v = w.engine.violations();
    if (c.reason.empty()) {
        EXPECT_TRUE(v.empty()) << (v.empty() ? "" : formatViolation(v[0]));
    } else {
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].reason, c.reason);
        // In each case the offending frame is sent last, so the complaint points at the last
        // transcript entry.
        EXPECT_EQ(v[0].entry, w.engine.transcript().size() - 1);
        // Like a real radio, a strict one ignores the frame: no answer, so the software meets
        // the time-out it would meet in the field.
        EXPECT_TRUE(last.empty()) << "answered out of order";
    }
}

const Bytes kV4 = b({'V', 0, 0, 0, 4});
const Bytes kAckByte = b({0x06});
// 'P', 'R' for the read password, then "pw" padded with zeros to eight bytes.
const Bytes kPassword = b({'P', 'R', 'p', 'w', 0, 0, 0, 0, 0, 0});

INSTANTIATE_TEST_SUITE_P(
    Radio, StrictOrder,
    ::testing::Values(
        OrderCase{"read_session_in_order",
                  {bytesOf("PSEARCH"), bytesOf("PASSSTA"), bytesOf("PASWORD"), kPassword,
                   bytesOf("SYSINFO"), kV4, kAckByte, b({'G', 0, 0, 0, 0, 1}), kAckByte, kPreamble,
                   bytesOf("KTX4471"), b({0x02}), kAckByte, kTagRead, kAckByte,
                   b({'W', 0, 0, 0x60, 1, 0, 1})},
                  ""},
        OrderCase{"test_mode_needs_nothing_first", {bytesOf("PCTESTM"), b({'R', 0, 0, 3, 1})}, ""},
        OrderCase{"erase_after_search", {bytesOf("PSEARCH"), bytesOf("DEL-RCD")}, ""},
        OrderCase{"sysinfo_first", {bytesOf("SYSINFO")}, "SYSINFO before PSEARCH"},
        OrderCase{"query_before_sysinfo",
                  {bytesOf("PSEARCH"), kV4},
                  "query or identity frame before SYSINFO"},
        OrderCase{"pasword_before_passsta",
                  {bytesOf("PSEARCH"), bytesOf("PASWORD")},
                  "PASWORD before PASSSTA"},
        OrderCase{"password_before_pasword",
                  {bytesOf("PSEARCH"), bytesOf("PASSSTA"), kPassword},
                  "password frame before PASWORD"},
        OrderCase{"reply_not_acknowledged",
                  {bytesOf("PSEARCH"), bytesOf("SYSINFO"), kV4, kV4},
                  "the previous reply was not acknowledged"},
        OrderCase{"family_word_alone",
                  {bytesOf("PSEARCH"), bytesOf("SYSINFO"), bytesOf("KTX4471")},
                  "family word without the preamble"},
        OrderCase{"memory_before_handshake",
                  {bytesOf("PSEARCH"), bytesOf("SYSINFO"), kTagRead},
                  "memory frame outside programming mode"},
        OrderCase{"handshake_broken_off",
                  {bytesOf("PSEARCH"), bytesOf("SYSINFO"), kPreamble, bytesOf("KTX4471"),
                   bytesOf("SYSINFO")},
                  "handshake interrupted"},
        OrderCase{"erase_unsearched", {bytesOf("DEL-RCD")}, "DEL-RCD before PSEARCH"},
        OrderCase{
            "noise", {bytesOf("PSEARCH"), b({0x55, 0x56, 0x57})}, "bytes that form no frame"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrictOrderLong, ASearchIsAnsweredWhateverCameBefore) {
    // A session that gave up while the radio still waited for an acknowledge: the next
    // session's search starts over.
    Scenario sc;
    // PSEARCH starts over even while the acknowledge for the information 4 reply is still owed.
    sc.strict().ackDigit(1);
    Wire w(sc);
    w.send("PSEARCH");
    w.send("SYSINFO");
    w.send(b({'V', 0, 0, 0, 4}));
    EXPECT_FALSE(w.send("PSEARCH").empty());
    EXPECT_TRUE(w.engine.violations().empty());
}

TEST(StrictOrderLong, ThirtyTwoBitFormBelowSixteenMegabytes) {
    Scenario sc;
    sc.strict();
    Wire w(sc);
    w.toProgramMode();
    // The four address bytes, low first, make 0x00FFFFFF, which the shorter form can reach, so the
    // strict engine complains.
    w.send(b({'L', 0xFF, 0xFF, 0xFF, 0x00, 1, 0}));
    ASSERT_EQ(w.engine.violations().size(), 1u);
    EXPECT_EQ(w.engine.violations()[0].reason, "32-bit form for an address below 0x1000000");
}

TEST(Engine, ByteByByteFeedGivesTheSameAnswersAndTranscript) {
    std::vector<Bytes> frames = {bytesOf("PSEARCH"),
                                 bytesOf("SYSINFO"),
                                 kV4,
                                 kPreamble,
                                 bytesOf("KTX4471"),
                                 b({0x02}),
                                 kAckByte,
                                 kTagRead,
                                 b({'W', 0, 0, 0x60, 3, 0, 1, 2, 3}),
                                 b({'R', 0, 0, 0x60, 3, 0})};
    Bytes stream;
    for (const Bytes& f : frames) stream.insert(stream.end(), f.begin(), f.end());

    // Both engines get the whole session at time 0. One gets it as one block, the other byte by
    // byte, so framing must not depend on how the bytes arrive.
    Engine whole = Scenario().makeEngine();
    Bytes wholeOut;
    for (const Reply& r : whole.receive(stream.data(), stream.size(), 0))
        wholeOut.insert(wholeOut.end(), r.bytes.begin(), r.bytes.end());

    Engine bytewise = Scenario().makeEngine();
    Bytes byteOut;
    for (std::uint8_t x : stream)
        for (const Reply& r : bytewise.receive(&x, 1, 0))
            byteOut.insert(byteOut.end(), r.bytes.begin(), r.bytes.end());

    EXPECT_EQ(byteOut, wholeOut);
    ASSERT_EQ(bytewise.transcript().size(), frames.size());
    ASSERT_EQ(whole.transcript().size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(bytewise.transcript()[i].kind, whole.transcript()[i].kind);
        EXPECT_EQ(bytewise.transcript()[i].raw, frames[i]);
    }
    // The final R reads back the three bytes the W before it wrote at the same address.
    EXPECT_EQ(Bytes(wholeOut.end() - 9, wholeOut.end()), b({'R', 0, 0, 0x60, 3, 0, 1, 2, 3}));
}

TEST(Engine, TranscriptNeverHoldsThePasswordBytes) {
    Scenario sc;
    sc.readPassword("s3cret!");
    Wire w(sc);
    w.send("PSEARCH");
    w.send("PASSSTA");
    w.send("PASWORD");
    EXPECT_EQ(w.send(b({'P', 'R', 's', '3', 'c', 'r', 'e', 't', '!', 0})), b({0x06}));
    const TranscriptEntry& e = w.engine.transcript().back();
    ASSERT_EQ(e.kind, FrameKind::Password);
    const std::string raw(e.raw.begin(), e.raw.end());
    EXPECT_EQ(raw.find("s3c"), std::string::npos);
    // Neither the raw bytes nor the formatted entry may show the password, in hex with spaces or
    // without.
    EXPECT_EQ(formatEntry(e).find("73 33 63"), std::string::npos) << formatEntry(e);
    EXPECT_EQ(formatEntry(e).find("733363"), std::string::npos) << formatEntry(e);
}

}  // namespace
}  // namespace cw::radiosim
