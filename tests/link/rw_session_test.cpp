// The read/write session against the in-process simulated radio: round trips, every failing
// step, the password flow, cancel and the mapping rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/rw_session_harness.h"

namespace {

using namespace cw;
using cw::radiosim::Fault;
using cw::radiosim::FaultType;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;
using cw::radiosim::SectorLayout;
using cw::test::driveSession;
using cw::test::SimRadio;

// Runs whole read and write sessions of RWSession against SimRadio, a simulated radio built from a
// Scenario that sets its sector layout, faults, passwords, local contacts and strictness. Most
// tests go through runSession. It builds the session parameters from the document, attaches a
// capacity sink and a message recorder, drives the session while answering password prompts from a
// list, and then tries applyTo on the document. The checks look at the final status, the
// document's digest or bytes, the radio's flash, and the frames the simulated link saw. A few
// tests call the pure helpers directly: area sizes, the capacity clamp, block tags, message text
// and the staging record.
std::vector<std::uint8_t> blockOf(const ConfigImage& image, std::uint32_t b) {
    auto s = image.block(b);
    return {s.begin(), s.end()};
}

// Copies n bytes from image address at; the caller keeps at + n inside the image.
std::vector<std::uint8_t> bytesAt(const ConfigImage& image, std::uint32_t at, std::size_t n) {
    return {image.at(at), image.at(at) + n};
}

// The block as a session sends it: the image's bytes with the block's tag in its last byte.
std::vector<std::uint8_t> taggedBlock(const ConfigImage& image, std::uint32_t b) {
    auto bytes = blockOf(image, b);
    // The block's last byte is replaced by its tag from BlockTagTable, so the result matches what
    // reaches flash whatever the image held there.
    bytes.back() = BlockTagTable[b];
    return bytes;
}

struct SessionRun {
    cw::test::SessionOutcome outcome;
    // What applyTo returned: whether the session's image reached the document.
    bool applied = false;
};

// Runs one session from `document` against `radio` and applies its image when it ended well.
SessionRun runSession(SimRadio& radio, ConfigImage& document, bool write, bool calibration = false,
                      bool localContacts = false, std::vector<std::string> passwords = {},
                      std::atomic<int>* capacity = nullptr,
                      std::vector<WorkerMessage>* shown = nullptr) {
    // Starts from the setup the simulated radio supplies for this direction, then adds the test's
    // choices.
    RWSessionSetup setup = radio.setup(write);
    setup.writeCalibration = calibration;
    setup.includeLocalContacts = localContacts;
    auto param = MakeSessionParam(document, std::move(setup));
    // A shared fallback, so capacityOut is never null when the caller does not want the capacity.
    static std::atomic<int> scratchCapacity{0};
    param->capacityOut = capacity ? capacity : &scratchCapacity;
    std::vector<WorkerMessage> ignored;
    // Worker messages go to the caller's list when one is given, otherwise to a local list that is
    // thrown away.
    param = cw::test::withMessageRecorder(std::move(param), shown ? *shown : ignored);
    RWSession session(std::move(param));
    SessionRun run;
    // Password prompts are answered from passwords in order; when the list runs out, the prompt
    // counts as cancelled.
    run.outcome = driveSession(session, std::move(passwords));
    // applyTo is tried whatever the status, so every test also checks that a failed session
    // applies nothing.
    run.applied = session.applyTo(document);
    return run;
}

// ---------------------------------------------------------------------------------------
// Sizes and texts

TEST(LocalContactArea, SizeFollowsThePackingOf44PerBlock) {
    struct Case {
        std::int64_t count;
        int capacity;
        std::uint32_t bytes;
    };
    const Case cases[] = {
        {0, 10000, 16},    {1, 10000, 108},
        {43, 10000, 3972}, {44, 10000, 4096},
        {45, 10000, 4188}, {88, 10000, 8192},
        {89, 10000, 8284}, {5000, 1000, 93056},
        {-3, 1000, 16},    {500000, 500000, 46545424},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalContactAreaSize(c.count, c.capacity), c.bytes) << c.count;
    // The largest area still ends inside the image.
    EXPECT_LE(kLocalContactAreaAt + LocalContactAreaSize(kLocalContactMax, kLocalContactMax),
              IMAGE_SIZE);
}

// Clamps a reported capacity into 1000 to 500000; the radio's 24-bit maximum 0xFFFFFF ends at the
// upper bound too.
TEST(LocalContactArea, RadioCapacityIsKeptBetween1000And500000) {
    EXPECT_EQ(ClampLocalContactCapacity(200), 1000);
    EXPECT_EQ(ClampLocalContactCapacity(1000), 1000);
    EXPECT_EQ(ClampLocalContactCapacity(123456), 123456);
    EXPECT_EQ(ClampLocalContactCapacity(600000), 500000);
    EXPECT_EQ(ClampLocalContactCapacity(0xFFFFFF), 500000);
}

// A read finds each block by the tag in its sector's last byte, so two transferred blocks with one
// tag could not be told apart; there are 52 transferred blocks.
TEST(BlockTags, EveryTransferredBlockHasItsOwnTag) {
    std::vector<int> seen;
    for (std::uint32_t b = kFirstTransferBlock; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b)) continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), BlockTagTable[b]), 0) << "block " << b;
        seen.push_back(BlockTagTable[b]);
    }
    EXPECT_EQ(seen.size(), 52u);
}

// Only %d and %% are expanded. A %d without a number becomes empty, and every other conversion
// stays as literal text, so a message text cannot read past the numbers it was given.
TEST(WorkerMessageText, NumbersFillTheMarksInOrderAndNothingElse) {
    EXPECT_EQ(FormatWorkerMessage("%d of %d", {20000, 10000}), "20000 of 10000");
    EXPECT_EQ(FormatWorkerMessage("100%% %d", {7}), "100% 7");
    // Marks the numbers do not cover, and other conversions, cannot read anything.
    EXPECT_EQ(FormatWorkerMessage("%d %d %d", {1}), "1  ");
    EXPECT_EQ(FormatWorkerMessage("%s %n %x %", {5}), "%s %n %x %");
}

TEST(SessionStatus, FinalStatusesNameTheirMessage) {
    EXPECT_EQ(RWStatusMessageKey(kRWPortFailed), "IDS_ERR_PORTCONN");
    EXPECT_EQ(RWStatusMessageKey(kRWNoAnswer), "IDS_ERR_CONNECT");
    EXPECT_EQ(RWStatusMessageKey(kRWModeRefused), "IDS_ERR_EnterMode");
    EXPECT_EQ(RWStatusMessageKey(kRWReadFailed), "IDS_ERR_READ");
    EXPECT_EQ(RWStatusMessageKey(kRWWriteFailed), "IDS_ERR_WRITE");
    EXPECT_EQ(RWStatusMessageKey(kRWReadDone), "");
}

