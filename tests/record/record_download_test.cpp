// The call-record download against the in-process simulated radio: the whole exchange frame by
// frame, the record-area layouts a radio can hold, every failing step, the addresses an 'R'
// frame cannot carry and cancelling; a download that does not end well keeps the previous one.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/safe_file.h"
#include "support/record_sim.h"

namespace cw {
namespace {

using radiosim::Bytes;
using radiosim::Fault;
using radiosim::FaultType;
using radiosim::FrameKind;
using radiosim::RecordAreaLayout;
using radiosim::Scenario;
using radiosim::voicePattern;
using test::RecordSim;

// Record area's first address in the simulated radio. The transcript's reads are built on it, e.g.
// slot 3's directory at 0xA03000 is kBase + 3 * 4096 and its tag at 0xA03FFF is the last byte of
// that block.
constexpr std::uint32_t kBase = 0xA00000;

// Builds a radio fault aimed at the nth frame of `kind`. `value` and `times` pass to the simulator
// unchanged, with -1 and 1 as the defaults most cases keep.
Fault fault(FrameKind kind, int nth, FaultType type, int value = -1, int times = 1) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.type = type;
    f.value = value;
    f.times = times;
    return f;
}

// Three calls: two voice blocks, none, one block whose used count reads 0xFFFF.
std::vector<radiosim::CallRecord> threeCalls() {
    // Fields left unset keep CallRecord's defaults. Call 1 has no voice, so it takes up no bytes
    // in the data file, and its position is simply where the next call starts.
    std::vector<radiosim::CallRecord> calls(3);
    calls[0].recordType = 2;
    calls[0].callWay = 1;
    calls[0].callType = 3;
    calls[0].localId = 0x123456;
    calls[0].otherId = 0xABCD;
    calls[0].century = 20;
    calls[0].year = 24;
    calls[0].month = 5;
    calls[0].day = 7;
    calls[0].hour = 9;
    calls[0].minute = 30;
    calls[0].second = 0;
    calls[0].lengthTenths = 35;
    // 5,000 voice bytes, which take two voice blocks: the first call's header at 0xA09000 is
    // followed by reads of 0xA0A000 and 0xA0B000 in the transcript.
    calls[0].voice = voicePattern(5000, 1);
    calls[1].recordType = 1;
    calls[1].localId = 0x123456;
    calls[1].otherId = 77;
    calls[1].second = 5;
    calls[2].voice = voicePattern(300, 3);
    // With the used count read as 0xFFFF, the download stores 4,094 bytes for this call although
    // only 300 were recorded. StoresEveryCallOfBothDirectories expects exactly that length.
    calls[2].usedField = 0xFFFF;
    return calls;
}

// The layout {3, 4, 2, 0} is what most cases use. `ackDigit` 2 means the transcript shows no Ack
// frames after replies, while 1 adds one after every information and read reply.
Scenario withCalls(std::vector<radiosim::CallRecord> calls, RecordAreaLayout layout = {3, 4, 2, 0},
                   int ackDigit = 2) {
    Scenario sc;
    sc.ackDigit(ackDigit).recordArea(kBase, std::move(calls), layout).strict();
    return sc;
}

// What the data file should hold after a download of `calls`, and each call's place in it.
struct Expected {
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::int64_t, std::int64_t>> places;  // position, length
};

// Lays each call's stored voice end to end, as the download writes them, and notes each call's
// offset and length. For threeCalls() this gives (0, 5000), (5000, 0) and (5000, 4094): a call
// without voice takes the current size as its position.
Expected expectedOf(const std::vector<radiosim::CallRecord>& calls) {
    Expected e;
    for (const auto& c : calls) {
        const auto v = test::storedVoice(c);
        e.places.emplace_back(static_cast<std::int64_t>(e.data.size()),
                              static_cast<std::int64_t>(v.size()));
        e.data.insert(e.data.end(), v.begin(), v.end());
    }
    return e;
}

// The same (position, length) pairs taken from the stored rows, so they compare directly with
// Expected::places.
std::vector<std::pair<std::int64_t, std::int64_t>> placesOf(const std::vector<CallRecord>& rows) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const auto& r : rows) out.emplace_back(r.lDataPosition, r.lDataLength);
    return out;
}