// MakeSessionParam copies the setup into the record and reads the contact count from the image,
// even when that count exceeds any capacity. It stages the image's blocks up to kBlocksEnd, but
// not the count, and leaves the image itself untouched.
TEST(SessionStart, RecordCopiesTheChoicesAndLeavesTheImageAlone) {
    ConfigImage image = cw::test::patternImage(3);
    setU32le(image.at(kLocalContactCountAt), 700000);  // above any radio's capacity
    const std::size_t before = cw::test::imageDigest(image);
    RWSessionSetup setup;
    setup.write = true;
    setup.writeCalibration = true;
    setup.settingFile = "/x/Data/setting.txt";
    auto p = MakeSessionParam(image, setup);
    EXPECT_EQ(p->bWrite, 1);
    EXPECT_EQ(p->bWriteCalibration, 1);
    EXPECT_EQ(p->bIncludeLocalContacts, 0);
    EXPECT_EQ(p->sPath, "/x/Data/setting.txt");
    EXPECT_EQ(p->nContactCount, 700000);
    EXPECT_EQ(p->nStatus.load(), kRWRunning);
    EXPECT_TRUE(p->staging.matches(image));
    EXPECT_EQ(p->staging.size(), StagingImage::kBlocksEnd);  // the count is not staged
    EXPECT_EQ(cw::test::imageDigest(image), before);
}

// Without memory for the staging copy no session can start, in either direction, whatever
// the copy would hold; the image is not touched.
TEST(SessionStart, NoMemoryForTheStagingCopyGivesNoRecord) {
    // A fixed pattern image, so the digest taken before can show the image was never touched.
    ConfigImage image = cw::test::patternImage(3);
    setU32le(image.at(kLocalContactCountAt), 2000);
    const std::size_t before = cw::test::imageDigest(image);
    for (bool write : {false, true}) {
        for (bool localContacts : {false, true}) {
            RWSessionSetup setup;
            setup.write = write;
            setup.includeLocalContacts = localContacts;
            int asked = 0;
            // A hook that returns true makes the room check fail; asked counts that it is
            // consulted exactly once per attempt.
            setImageRoomHookForTesting([&] {
                ++asked;
                return true;
            });
            EXPECT_EQ(MakeSessionParam(image, setup), nullptr) << write << localContacts;
            // An empty hook restores the normal check, and the same setup must then succeed.
            setImageRoomHookForTesting({});
            EXPECT_EQ(asked, 1) << write << localContacts;
            EXPECT_NE(MakeSessionParam(image, setup), nullptr) << write << localContacts;
        }
    }
    EXPECT_EQ(cw::test::imageDigest(image), before);
}

// ---------------------------------------------------------------------------------------
// Round trips: write an image, read it back into another document

struct RoundTripCase {
    const char* name;
    bool calibration;
    std::uint32_t contacts;  // 0: the local contact list is left out
    std::uint32_t base;      // the radio's local contact area
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Writes a source image to a radio whose sectors are shuffled with seed 7, then reads it back into
// a different document. Since blocks sit in scattered sectors, both directions must find each
// block by its tag rather than its position. The check covers which blocks move, the version and
// identity frames, and the local contact area, including one that crosses the 24-bit address
// limit.
TEST_P(RoundTrip, BlocksComeBackByTheirTags) {
    const RoundTripCase& c = GetParam();
    Scenario scenario;
    scenario.layout(SectorLayout::Shuffled, 7).localContacts(c.base, 10000, 5);
    SimRadio radio(scenario);

    // Built twice, so sourceBefore stays as the source was even after the write session applies
    // its tags and count repairs to source.
    const auto makeSource = [&] {
        ConfigImage image = cw::test::patternImage(1);
        if (c.contacts) cw::test::putLocalContacts(image, c.contacts, 9);
        return image;
    };
    ConfigImage source = makeSource();
    const ConfigImage sourceBefore = makeSource();

    SessionRun w = runSession(radio, source, true, c.calibration, c.contacts != 0);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    ASSERT_TRUE(w.applied);
    EXPECT_EQ(w.outcome.progress.back(), 100);
    // Progress never steps back and ends at 100.
    EXPECT_TRUE(std::is_sorted(w.outcome.progress.begin(), w.outcome.progress.end()));
    EXPECT_FALSE(radio.link.isOpen());

    // The sectors the radio kept each block in now hold the block, tag included.
    const auto flash = radio.flash();
    // Starts at block 2, the calibration block, which only holds the source when calibration was
    // chosen.
    for (std::uint32_t b = 2; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b)) continue;
        const std::uint32_t sector = scenario.sectorOf(static_cast<int>(b));
        // Every transferred block has a home sector in the scenario; 0 would mean the scenario
        // placed it nowhere.
        ASSERT_NE(sector, 0u) << b;
        EXPECT_EQ(flash.tag(sector), BlockTagTable[b]) << "block " << b;
        // The sector's byte offset is computed in 64 bits.
        const auto kept = flash.read(std::uint64_t{sector} * kBlockSize, kBlockSize);
        if (b == kCalibrationBlock && !c.calibration)
            EXPECT_EQ(kept, scenario.blockBytes(2)) << "calibration sent without being chosen";
        else
            EXPECT_EQ(kept, taggedBlock(sourceBefore, b)) << "block " << b;
    }

    // Read into a document that holds something else.
    ConfigImage fresh = cw::test::patternImage(2);
    const ConfigImage freshBefore = cw::test::patternImage(2);
    SessionRun r = runSession(radio, fresh, false, false, c.contacts != 0);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    ASSERT_TRUE(r.applied);

    // Starts at block 3; block 2 depends on the calibration choice and is checked just below.
    for (std::uint32_t b = 3; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b)) continue;
        EXPECT_EQ(blockOf(fresh, b), taggedBlock(sourceBefore, b)) << "block " << b;
    }
    if (c.calibration)
        EXPECT_EQ(blockOf(fresh, 2), taggedBlock(sourceBefore, 2));
    else
        EXPECT_EQ(blockOf(fresh, 2), scenario.blockBytes(2));
    // Blocks 13 and 36 are left out of the transfer, so the fresh document keeps its own bytes
    // there.
    EXPECT_EQ(blockOf(fresh, 13), blockOf(freshBefore, 13));
    EXPECT_EQ(blockOf(fresh, 36), blockOf(freshBefore, 36));
    // Versions and identity come from their own frames.
    EXPECT_EQ(std::memcmp(fresh.at(0x10), "SIMVER-010", 10), 0);
    EXPECT_EQ(std::memcmp(fresh.at(kEmbeddedInfoAt), "SIM-MODEL", 9), 0);

    // Uses the same capacity of 10000 the scenario was given, so the size matches what the session
    // moved.
    const std::uint32_t area = LocalContactAreaSize(c.contacts, 10000);
    if (c.contacts) {
        EXPECT_EQ(bytesAt(fresh, kLocalContactAreaAt, area),
                  bytesAt(sourceBefore, kLocalContactAreaAt, area));
        // Past the area the document keeps what it had.
        EXPECT_EQ(bytesAt(fresh, kLocalContactAreaAt + area, 4096),
                  bytesAt(freshBefore, kLocalContactAreaAt + area, 4096));
    } else {
        // With contacts left out, the first 8192 bytes of the area stay as the fresh document had
        // them.
        EXPECT_EQ(bytesAt(fresh, kLocalContactAreaAt, 8192),
                  bytesAt(freshBefore, kLocalContactAreaAt, 8192));
    }

    // Only the case with base 0x00FFF800 and 200 contacts reaches this branch. Its area is 4 ×
    // 4096 + 24 × 92 = 18592 bytes, and only 2048 of them lie below 0x1000000. Every frame inside
    // the area must use the long form exactly when its address is above 0xFFFFFF, and both forms
    // must occur.
    if (c.contacts && c.base < 0x1000000 && c.base + area > 0x1000000) {
        // Chunks below 0x1000000 use the 24-bit frames, those from it on the 32-bit ones.
        std::vector<std::pair<FrameKind, std::uint32_t>> contactFrames;
        for (const auto& e : radio.link.transcript())
            if (e.address >= c.base && e.address < c.base + area)
                contactFrames.emplace_back(e.kind, e.address);
        for (const auto& [kind, address] : contactFrames) {
            const bool high = address > 0xFFFFFF;
            const bool isLong = kind == FrameKind::ReadLong || kind == FrameKind::WriteLong;
            EXPECT_EQ(isLong, high) << std::hex << address;
        }
        EXPECT_GT(radio.count(FrameKind::ReadLong), 0);
        EXPECT_GT(radio.count(FrameKind::WriteLong), 0);
    }
}