// A store and a data file that hold an earlier download.
void putPreviousDownload(RecordSim& sim) {
    // The old row's length of 6 matches the six bytes "before" written to the data file, so a kept
    // earlier download stays consistent with its row.
    CallRecord old;
    old.sTime = "2023-01-01 00:00:00";
    old.lLocal = 9;
    old.lDataLength = 6;
    sim.store.rows = {old};
    test::writeFile(sim.dataFile, "before");
}

// A download that does not finish must leave the one earlier row, the file's earlier bytes, and no
// pending file beside it.
void expectPreviousKept(const RecordSim& sim) {
    ASSERT_EQ(sim.store.rows.size(), 1u);
    EXPECT_EQ(sim.store.rows[0].sTime, "2023-01-01 00:00:00");
    EXPECT_EQ(test::readFile(sim.dataFile), "before");
    EXPECT_FALSE(sim.pendingFileLeft());
}

void expectNoViolations(RecordSim& sim) {
    // Each protocol violation the simulated link recorded becomes its own test failure with its
    // formatted text, so a download can pass only if it kept to the protocol.
    for (const auto& v : sim.radio.link.violations()) ADD_FAILURE() << formatViolation(v);
}

// --- the download that goes through -------------------------------------------------------

TEST(RecordDownload, StoresEveryCallOfBothDirectories) {
    const auto calls = threeCalls();
    RecordSim sim(withCalls(calls));
    putPreviousDownload(sim);
    // The data file held "before" at this point, so the byte comparison below also proves the old
    // content was replaced whole, not appended to.
    ASSERT_EQ(sim.run(), kRecordDone);
    EXPECT_TRUE(sim.messages.empty());
    expectNoViolations(sim);

    const Expected want = expectedOf(calls);
    EXPECT_EQ(sim.dataBytes(), want.data);
    EXPECT_FALSE(sim.pendingFileLeft());
    // The note naming the new file and the earlier rows went once the file was in place.
    EXPECT_FALSE(sim.store.note);
    EXPECT_TRUE(sim.store.previous.empty());
    // Exactly one row per call: the earlier download's row is gone, not kept beside them.
    ASSERT_EQ(sim.store.rows.size(), 3u);
    EXPECT_EQ(placesOf(sim.store.rows), want.places);
    // No voice: the next call's position.
    EXPECT_EQ(want.places[1], std::make_pair(std::int64_t{5000}, std::int64_t{0}));
    EXPECT_EQ(want.places[2], std::make_pair(std::int64_t{5000}, std::int64_t{4094}));

    const CallRecord& h = sim.store.rows[0];
    EXPECT_EQ(h.nRecordType, 2);
    EXPECT_EQ(h.nCallWay, 1);
    EXPECT_EQ(h.nCallType, 3);
    EXPECT_EQ(h.lLocal, 0x123456);
    EXPECT_EQ(h.lOutlying, 0xABCD);
    // The date and time fields are joined into one text: century 20 and year 24 give 2024, and
    // month, day, hour, minute and second are padded to two digits.
    EXPECT_EQ(h.sTime, "2024-05-07 09:30:00");
    EXPECT_EQ(h.lLength, 35);
    EXPECT_EQ(sim.store.rows[1].nRecordType, 1);
    EXPECT_EQ(sim.store.rows[1].lOutlying, 77);

    // The percent after each call (seen by the next row and by the commit), then 100.
    EXPECT_EQ(sim.store.percents, (std::vector<int>{0, 0, 33, 66}));
    // After the last call the status reads 100, although the store only ever saw 0, 33 and 66.
    EXPECT_EQ(sim.status.percent.load(), 100);
    // The base the download found through its information queries must equal the one the simulated
    // radio was built with.
    EXPECT_EQ(sim.download->baseAddress(), kBase);
    EXPECT_FALSE(sim.radio.link.isOpen());
    // The record tool's link: the serial port at 115,200 baud whatever "btl" says.
    ASSERT_FALSE(sim.requests.empty());
    EXPECT_EQ(sim.requests[0].baud, 115200);
}