// Cases are named by their name field, so each shows up as its own test.
INSTANTIATE_TEST_SUITE_P(Session, RoundTrip,
                         ::testing::Values(RoundTripCase{"blocks", false, 0, 0x00800000},
                                           RoundTripCase{"calibration", true, 0, 0x00800000},
                                           RoundTripCase{"contacts43", false, 43, 0x00800000},
                                           RoundTripCase{"contacts45", true, 45, 0x00800000},
                                           RoundTripCase{"contacts_base_crosses_24_bits", false,
                                                         200, 0x00FFF800}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Every failing step

struct FailureCase {
    const char* name;
    bool write;
    // Shapes the scenario for the case; null leaves the default radio, as in the port and capacity
    // cases.
    std::function<void(Scenario&)> radio;
    // The status the session must end with. A failure in a read step of a write session, such as
    // the password state or config range, ends with kRWReadFailed.
    int status;
    bool localContacts = false;
    // Contacts put into the document before the run; 0 leaves them out.
    std::uint32_t documentContacts = 0;
    bool radioUntouched = true;  // a write that fails before its first block
    std::vector<std::string> passwords = {};
    const char* message = nullptr;  // the worker's own message, when it shows one
};

// Lets googletest print a failure case by its name.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a Fault for the nth frame of a kind, with the given times, type and value; value defaults
// to -1.
Fault fault(FrameKind kind, int nth, int times, FaultType type, int value = -1) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.times = times;
    f.type = type;
    f.value = value;
    return f;
}

// The default radio's 64 sectors cost 64 one-byte reads before the first block.
constexpr int kTagReads = 64;

// One row per step a session can fail at, in read order and then in write order. Port cases have
// no radio hook; the test marks the link unavailable instead. Rows that leave out the trailing
// fields keep the defaults: no contacts, radio untouched, no passwords, no message.
const FailureCase kFailures[] = {
    {"read_port", false, nullptr, kRWPortFailed},
    {"read_search", false,
     [](Scenario& s) { s.fault(fault(FrameKind::Search, 1, 0, FaultType::NoReply)); }, kRWNoAnswer},
    {"read_password_state", false,
     [](Scenario& s) { s.fault(fault(FrameKind::PasswordState, 1, 0, FaultType::ShortReply)); },
     kRWReadFailed},
    {"read_password_frame",
     false,
     [](Scenario& s) {
         // The radio has a read password and the one queued answer is "1234", but the Password
         // frame gets no reply.
         s.readPassword("1234").fault(fault(FrameKind::Password, 1, 0, FaultType::NoReply));
     },
     kRWReadFailed,
     false,
     0,
     true,
     {"1234"}},
    {"read_sysinfo", false,
     [](Scenario& s) { s.fault(fault(FrameKind::SysInfo, 1, 0, FaultType::Nak)); }, kRWReadFailed},
    {"read_radio_information", false,
     [](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 1, 1, FaultType::NoReply)); },
     kRWReadFailed},
    {"read_version", false,
     [](Scenario& s) { s.fault(fault(FrameKind::VersionQuery, 2, 1, FaultType::OversizeLength)); },
     kRWReadFailed},
    {"read_identity", false,
     [](Scenario& s) { s.fault(fault(FrameKind::ReadIdentity, 1, 0, FaultType::ShortReply)); },
     kRWReadFailed},
    {"read_config_range", false,
     [](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 2, 1, FaultType::ShortPayload, 3)); },
     kRWReadFailed},
    {"read_contact_base", false,
     [](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 3, 1, FaultType::NoReply)); },
     kRWReadFailed},
    {"read_handshake", false,
     [](Scenario& s) { s.fault(fault(FrameKind::FamilyWord, 1, 0, FaultType::Nak)); },
     kRWModeRefused},
    {"read_handshake_step6", false,
     [](Scenario& s) { s.handshake(false, cw::radiosim::Bytes(8, 0)); }, kRWModeRefused},
    {"read_tag_scan", false,
     [](Scenario& s) { s.fault(fault(FrameKind::Read, 5, 0, FaultType::NoReply)); }, kRWReadFailed},
    {"read_block", false,
     [](Scenario& s) {
         // Skips past the 64 tag reads, so the ninth block read is the one that echoes a wrong
         // address.
         s.fault(fault(FrameKind::Read, kTagReads + 9, 0, FaultType::WrongAddressEcho));
     },
     kRWReadFailed},
    {"read_contact_header", false,
     [](Scenario& s) {
         // An area at 0x01000000 is read with long frames; the first long read is the area's
         // header.
         s.localContacts(0x01000000, 10000, 100)
             .fault(fault(FrameKind::ReadLong, 1, 0, FaultType::NoReply));
     },
     kRWReadFailed, true},
    {"read_contact_chunk", false,
     [](Scenario& s) {
         // The third long read is a chunk after the header, and its reply comes up short.
         s.localContacts(0x01000000, 10000, 100)
             .fault(fault(FrameKind::ReadLong, 3, 0, FaultType::ShortReply));
     },
     kRWReadFailed, true},

    {"write_port", true, nullptr, kRWPortFailed},
    {"write_password_state", true,
     [](Scenario& s) { s.fault(fault(FrameKind::PasswordState, 1, 0, FaultType::WrongFirstByte)); },
     kRWReadFailed},
    {"write_config_range", true,
     [](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 2, 1, FaultType::NoReply)); },
     kRWReadFailed},
    {"write_contact_base", true,
     [](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 3, 1, FaultType::ShortPayload, 2)); },
     kRWWriteFailed},
    {"write_handshake", true, [](Scenario& s) { s.handshake(false, cw::radiosim::Bytes(8, 0)); },
     kRWModeRefused},
    {"write_tag_scan", true,
     [](Scenario& s) { s.fault(fault(FrameKind::Read, 30, 0, FaultType::NoReply)); },
     kRWReadFailed},
    {"write_block_without_sector", true, [](Scenario& s) { s.removeBlock(9).noFreeSector(); },
     kRWWriteFailed, false, 0, true},
    {"write_contacts_over_capacity",
     true,
     nullptr,
     kRWWriteFailed,
     true,
     20000,
     true,
     {},
     "IDS_ERR_LContactCapacity"},
    {"write_claim_refused", true,
     [](Scenario& s) { s.removeBlock(9).fault(fault(FrameKind::Write, 1, 1, FaultType::Nak)); },
     kRWWriteFailed, false, 0, false},
    {"write_block_refused", true,
     [](Scenario& s) { s.fault(fault(FrameKind::Write, 10, 1, FaultType::Nak)); }, kRWWriteFailed,
     false, 0, false},
    {"write_block_unanswered", true,
     [](Scenario& s) { s.fault(fault(FrameKind::Write, 3, 0, FaultType::NoReply)); },
     kRWWriteFailed, false, 0, false},
    {"write_contact_chunk", true,
     [](Scenario& s) {
         // The radio has room but no contacts; the second long write is refused once, after the
         // radio has already been written.
         s.localContacts(0x01000000, 10000, 0)
             .fault(fault(FrameKind::WriteLong, 2, 1, FaultType::Nak));
     },
     kRWWriteFailed, true, 300, false},
};