// Turns the transcript into one string per frame. Information queries carry their address in
// decimal, reads their address as six hex digits plus the length, so "R A03FFF 1" is a one-byte
// read at 0xA03FFF.
std::vector<std::string> frames(RecordSim& sim) {
    std::vector<std::string> out;
    for (const auto& e : sim.transcript()) {
        std::string s(radiosim::kindName(e.kind));
        // The tail is at most a space, eight hex digits, a space and ten decimal digits, so 40
        // bytes never truncate it.
        char tail[40] = "";
        if (e.kind == FrameKind::InfoQuery)
            std::snprintf(tail, sizeof tail, " %u", e.address);
        else if (e.kind == FrameKind::Read)
            std::snprintf(tail, sizeof tail, " %06X %u", e.address, e.length);
        out.push_back(s + tail);
    }
    return out;
}

class RecordTranscript : public testing::TestWithParam<int> {};

TEST_P(RecordTranscript, FrameByFrame) {
    // The radio's acknowledge digit, 1 or 2 as instantiated below.
    const int digit = GetParam();
    RecordSim sim(withCalls(threeCalls(), {3, 4, 2, 0}, digit));
    ASSERT_EQ(sim.run(), kRecordDone);
    expectNoViolations(sim);

    // With AckMode 1 every information and read reply is acknowledged (and answered).
    std::vector<std::string> want;
    // Appends a frame and, when the frame has a reply and the digit is below 2, the Ack frame the
    // program sends after that reply.
    auto add = [&](const std::string& f, bool reply) {
        want.push_back(f);
        if (reply && digit < 2) want.push_back("Ack");
    };
    add("PSEARCH", false);
    add("SYSINFO", false);
    add("Info 4", true);
    add("Info 9", true);
    for (const char* f : {"Preamble", "KTX4471", "Step02", "Step06"}) add(f, false);
    // Tag reads take one byte at the last address of slots 3 and 4; the directory reads that
    // follow take 4,094 bytes from each slot's start.
    add("R A03FFF 1", true);  // both tags found: the search stops
    add("R A04FFF 1", true);
    add("R A03000 4094", true);
    add("R A04000 4094", true);
    // Headers from block 0xA09 on, each followed by its voice blocks.
    for (const char* f : {"R A09000 4096", "R A0A000 4096", "R A0B000 4096", "R A0C000 4096",
                          "R A0D000 4096", "R A0E000 4096"})
        add(f, true);
    // The whole sequence must match in order, so any extra, missing or reordered frame fails the
    // case.
    EXPECT_EQ(frames(sim), want);
}

INSTANTIATE_TEST_SUITE_P(AckModes, RecordTranscript, testing::Values(1, 2),
                         [](const auto& i) { return "ack_digit_" + std::to_string(i.param); });

TEST(RecordDownload, ShortRadioInfoReadsMissingBytesAsZero) {
    // Without byte 11 the acknowledge digit reads as 0 - '0': every reply is acknowledged.
    Scenario sc = withCalls(threeCalls(), {3, 4, 2, 0}, 1);
    // Value 5 is passed as the short payload's size for the first information query, which leaves
    // out the byte the acknowledge digit comes from.
    sc.fault(fault(FrameKind::InfoQuery, 1, FaultType::ShortPayload, 5));
    RecordSim sim(sc);
    // The download still completes, only with acknowledges after every reply.
    EXPECT_EQ(sim.run(), kRecordDone);
    EXPECT_EQ(sim.store.rows.size(), 3u);
}

// --- layouts ------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::function<Scenario()> scenario;
    // The state the run must end in: kRecordDone or kRecordFailed.
    int state;
    // The calls the store and data file end with (when the state is 4).
    std::vector<radiosim::CallRecord> stored;
    // An address no frame may ask for.
    std::int64_t neverRead = -1;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// A radio whose first directory lists header block `k` (and whatever follows it).