class SessionFailure : public ::testing::TestWithParam<FailureCase> {};

// Whatever step fails, the test expects the same outcome. The session ends with its status and the
// document is left unchanged. The link ends up closed, and a write that failed before its first
// block wrote nothing to the radio. The session shows a message of its own only in the capacity
// case, and that message carries the document's count and the radio's capacity.
TEST_P(SessionFailure, EndsWithItsStatusLinkClosedDocumentKept) {
    const FailureCase& c = GetParam();
    Scenario scenario;
    if (c.radio) c.radio(scenario);
    SimRadio radio(scenario);
    // A port failure is produced by making the link unavailable, since the scenario cannot express
    // it.
    if (c.status == kRWPortFailed) radio.link.setAvailable(false);

    ConfigImage document = cw::test::patternImage(4);
    if (c.documentContacts) cw::test::putLocalContacts(document, c.documentContacts, 3);
    const std::size_t before = cw::test::imageDigest(document);

    std::atomic<int> capacity{0};
    std::vector<WorkerMessage> shown;
    SessionRun run = runSession(radio, document, c.write, false, c.localContacts, c.passwords,
                                &capacity, &shown);

    EXPECT_EQ(run.outcome.status, c.status);
    EXPECT_FALSE(run.applied);
    EXPECT_EQ(cw::test::imageDigest(document), before) << "the document changed";
    EXPECT_FALSE(radio.link.isOpen());
    if (c.write && c.radioUntouched) {
        EXPECT_EQ(radio.writeFrames(), 0) << "the radio was written";
    }
    if (c.message) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].key, c.message);
        // 20000 is the document's contact count; 10000 is the capacity the default radio reports.
        EXPECT_EQ(shown[0].numbers, (std::vector<long long>{20000, 10000}));
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Session, SessionFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Passwords

TEST(SessionPassword, RefusedTwiceThenAccepted) {
    // Refused twice ("1111" and "12345678"), then accepted ("1234"): each answer costs one prompt
    // and one Password frame, and the session still completes.
    Scenario scenario;
    scenario.readPassword("1234");
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(5);
    SessionRun run = runSession(radio, document, false, false, false, {"1111", "12345678", "1234"});
    EXPECT_EQ(run.outcome.status, kRWReadDone);
    EXPECT_EQ(run.outcome.prompts, 3);
    EXPECT_EQ(radio.count(FrameKind::Password), 3);
    EXPECT_TRUE(run.applied);
}

// The radio has only a write password, so the read asks for nothing. The write on the same radio
// asks once and succeeds with the one queued answer.
TEST(SessionPassword, OnlyTheSessionsDirectionIsAsked) {
    Scenario scenario;
    scenario.writePassword("9999");  // a read needs none
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(5);
    SessionRun read = runSession(radio, document, false);
    EXPECT_EQ(read.outcome.status, kRWReadDone);
    EXPECT_EQ(read.outcome.prompts, 0);
    SessionRun write = runSession(radio, document, true, false, false, {"9999"});
    EXPECT_EQ(write.outcome.status, kRWWriteDone);
    EXPECT_EQ(write.outcome.prompts, 1);
}