Scenario directoryListing(std::uint32_t k) {
    // Offset 2 of slot 3 is the first directory's second two-byte entry, written little-endian, so
    // the listed block follows the first call's header.
    Scenario sc = withCalls(threeCalls(), {3, 4, 2, 0});
    Bytes entry;
    radiosim::appendLe(entry, k, 2);
    sc.poke(kBase + 3 * 4096 + 2, entry);  // the first call's header still comes first
    return sc;
}

// A radio whose first call lists voice block `k` after its own two.
Scenario voiceListing(std::uint32_t k) {
    Scenario sc = withCalls(threeCalls(), {3, 4, 2, 0});
    Bytes entry;
    radiosim::appendLe(entry, k, 2);
    // The first call's header block is 0xA09000; its voice entries are two bytes each from offset
    // 32, so offset 36 is the third entry.
    sc.poke(0xA09000 + 32 + 4, entry);
    return sc;
}

// Rebuilds threeCalls() on each call and keeps just the chosen one.
std::vector<radiosim::CallRecord> onlyCall(int i) {
    return {threeCalls()[static_cast<std::size_t>(i)]};
}

class RecordLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayouts, StoreWhatTheDirectoriesList) {
    const LayoutCase& c = GetParam();
    RecordSim sim(c.scenario());
    putPreviousDownload(sim);
    // An ASSERT here stops the case before the state-specific checks, which would only add noise
    // when the state is wrong.
    ASSERT_EQ(sim.run(), c.state);
    if (c.state == kRecordDone) {
        EXPECT_TRUE(sim.messages.empty());
        // The data file must exist even when no call was stored, as in the no_directory case,
        // where it ends up empty.
        EXPECT_TRUE(std::filesystem::is_regular_file(sim.dataFile));
        const Expected want = expectedOf(c.stored);
        EXPECT_EQ(sim.dataBytes(), want.data);
        EXPECT_EQ(placesOf(sim.store.rows), want.places);
        EXPECT_EQ(sim.status.percent.load(), 100);
    } else {
        // A failing layout gives exactly one message, the read error, and the earlier download
        // survives.
        EXPECT_EQ(sim.messageKeys(), std::vector<std::string>{"IDS_ERR_READ"});
        expectPreviousKept(sim);
    }
    EXPECT_FALSE(sim.radio.link.isOpen());
    // A negative neverRead turns the address check off.
    if (c.neverRead >= 0) {
        for (const auto& [address, length] : sim.reads())
            EXPECT_NE(address, static_cast<std::uint32_t>(c.neverRead)) << length;
    }
}

// Each neverRead address is the listed block number times 4,096 cut to 24 bits. 0x1000 gives
// 0x1000000, whose low 24 bits are 0x000000; 0x4080 gives 0x4080000, whose low 24 bits are
// 0x080000.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLayouts,
    testing::Values(
        LayoutCase{"only_the_second_directory",
                   [] {
                       return withCalls(threeCalls(), {0, 6, 0, 0});
                   },
                   kRecordDone, threeCalls()},
        LayoutCase{"no_directory",
                   [] {
                       // With no directory and no calls the download still ends done, with no rows
                       // and an empty data file.
                       return withCalls({}, {0, 0, 0, 0});
                   },
                   kRecordDone,
                   {}},
        LayoutCase{"first_directory_starts_with_ffff",
                   [] {
                       return withCalls(threeCalls(), {3, 4, 0, 0});
                   },
                   kRecordDone, threeCalls()},
        LayoutCase{"call_without_voice_first",
                   [] {
                       // The call without voice comes first, so its place is (0, 0) and the voiced
                       // call also starts at 0.
                       return withCalls({onlyCall(1)[0], onlyCall(0)[0]});
                   },
                   kRecordDone,
                   {onlyCall(1)[0], onlyCall(0)[0]}},
        LayoutCase{"used_ffff_counts_as_4094",
                   [] {
                       // Only the third call, whose used count of 0xFFFF makes it store 4,094
                       // bytes.
                       return withCalls(onlyCall(2), {0, 5, 0, 0});
                   },
                   kRecordDone, onlyCall(2)},
        LayoutCase{"header_block_0x1000",
                   [] { return directoryListing(0x1000); },
                   kRecordFailed,
                   {},
                   0x000000},
        LayoutCase{
            "voice_block_0x1000", [] { return voiceListing(0x1000); }, kRecordFailed, {}, 0x000000},
        LayoutCase{"header_block_0x4080",
                   [] { return directoryListing(0x4080); },
                   kRecordFailed,
                   {},
                   0x080000}),
    [](const auto& i) { return std::string(i.param.name); });

// Each listed block number is past what a 24-bit read address can carry: 0x1001 would wrap to
// 0x001000, and 0x4080 to 0x080000.
TEST(RecordDownload, BlockNumbersBeyondTheFrameAreNeverAskedFor) {
    // 0x1000 * 4,096 is 0x1000000: in 24 bits it would read block 0 and its echo would match.
    for (std::uint32_t k : {0x1000u, 0x1001u, 0x4080u}) {
        // The bad entry is the first directory's second one, so the first call is still downloaded
        // in full before the download stops.
        RecordSim sim(directoryListing(k));
        // The download fails instead of reading a wrapped address.
        EXPECT_EQ(sim.run(), kRecordFailed);
        // Tags, directories, the first call (header and two voice blocks), then nothing.
        EXPECT_EQ(sim.reads().size(), 2u + 2u + 3u) << k;
    }
}

TEST(RecordDownload, DirectoryTagsPastTheFrameEndTheDownload) {
    // Base 0xFF9000: the tags of slots 3 to 6 lie up to 0xFFFFFF, slot 7's past it.
    std::vector<radiosim::CallRecord> calls = onlyCall(0);
    Scenario sc;
    // Slot 6's tag is 0xFF9000 + 6 * 0x1000 + 0xFFF = 0xFFFFFF, the last address a read frame can
    // carry. Slot 7's tag would be 0x1000FFF.
    sc.recordArea(0xFF9000, calls, RecordAreaLayout{3, 0, 2047, 0x100}).strict();
    RecordSim sim(sc);
    putPreviousDownload(sim);
    EXPECT_EQ(sim.run(), kRecordFailed);
    EXPECT_EQ(sim.messageKeys(), std::vector<std::string>{"IDS_ERR_READ"});
    const auto reads = sim.reads();
    // Four reads, the tags of slots 3 to 6, and then the download stops without asking for slot 7.
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads.back(), std::make_pair(0xFFFFFFu, 1u));
    expectPreviousKept(sim);
    EXPECT_FALSE(sim.radio.link.isOpen());
}

// --- failures -----------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void(RecordSim&)> arrange;
    std::string message;  // the key of the one message, "" none
    // The file the message names and its reason ("" none): "<data>" and "<store>" the data
    // file and the store file.
    std::string file;
    std::string reason;
    // The state the run must end in.
    int state;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The fault is added to the simulated radio's engine when arrange runs, before the download
// starts.
std::function<void(RecordSim&)> radioFault(Fault f) {
    return [f](RecordSim& sim) { sim.radio.link.engine().addFault(f); };
}

// Makes one step of the data file's handling fail as the disk would.
std::function<void(RecordSim&)> fileFault(FileStep step, int error) {
    // Installs a hook that returns the given errno for the chosen step and 0 for every other step.
    // For example, fileFault(FileStep::Write, ENOSPC) makes only writes fail, reported as "No
    // space left on device".
    return [step, error](RecordSim&) {
        setFileFaultHookForTesting([step, error](FileStep s) { return s == step ? error : 0; });
    };
}

class RecordFailures : public testing::TestWithParam<FailureCase> {
  protected:
    // Clears the hook even when an ASSERT ends the case early, so no later test inherits a failing
    // disk.
    void TearDown() override { setFileFaultHookForTesting({}); }
};