// With no answer queued, the prompt is cancelled. No Password frame goes out and SYSINFO is never
// sent, so the session stops right after the state query and leaves the document alone.
TEST(SessionPassword, CancelledPromptEndsTheSession) {
    Scenario scenario;
    scenario.readPassword("1234");
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(5);
    const std::size_t before = cw::test::imageDigest(document);
    SessionRun run = runSession(radio, document, false);
    EXPECT_EQ(run.outcome.status, kRWReadFailed);
    EXPECT_EQ(run.outcome.prompts, 1);
    EXPECT_EQ(radio.count(FrameKind::Password), 0);
    EXPECT_EQ(radio.count(FrameKind::SysInfo), 0);
    EXPECT_FALSE(radio.link.isOpen());
    EXPECT_EQ(cw::test::imageDigest(document), before);
}

// ---------------------------------------------------------------------------------------
// Cancel

TEST(SessionCancel, StopsAfterTheCurrentChunkAndANewSessionWorks) {
    // Cancels a read during its tenth block chunk. The frame that triggered the cancel must be the
    // last one sent, the status stays at kRWReading, and busy is cleared. The link is closed and
    // nothing is applied. A fresh session on the same radio must then read normally.
    SimRadio radio{Scenario{}};
    ConfigImage document = cw::test::patternImage(6);
    const std::size_t before = cw::test::imageDigest(document);

    RWSessionSetup setup = radio.setup(false);
    auto param = MakeSessionParam(document, std::move(setup));
    std::atomic<int> capacity{0};
    param->capacityOut = &capacity;
    // Kept before the parameters move into the session, so the callback can cancel and the test
    // can read the status afterwards; it stays valid as long as the session exists.
    WorkerThreadParam* p = param.get();
    std::atomic<std::size_t> cancelAt{0};
    std::atomic<std::size_t> lastFrame{0};
    // Cancel while the 10th block chunk is on its way.
    radio.onWrite = [&](std::size_t n) {
        lastFrame = n;
        // Counts 64 tag reads plus ten block reads; cancelAt being zero keeps the cancel to a
        // single request.
        if (radio.count(FrameKind::Read) == kTagReads + 10 && cancelAt == 0) {
            cancelAt = n;
            p->requestCancel();
        }
    };
    RWSession session(std::move(param));
    auto outcome = driveSession(session);
    EXPECT_EQ(outcome.status, kRWReading) << "a cancelled session leaves its status";
    EXPECT_NE(cancelAt.load(), 0u);
    EXPECT_EQ(lastFrame.load(), cancelAt.load()) << "frames went out after the cancel";
    EXPECT_EQ(p->bBusy.load(), 0);
    EXPECT_FALSE(radio.link.isOpen());
    EXPECT_FALSE(session.applyTo(document));
    EXPECT_EQ(cw::test::imageDigest(document), before);

    // Detached, so the follow-up session is not cancelled or traced.
    radio.onWrite = nullptr;
    SessionRun again = runSession(radio, document, false);
    EXPECT_EQ(again.outcome.status, kRWReadDone);
    EXPECT_TRUE(again.applied);
}

// ---------------------------------------------------------------------------------------
// Mapping rules

std::vector<std::uint32_t> erasedSectors(const Scenario& scenario) {
    std::vector<std::uint32_t> out;
    for (const auto& [s, content] : scenario.sectors())
        if (content.what == cw::radiosim::SectorContent::What::Erased) out.push_back(s);
    return out;
}

// Reads one whole sector from flash, with a 64-bit offset.
std::vector<std::uint8_t> sectorBytes(const cw::radiosim::Flash& flash, std::uint32_t s) {
    return flash.read(std::uint64_t{s} * kBlockSize, kBlockSize);
}

TEST(SessionMapping, DuplicateTagMapsToTheLowerSector) {
    Scenario scenario;  // in order: block b in sector 0x10 + (b - 2), less 13 and 36
    // Another sector also carries block 3's tag; the read must take the lower sector, which holds
    // the scenario's own block 3.
    scenario.duplicate(3, 0x4E);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(7);
    SessionRun r = runSession(radio, document, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(document, 3), scenario.blockBytes(3));
}

TEST(SessionMapping, WriteClaimsTheSecondErasedSectorNotTheFirst) {
    // Without block 55 no sector carries tag 0: erased sectors all read 0xFF, so only the
    // second one on counts as free.
    Scenario scenario;
    // Two blocks now need a sector, and with block 55 gone no sector carries tag 0.
    scenario.removeBlock(55).removeBlock(9);
    const auto erased = erasedSectors(scenario);
    ASSERT_GE(erased.size(), 3u);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(7);
    SessionRun w = runSession(radio, document, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    // The first erased sector is skipped, and the two missing blocks take the next two in order.
    EXPECT_EQ(flash.tag(erased[0]), 0xFF);
    EXPECT_EQ(sectorBytes(flash, erased[1]), taggedBlock(document, 9));
    EXPECT_EQ(sectorBytes(flash, erased[2]), taggedBlock(document, 55));
}

TEST(SessionMapping, Block55KeepsItsSectorAndAMissingBlockClaimsAFreeOne) {
    // Block 9 is missing. Block 55's sector reads 0 but is not free: block 9 claims the
    // second erased sector (a repeat of the first one's 0xFF), and block 55 stays at home.
    Scenario scenario;
    scenario.removeBlock(9);
    // Taken before the radio is built, so it names the sector block 55 occupied in the scenario.
    const std::uint32_t home55 = scenario.sectorOf(55);
    const auto erased = erasedSectors(scenario);
    ASSERT_GE(erased.size(), 2u);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(7);
    SessionRun w = runSession(radio, document, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    EXPECT_EQ(sectorBytes(flash, home55), taggedBlock(document, 55));
    EXPECT_EQ(sectorBytes(flash, erased[1]), taggedBlock(document, 9));
    EXPECT_EQ(flash.tag(erased[0]), 0xFF);
    // A default document, so the read-back result depends only on what the write put on the radio.
    ConfigImage fresh;
    SessionRun r = runSession(radio, fresh, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(fresh, 9), taggedBlock(document, 9));
    EXPECT_EQ(blockOf(fresh, 55), taggedBlock(document, 55));
}

TEST(SessionMapping, Block55AboveErasedSectorsAndAStaleCopyComesFromItsOwnSector) {
    // Below block 55's sector: two erased sectors (blocks 10 and 11 removed) and a stale copy
    // of tag 22 where block 12 was. Only a sector whose byte repeats a lower one is free.
    Scenario scenario;
    scenario.removeBlock(10).removeBlock(11).removeBlock(12).duplicate(3, 0x1A);
    const std::uint32_t home55 = scenario.sectorOf(55);
    // Block 55's home must lie above sector 0x1A, the stale copy, or the test would not probe that
    // ordering.
    ASSERT_GT(home55, 0x1Au);
    SimRadio radio(scenario);

    ConfigImage read = cw::test::patternImage(20);
    SessionRun r = runSession(radio, read, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(read, 55), scenario.blockBytes(55)) << "block 55 read from another sector";
    EXPECT_EQ(blockOf(read, 3), scenario.blockBytes(3));

    ConfigImage document = cw::test::patternImage(21);
    SessionRun w = runSession(radio, document, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    EXPECT_EQ(sectorBytes(flash, home55), taggedBlock(document, 55));
    // The three missing blocks took the second erased sector, the stale copy and an erased
    // sector above; the first erased sector stays as it was.
    EXPECT_EQ(flash.tag(0x18), 0xFF);
    EXPECT_EQ(sectorBytes(flash, 0x19), taggedBlock(document, 10));
    EXPECT_EQ(sectorBytes(flash, 0x1A), taggedBlock(document, 11));
    EXPECT_EQ(flash.tag(scenario.sectorOf(3)), BlockTagTable[3]);
}

TEST(SessionMapping, ReadWithoutASectorThatReadsZeroKeepsTheDocumentsBlock55) {
    Scenario scenario;
    scenario.removeBlock(55);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(22);
    // Tag 0 belongs to block 55, so with no sector that reads 0 the read keeps the document's
    // block but sets its last byte to 0.
    auto expected = blockOf(document, 55);
    expected.back() = 0;
    SessionRun r = runSession(radio, document, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(document, 55), expected);
}

// With block 9's sector gone, the read keeps the document's block 9 but gives it block 9's tag.
// Its neighbour, block 10, still comes from the radio.
TEST(SessionMapping, ReadWithoutASectorKeepsTheDocumentsBlockButItsTag) {
    Scenario scenario;
    scenario.removeBlock(9);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(8);
    auto expected = blockOf(document, 9);
    expected.back() = BlockTagTable[9];
    SessionRun r = runSession(radio, document, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(document, 9), expected);
    EXPECT_EQ(blockOf(document, 10), scenario.blockBytes(10));
}

TEST(SessionMapping, WriteWithoutCalibrationClaimsOnlyTheTagOfAMissingBlock2) {
    Scenario scenario;
    scenario.removeBlock(2).removeBlock(55);  // so that the claim lands in an erased sector
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(9);
    SessionRun w = runSession(radio, document, true, false);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    int holders = 0;
    // Scans every sector in the configured range and counts those that carry block 2's tag.
    for (std::uint32_t s = scenario.firstSector(); s <= scenario.lastSector(); ++s) {
        if (flash.tag(s) != BlockTagTable[2]) continue;
        ++holders;
        // Every byte but the tag must still read 0xFF, proving that only the one-byte claim was
        // written.
        auto kept = flash.read(std::uint64_t{s} * kBlockSize, kBlockSize - 1);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](auto v) { return v == 0xFF; }))
            << "calibration bytes were sent";
    }
    EXPECT_EQ(holders, 1);
    // Two claims of one byte (block 2, and block 55, for which no sector reads 0), then two
    // chunks for each of the 51 blocks from 3 on.
    EXPECT_EQ(radio.count(FrameKind::Write), 2 + 2 * 51);
}