TEST_P(RecordFailures, EndWithTheStepsMessageAndKeepThePreviousDownload) {
    const FailureCase& c = GetParam();
    // Acknowledge digit 1 here, so Ack frames exist. The fifth Ack, the one
    // read_acknowledge_unanswered drops, follows Info 4, Info 9, the two tag reads and the first
    // directory read.
    RecordSim sim(withCalls(threeCalls(), {3, 4, 2, 0}, 1));
    putPreviousDownload(sim);
    c.arrange(sim);
    EXPECT_EQ(sim.run(), c.state);
    // Cleared right after the run, so the file checks below read through an unfaulted disk.
    setFileFaultHookForTesting({});
    const std::vector<std::string> want =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
    EXPECT_EQ(sim.messageKeys(), want);
    if (!sim.messages.empty()) {
        // Replaces the "<data>" and "<store>" placeholders with the real paths of this run.
        const std::string file = c.file == "<data>"    ? sim.dataFile
                                 : c.file == "<store>" ? (sim.dir / "data.db").string()
                                                       : c.file;
        EXPECT_EQ(sim.messages[0].file, file);
        EXPECT_EQ(sim.messages[0].reason, c.reason);
    }
    EXPECT_FALSE(sim.radio.link.isOpen());
    expectPreviousKept(sim);
    // The note naming the new file must not survive a failed download.
    EXPECT_FALSE(sim.store.note);
}