// A write repairs counts outside their range before sending them. A channel count of 0 becomes 1
// and a zone count of 251 becomes 1, on the radio and, once the write ends well, in the document.
// The flash checks show block 3 starts with the channel count and block 6 with the zone count. The
// read half shows that 1500 coming from the radio is repaired to 1 as well.
TEST(SessionMapping, CountsOutOfRangeAreRepairedBeforeTheyMove) {
    SimRadio radio{Scenario{}};
    ConfigImage document = cw::test::patternImage(10);
    setU16le(document.at(kChannelCountAt), 0);
    *document.at(kZoneCountAt) = 251;
    SessionRun w = runSession(radio, document, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    EXPECT_EQ(flash.read(std::uint64_t{radio.scenario.sectorOf(3)} * kBlockSize, 2),
              (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(flash.at(std::uint64_t{radio.scenario.sectorOf(6)} * kBlockSize), 1);
    EXPECT_EQ(u16le(document.at(kChannelCountAt)), 1);
    EXPECT_EQ(*document.at(kZoneCountAt), 1);

    // A radio that holds a channel count of 1,500 gives the document 1.
    Scenario big;
    auto block3 = big.blockBytes(3);
    // DC 05 is 1500 in little-endian order.
    block3[0] = 0xDC;
    block3[1] = 0x05;
    big.blockContent(3, block3);
    SimRadio radio2(big);
    ConfigImage fresh;
    SessionRun r = runSession(radio2, fresh, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(u16le(fresh.at(kChannelCountAt)), 1);
}

TEST(SessionMapping, AWriteThatDoesNotEndWellLeavesTheDocumentAsItWas) {
    // Refused before anything is sent, refused half way, and cancelled: in none of them do
    // the block tags or the count repairs reach the document.
    struct Case {
        const char* name;
        std::function<void(Scenario&)> radio;
        int status;
    };
    const Case cases[] = {
        {"no_sector", [](Scenario& s) { s.removeBlock(9).noFreeSector(); }, kRWWriteFailed},
        {"nak", [](Scenario& s) { s.fault(fault(FrameKind::Write, 5, 1, FaultType::Nak)); },
         kRWWriteFailed},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        c.radio(scenario);
        SimRadio radio(scenario);
        ConfigImage document = cw::test::patternImage(10);
        setU16le(document.at(kChannelCountAt), 2000);
        const std::size_t before = cw::test::imageDigest(document);
        SessionRun w = runSession(radio, document, true);
        EXPECT_EQ(w.outcome.status, c.status) << c.name;
        EXPECT_FALSE(w.applied) << c.name;
        EXPECT_EQ(cw::test::imageDigest(document), before) << c.name;
    }

    // Cancelled while the blocks go out.
    SimRadio radio{Scenario{}};
    ConfigImage document = cw::test::patternImage(10);
    setU16le(document.at(kChannelCountAt), 2000);
    const std::size_t before = cw::test::imageDigest(document);
    auto param = MakeSessionParam(document, radio.setup(true));
    std::atomic<int> capacity{0};
    param->capacityOut = &capacity;
    WorkerThreadParam* p = param.get();
    // Cancels once the sixth Write frame has gone out, halfway through the blocks.
    radio.onWrite = [&](std::size_t) {
        if (radio.count(FrameKind::Write) == 6) p->requestCancel();
    };
    RWSession session(std::move(param));
    driveSession(session);
    EXPECT_FALSE(session.applyTo(document));
    // A second applyTo also refuses, so a cancelled session cannot be applied late.
    EXPECT_FALSE(session.applyTo(document)) << "a second try applied it";
    EXPECT_EQ(cw::test::imageDigest(document), before);
}

// A successful write changes the document in only two ways. It writes each transferred block's tag
// into that block's last byte. It also repairs the counts: 2000 channels become 1 and 0 zones
// become 1. The digest of the expected image, built by hand, must equal the document's.
TEST(SessionMapping, AWriteThatEndsWellAddsOnlyTheTagsAndTheCountRepairs) {
    SimRadio radio{Scenario{}};
    ConfigImage document = cw::test::patternImage(10);
    setU16le(document.at(kChannelCountAt), 2000);
    *document.at(kZoneCountAt) = 0;
    ConfigImage expected = cw::test::patternImage(10);
    setU16le(expected.at(kChannelCountAt), 1);
    *expected.at(kZoneCountAt) = 1;
    for (std::uint32_t b = 2; b <= kLastTransferBlock; ++b)
        if (isTransferredBlock(b)) *expected.at(blockTagAddress(b)) = BlockTagTable[b];
    SessionRun w = runSession(radio, document, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    EXPECT_TRUE(w.applied);
    EXPECT_EQ(cw::test::imageDigest(document), cw::test::imageDigest(expected));
}

TEST(SessionMapping, RangeAboveSector255MovesNoBlock) {
    Scenario scenario;
    // 0x100000 / 4096 is sector 256, so the whole range lies past sector 255 and holds no block
    // sector.
    scenario.configAddresses(0x100000, 0x10FFFF);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(11);
    const ConfigImage before = cw::test::patternImage(11);
    SessionRun r = runSession(radio, document, false);
    // The read still ends well: it reads no block frames and keeps the document's blocks with
    // their tags set, while the information frames still fill the embedded model text.
    EXPECT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(radio.count(FrameKind::Read), 0);
    EXPECT_EQ(blockOf(document, 5), taggedBlock(before, 5));
    EXPECT_EQ(std::memcmp(document.at(kEmbeddedInfoAt), "SIM-MODEL", 9), 0);

    // A write has no sector for any block: refused before anything is sent.
    SessionRun w = runSession(radio, document, true);
    EXPECT_EQ(w.outcome.status, kRWWriteFailed);
    EXPECT_EQ(radio.writeFrames(), 0);
}

// A range of one sector, 0x10: one tag read, then the two chunk reads of block 2, which that
// sector holds. Progress must not pass 100 even with so few steps.
TEST(SessionMapping, SingleSectorRangeScansOneTag) {
    Scenario scenario;
    scenario.configSectors(0x10, 0x10);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(12);
    SessionRun r = runSession(radio, document, false);
    EXPECT_EQ(r.outcome.status, kRWReadDone);
    // One tag read and the one block the sector holds (block 2).
    EXPECT_EQ(radio.count(FrameKind::Read), 1 + 2);
    EXPECT_EQ(blockOf(document, 2), scenario.blockBytes(2));
    for (int v : r.outcome.progress) EXPECT_LE(v, 100);
}

TEST(SessionMapping, AckMode1AcknowledgesEveryReply) {
    Scenario scenario;
    // Digit 1 in radio information puts the session in acknowledge mode; the strict radio reports
    // any frame out of order as a violation.
    scenario.ackDigit(1).strict();
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(16);
    SessionRun r = runSession(radio, document, false);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(blockOf(document, 20), scenario.blockBytes(20));
    // Information 4, 10, 15, 16, three versions, the identity, the tags and the chunks.
    EXPECT_EQ(radio.count(FrameKind::Ack), 4 + 3 + 1 + kTagReads + 2 * 52);
    EXPECT_TRUE(radio.link.violations().empty());
}

// ---------------------------------------------------------------------------------------
// Local contacts

TEST(SessionLocalContacts, CapacityFromTheRadioOr500000WithoutAnswer) {
    struct Case {
        std::function<void(Scenario&)> radio;
        int capacity;
    };
    const Case cases[] = {
        {[](Scenario& s) { s.localContacts(0x800000, 200, 0); }, 1000},
        {[](Scenario& s) { s.localContacts(0x800000, 600000, 0); }, 500000},
        {[](Scenario& s) { s.localContacts(0x800000, 4321, 0); }, 4321},
        {[](Scenario& s) { s.fault(fault(FrameKind::InfoQuery, 4, 1, FaultType::NoReply)); },
         500000},
    };
    for (const auto& c : cases) {
        Scenario scenario;
        c.radio(scenario);
        SimRadio radio(scenario);
        ConfigImage document = cw::test::patternImage(13);
        std::atomic<int> capacity{0};
        SessionRun r = runSession(radio, document, false, false, false, {}, &capacity);
        EXPECT_EQ(r.outcome.status, kRWReadDone);
        EXPECT_EQ(capacity.load(), c.capacity);
    }
}

// The radio's header claims 20000 contacts against a capacity of 10000. The read stores a count of
// 0 but keeps the header's other 12 bytes. It reads nothing past the header: 64 tag reads, two
// chunks for each of 52 blocks, and one header read.
TEST(SessionLocalContacts, RadioCountAboveItsCapacityReadsAsAnEmptyList) {
    Scenario scenario;
    std::vector<std::uint8_t> header(16, 0x33);
    setU32le(header.data(), 20000);
    scenario.localContacts(0x800000, 10000, 0).localContactHeader(header);
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(14);
    cw::test::putLocalContacts(document, 50, 1);
    ConfigImage before = cw::test::patternImage(14);
    cw::test::putLocalContacts(before, 50, 1);
    SessionRun r = runSession(radio, document, false, false, true);
    ASSERT_EQ(r.outcome.status, kRWReadDone);
    EXPECT_EQ(u32le(document.at(kLocalContactCountAt)), 0u);
    EXPECT_EQ(bytesAt(document, kLocalContactAreaAt + 4, 12), std::vector<std::uint8_t>(12, 0x33));
    // Nothing past the header was read.
    EXPECT_EQ(bytesAt(document, kLocalContactAreaAt + 16, 8000),
              bytesAt(before, kLocalContactAreaAt + 16, 8000));
    EXPECT_EQ(radio.count(FrameKind::Read), kTagReads + 2 * 52 + 1);
}

TEST(SessionLocalContacts, ProgressStaysInOrderForAListAbove21MB) {
    // 240,000 contacts are about 22 MB: progress arithmetic in 32 bits would overflow.
    Scenario scenario;
    scenario.localContacts(0x01000000, 300000, 240000);
    SimRadio radio(scenario);
    radio.keepRaw(false);
    ConfigImage document;
    RWSessionSetup setup = radio.setup(false);
    setup.includeLocalContacts = true;
    auto param = MakeSessionParam(document, std::move(setup));
    std::atomic<int> capacity{0};
    param->capacityOut = &capacity;
    WorkerThreadParam* p = param.get();
    std::vector<int> seen;
    // Samples the progress value at every frame, so the check catches any step back during the
    // long list.
    radio.onWrite = [&](std::size_t) { seen.push_back(p->nProgress.load()); };
    RWSession session(std::move(param));
    auto outcome = driveSession(session);
    ASSERT_EQ(outcome.status, kRWReadDone);
    seen.push_back(p->nProgress.load());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    // The value after the session ends must be exactly 100.
    EXPECT_EQ(seen.back(), 100);
    ASSERT_TRUE(session.applyTo(document));
    EXPECT_EQ(u32le(document.at(kLocalContactCountAt)), 240000u);
    const auto last = scenario.localContactRecord(239999);
    // The last of the 240000 records lands at its computed address, so the large offsets did not
    // wrap.
    EXPECT_TRUE(std::equal(last.begin(), last.end(), document.at(localContactAddress(239999))));
}

// With a list of 0 contacts the write sends only the 16-byte header, which lands at the radio's
// area base.
TEST(SessionLocalContacts, EmptyListWritesOnlyItsHeader) {
    Scenario scenario;
    SimRadio radio(scenario);
    ConfigImage document = cw::test::patternImage(15);
    cw::test::putLocalContacts(document, 0, 7);
    SessionRun w = runSession(radio, document, true, false, true);
    ASSERT_EQ(w.outcome.status, kRWWriteDone);
    const auto flash = radio.flash();
    EXPECT_EQ(flash.read(scenario.localContactBase(), 16),
              bytesAt(document, kLocalContactAreaAt, 16));
}

// ---------------------------------------------------------------------------------------
// Against a strict radio, which ignores any frame that comes out of order

struct StrictCase {
    const char* name;
    std::function<void(Scenario&)> radio;
    int status;
    bool localContacts = false;
    // Runs before the session under test, on the same radio (its outcome is not checked).
    std::function<void(SimRadio&)> before = nullptr;
    // Checks the document after the session; `unchanged` tells whether it is as it was.
    std::function<void(const Scenario&, const ConfigImage&, bool unchanged)> check = nullptr;
};

void PrintTo(const StrictCase& c, std::ostream* os) {
    *os << c.name;
}

// A single late reply to the nth frame of a kind, with value 2500.
Fault late(FrameKind kind, int nth) {
    return fault(kind, nth, 1, FaultType::LateReply, 2500);
}

// Cases for a radio that ignores out-of-order frames. Radio information of eight bytes has no
// digit, which reads as 0, and the session must still complete. A session run after one that
// failed on a late reply must still start cleanly. A late reply ends the read with the document
// unchanged, acknowledged or not. Block 55 above erased sectors must still be read from its own
// sector. A header count above capacity must read as an empty list.
const StrictCase kStrictCases[] = {
    {"short_radio_information",
     [](Scenario& s) { s.ackDigit(1).info(4, cw::radiosim::Bytes(8, 'x')); }, kRWReadDone},
    {"search_after_a_failed_session", [](Scenario& s) { s.fault(late(FrameKind::Read, 9)); },
     kRWReadDone, false,
     [](SimRadio& radio) {
         ConfigImage scratch;
         // Its outcome is not checked; it only leaves the radio as a failed session left it.
         runSession(radio, scratch, false);
     }},
    {"late_reply_acknowledged", [](Scenario& s) { s.ackDigit(1).fault(late(FrameKind::Read, 9)); },
     kRWReadFailed, false, nullptr,
     [](const Scenario&, const ConfigImage&, bool unchanged) { EXPECT_TRUE(unchanged); }},
    {"late_reply_unacknowledged",
     [](Scenario& s) { s.ackDigit(2).fault(late(FrameKind::Read, 9)); }, kRWReadFailed, false,
     nullptr, [](const Scenario&, const ConfigImage&, bool unchanged) { EXPECT_TRUE(unchanged); }},
    {"block55_above_erased_sectors",
     [](Scenario& s) { s.removeBlock(10).removeBlock(11).removeBlock(12).duplicate(3, 0x1A); },
     kRWReadDone, false, nullptr,
     [](const Scenario& s, const ConfigImage& doc, bool) {
         EXPECT_EQ(blockOf(doc, 55), s.blockBytes(55));
     }},
    {"local_contacts_above_capacity",
     [](Scenario& s) {
         std::vector<std::uint8_t> header(16, 0x33);
         setU32le(header.data(), 20000);
         s.localContacts(0x800000, 10000, 0).localContactHeader(header);
     },
     kRWReadDone, true, nullptr,
     [](const Scenario&, const ConfigImage& doc, bool) {
         EXPECT_EQ(u32le(doc.at(kLocalContactCountAt)), 0u);
     }},
};

class StrictRadio : public ::testing::TestWithParam<StrictCase> {};

// Against the strict radio, every frame the session sends must come in protocol order. Each
// violation the link records is reported as a failure of its own, and a case may add checks on the
// document.
TEST_P(StrictRadio, SessionsKeepToTheProtocolOrder) {
    const StrictCase& c = GetParam();
    Scenario scenario;
    c.radio(scenario);
    scenario.strict();
    SimRadio radio(scenario);
    if (c.before) {
        c.before(radio);
        // Clears the faults the earlier session met, so the session under test faces a healthy
        // radio.
        radio.link.withEngine([](cw::radiosim::Engine& e) { e.clearFaults(); });
    }
    ConfigImage document = cw::test::patternImage(30);
    const std::size_t before = cw::test::imageDigest(document);
    SessionRun run = runSession(radio, document, false, false, c.localContacts);
    EXPECT_EQ(run.outcome.status, c.status);
    for (const auto& v : radio.link.violations()) ADD_FAILURE() << cw::radiosim::formatViolation(v);
    if (c.check) c.check(scenario, document, cw::test::imageDigest(document) == before);
}

INSTANTIATE_TEST_SUITE_P(Session, StrictRadio, ::testing::ValuesIn(kStrictCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