// Read fault numbers count read frames. 1 is the first tag read, 3 the first directory read, 5 the
// first call's header, and 6 and 7 its two voice blocks.
INSTANTIATE_TEST_SUITE_P(Steps, RecordFailures,
                         testing::Values(FailureCase{"port_does_not_open",
                                                     [](RecordSim& s) { s.linkAvailable = false; },
                                                     "IDS_ERR_PORTCONN", "", "", kRecordFailed},
                                         FailureCase{"search_unanswered",
                                                     radioFault(fault(FrameKind::Search, 1,
                                                                      FaultType::NoReply, -1, 0)),
                                                     "IDS_ERR_CONNECT", "", "", kRecordFailed},
                                         FailureCase{"sysinfo_nak",
                                                     radioFault(fault(FrameKind::SysInfo, 1,
                                                                      FaultType::Nak)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"radio_info_unanswered",
                                                     radioFault(fault(FrameKind::InfoQuery, 1,
                                                                      FaultType::NoReply)),
                                                     "", "", "", kRecordInfoFailed},
                                         FailureCase{"record_area_too_short",
                                                     radioFault(fault(FrameKind::InfoQuery, 2,
                                                                      FaultType::ShortPayload, 2)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"record_area_wrong_letter",
                                                     radioFault(fault(FrameKind::InfoQuery, 2,
                                                                      FaultType::WrongFirstByte)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"family_word_nak",
                                                     radioFault(fault(FrameKind::FamilyWord, 1,
                                                                      FaultType::Nak)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"handshake_end_nak",
                                                     radioFault(fault(FrameKind::HandshakeStep6, 1,
                                                                      FaultType::Nak)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"tag_read_unanswered",
                                                     radioFault(fault(FrameKind::Read, 1,
                                                                      FaultType::NoReply)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"directory_read_short",
                                                     radioFault(fault(FrameKind::Read, 3,
                                                                      FaultType::ShortReply)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"header_read_wrong_echo",
                                                     radioFault(fault(FrameKind::Read, 5,
                                                                      FaultType::WrongAddressEcho)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{
                                             "voice_read_nak",
                                             radioFault(fault(FrameKind::Read, 6, FaultType::Nak)),
                                             "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"voice_read_late",
                                                     radioFault(fault(FrameKind::Read, 7,
                                                                      FaultType::LateReply, 2100)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"read_acknowledge_unanswered",
                                                     radioFault(fault(FrameKind::Ack, 5,
                                                                      FaultType::NoReply)),
                                                     "IDS_ERR_READ", "", "", kRecordFailed},
                                         FailureCase{"store_does_not_open",
                                                     [](RecordSim& s) { s.store.failOpen = true; },
                                                     "IDS_INIT_DATABASE_FAILED", "<store>",
                                                     "open: unable to open database file",
                                                     kRecordFailed},
                                         FailureCase{"store_transaction_refused",
                                                     [](RecordSim& s) { s.store.failBegin = true; },
                                                     "IDS_STORE_WRITE_FAILED", "<store>",
                                                     "disk I/O error", kRecordFailed},
                                         FailureCase{"store_held_by_another_program",
                                                     [](RecordSim& s) {
                                                         // Refusing the transaction while the store is busy
                                                         // gives the busy message instead of the write-failed
                                                         // one, with the lock reason.
                                                         s.store.failBegin = true;
                                                         s.store.busy = true;
                                                     },
                                                     "IDS_STORE_BUSY", "<store>",
                                                     "begin: database is locked", kRecordFailed},
                                         FailureCase{
                                             "store_insert_fails",
                                             [](RecordSim& s) { s.store.failInsertAt = 1; },
                                             "IDS_STORE_WRITE_FAILED", "<store>",
                                             "disk I/O error", kRecordFailed},
                                         FailureCase{
                                             "store_commit_fails",
                                             [](RecordSim& s) { s.store.failCommit = true; },
                                             "IDS_STORE_WRITE_FAILED", "<store>",
                                             "disk I/O error", kRecordFailed},
                                         FailureCase{"data_file_cannot_be_created",
                                                     [](RecordSim& s) {
                                                         // A directory standing at the pending path makes
                                                         // creating the new data file fail with "Is a
                                                         // directory".
                                                         std::filesystem::create_directory(
                                                             RecordDataFile::PendingPath(
                                                                 s.dataFile));
                                                     },
                                                     kMsgDataFileFailed, "<data>",
                                                     "open: Is a directory", kRecordFailed},
                                         FailureCase{"data_file_write_fails",
                                                     fileFault(FileStep::Write, ENOSPC),
                                                     kMsgDataFileFailed, "<data>",
                                                     "write: No space left on device",
                                                     kRecordFailed},
                                         FailureCase{"data_file_flush_fails",
                                                     fileFault(FileStep::Sync, EIO),
                                                     kMsgDataFileFailed, "<data>",
                                                     "sync: Input/output error", kRecordFailed},
                                         // After the commit: the earlier rows come back and the new
                                         // file goes.
                                         FailureCase{"rename_fails",
                                                     fileFault(FileStep::Rename, EACCES),
                                                     kMsgDataFileFailed, "<data>",
                                                     "rename: Permission denied", kRecordFailed}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RecordDownload, AFailedDownloadAfterTheHandshakeKeepsThePreviousRowsAndFile) {
    // The store's transaction is undone: nothing of the calls read so far stays.
    RecordSim sim(withCalls(threeCalls()));
    putPreviousDownload(sim);
    // The ninth read is the third call's header at 0xA0D000, so the first two calls had already
    // been inserted when the download failed.
    sim.radio.link.engine().addFault(fault(FrameKind::Read, 9, FaultType::NoReply));
    EXPECT_EQ(sim.run(), kRecordFailed);
    EXPECT_EQ(sim.store.inserts, 2);
    // The one rollback takes back both inserts, so the earlier row is the only one left.
    EXPECT_EQ(sim.store.rollbacks, 1);
    expectPreviousKept(sim);
}

// --- cancel -------------------------------------------------------------------------------

TEST(RecordDownload, CancelStopsBeforeTheNextFrameAndKeepsThePreviousDownload) {
    RecordSim sim(withCalls(threeCalls()));
    putPreviousDownload(sim);
    std::size_t framesAtCancel = 0;
    // `n` counts frames written so far. Without acknowledges, 16 is PSEARCH through Step06 (8),
    // two tag reads, two directory reads, the first call's header and two voice reads (15), and
    // then 0xA0C000.
    sim.radio.onWrite = [&](std::size_t n) {
        if (n == 16 && sim.download) {  // the second call's header frame
            framesAtCancel = n;
            sim.download->cancel();
        }
    };
    EXPECT_EQ(sim.run(), kRecordFailed);
    EXPECT_TRUE(sim.messages.empty());
    EXPECT_EQ(framesAtCancel, 16u);
    // The frame under way when cancel came still finishes, and no 17th frame follows.
    EXPECT_EQ(sim.transcript().size(), 16u);  // the frame under way ended, no other followed
    EXPECT_FALSE(sim.radio.link.isOpen());
    expectPreviousKept(sim);
}

TEST(RecordDownload, CancelReleasesAWorkerWaitingForItsMessage) {
    RecordSim sim(withCalls(threeCalls()));
    sim.radio.link.engine().addFault(fault(FrameKind::SysInfo, 1, FaultType::Nak));
    RecordDownloadSetup setup = sim.setup();
    std::atomic<int> posted{0};
    // This postMessage never calls MessageShown, so the worker stays waiting for its message to be
    // shown.
    setup.postMessage = [&](const RecordMessage&) { ++posted; };  // never answered
    RecordDownload d(std::move(setup), sim.status);
    d.start();
    while (posted.load() == 0) std::this_thread::yield();
    EXPECT_TRUE(d.running());
    // While the message is unanswered, the state stays at starting and is not yet failed.
    EXPECT_EQ(sim.status.state.load(), kRecordStarting);  // the state waits for the message
    // Cancel must release the waiting worker, or join would never return.
    d.cancel();
    d.join();
    EXPECT_FALSE(d.running());
    EXPECT_EQ(sim.status.state.load(), kRecordFailed);
}

TEST(RecordDownload, MessageIsShownBeforeTheStateIsSet) {
    RecordSim sim(withCalls(threeCalls()));
    // The second read is the second tag read. With no reply, the read error is posted while the
    // download is still reading.
    sim.radio.link.engine().addFault(fault(FrameKind::Read, 2, FaultType::NoReply));
    RecordDownloadSetup setup = sim.setup();
    std::vector<int> stateWhenShown;
    RecordDownload* self = nullptr;
    // Records the state seen when the message comes, then calls MessageShown to let the worker go
    // on and set the final state.
    setup.postMessage = [&](const RecordMessage&) {
        stateWhenShown.push_back(sim.status.state.load());
        self->MessageShown();
    };
    RecordDownload d(std::move(setup), sim.status);
    // `self` is set only after `d` exists; the lambda reads it only when the worker posts, which
    // cannot happen before start().
    self = &d;
    d.start();
    d.join();
    // Exactly one message, shown while the state was still reading, so the failed state comes
    // after the user saw why.
    EXPECT_EQ(stateWhenShown, std::vector<int>{kRecordReading});
    EXPECT_EQ(sim.status.state.load(), kRecordFailed);
}

TEST(RecordMessageText, PutsTheArgumentInPlace) {
    // "%s" takes the argument and "%%" becomes a single "%".
    EXPECT_EQ(FormatRecordMessage("Cannot write %s (100%%)", "/x/Data.dat"),
              "Cannot write /x/Data.dat (100%)");
    // A text without "%s" comes back unchanged and the argument is dropped.
    EXPECT_EQ(FormatRecordMessage("no marks", "a"), "no marks");
    // Other marks and a trailing lone "%" stay as written.
    EXPECT_EQ(FormatRecordMessage("%d %", "a"), "%d %");
}

TEST(RecordMessageText, NamesTheFileAndTheReasonEachInTheLanguagesEncoding) {
    // A path in the system's encoding (UTF-8) inside a GBK language text.
    const std::string gbkText = "\xCE\xDE\xB7\xA8 %s";  // "cannot" %s
    // The path is in UTF-8 and is converted to the language text's encoding: "/home/" and
    // "/Data.dat" pass through, while its other bytes change. The reason goes on a line of its
    // own.
    const RecordMessage m{"K", "/home/\xE5\xBD\x95\xE9\x9F\xB3/Data.dat", "open: x"};
    EXPECT_EQ(RecordMessageText(gbkText, m),
              "\xCE\xDE\xB7\xA8 /home/\xC2\xBC\xD2\xF4/Data.dat\nopen: x");
    // Without "%s" the file goes on a line of its own; empty parts leave no empty lines.
    EXPECT_EQ(RecordMessageText("Cannot load:", {"K", "/a/b", "read: y"}),
              "Cannot load:\n/a/b\nread: y");
    // Empty file and reason parts add nothing, not even a newline.
    EXPECT_EQ(RecordMessageText("Cannot load:", {"K", "", ""}), "Cannot load:");
    // With an empty text the file and the reason still appear, each on its own line.
    EXPECT_EQ(RecordMessageText("", {"K", "/a/b", "z"}), "/a/b\nz");
}

}  // namespace
}  // namespace cw
