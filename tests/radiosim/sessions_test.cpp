// Whole scripted sessions against the in-process simulated radio, with and without faults.

#include <gtest/gtest.h>

#include <set>

#include "radiosim/lib/sim_link.h"
#include "session_flows.h"

namespace cw::radiosim {
namespace {

using test::TinyClient;

// Builds Bytes from a list of ints, keeping only each value's low byte.
Bytes b(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

// Counts the transcript entries whose frame kind is k.
int countKind(const std::vector<TranscriptEntry>& t, FrameKind k) {
    return static_cast<int>(
        std::count_if(t.begin(), t.end(), [k](const auto& e) { return e.kind == k; }));
}

// --- configuration read ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    Scenario scenario;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the scenario by value, so it can be chained inside the Values list below.
Scenario withAck(Scenario s, int digit) {
    s.ackDigit(digit);
    return s;
}

// The first sector of the range whose tag byte reads 0: block 55's, whatever lies below it.
std::uint32_t firstShowingZero(const Scenario& sc) {
    const Radio radio = sc.buildRadio();
    // The upper bound max(first, last) still checks the first sector when the range ends below it.
    // The function returns 0 when no sector reads 0.
    for (std::uint32_t s = sc.firstSector(); s <= std::max(sc.firstSector(), sc.lastSector()); ++s)
        if (radio.flash.tag(s) == 0) return s;
    return 0;
}

class ConfigurationRead : public ::testing::TestWithParam<ReadCase> {};

// Strict mode makes the link record protocol violations, and each recorded violation is reported
// as a failure below.
TEST_P(ConfigurationRead, BlocksComeFromTheSectorsTheirTagsName) {
    Scenario sc = GetParam().scenario;
    sc.strict();
    SimLink link(sc);
    ASSERT_TRUE(link.open());
    TinyClient c(link);
    const auto r = test::configurationRead(c);
    ASSERT_EQ(r.failedAt, "");
    for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);

    const Radio radio = sc.buildRadio();
    EXPECT_EQ(r.identity, radio.identity.read(0, 256));
    for (int blk = 2; blk <= 55; ++blk) {
        if (test::tagOfBlock(blk) < 0) continue;
        // Block 55's tag is 0: the first sector that reads 0, never a free repeat below it.
        const std::uint32_t want = blk == 55 ? firstShowingZero(sc) : sc.sectorOf(blk);
        if (want == 0) {
            EXPECT_EQ(r.blocks.count(blk), 0u) << "block " << blk << " has no sector";
            continue;
        }
        ASSERT_EQ(r.blocks.count(blk), 1u) << blk;
        EXPECT_EQ(r.blocks.at(blk), radio.flash.read(std::uint64_t{want} << 12, 4096))
            << "block " << blk;
        if (blk != 55) {
            EXPECT_EQ(r.blocks.at(blk), sc.blockBytes(blk)) << "block " << blk;
        }
    }
    // One tag read per sector, two chunks per mapped block, and an acknowledge after every
    // reply when the radio asks for them.
    const auto t = link.transcript();
    // For small_range (0x10 to 0x20) this is 17 tag reads.
    const int sectors = static_cast<int>(sc.lastSector() - sc.firstSector() + 1);
    // Each read block costs two Read frames (its halves), on top of the one tag read per sector.
    EXPECT_EQ(countKind(t, FrameKind::Read), sectors + 2 * static_cast<int>(r.blocks.size()));
    const int dataReplies = countKind(t, FrameKind::Read) + countKind(t, FrameKind::InfoQuery) +
                            countKind(t, FrameKind::VersionQuery) +
                            countKind(t, FrameKind::ReadIdentity);
    // The counted data replies are Read, InfoQuery, VersionQuery and ReadIdentity. With ackMode
    // below 2 each one is followed by an Ack, and otherwise none are sent.
    EXPECT_EQ(countKind(t, FrameKind::Ack), radio.ackMode < 2 ? dataReplies : 0);
}

// Each case varies the layout: shuffled, a stale duplicate above the real sector, a missing block,
// block 55 missing from a shuffled layout, and a short sector range.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ConfigurationRead,
    ::testing::Values(ReadCase{"in_order", Scenario()},
                      ReadCase{"in_order_ack1", withAck(Scenario(), 1)},
                      ReadCase{"shuffled", Scenario().layout(SectorLayout::Shuffled, 11)},
                      ReadCase{"duplicate_above", Scenario().duplicate(3, 0x4E)},
                      ReadCase{"block_missing", Scenario().removeBlock(9)},
                      ReadCase{"block55_missing_free_first",
                               Scenario().layout(SectorLayout::Shuffled, 2).removeBlock(55)},
                      ReadCase{"small_range", Scenario().configSectors(0x10, 0x20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationReadDetails, StaleCopyBelowTheRealSectorWins) {
    // A stale copy in a lower sector is what the software maps: the radio keeps both.
    Scenario sc;
    // Erasing 0x10 first lets the copy of block 3 sit in the lowest sector of the range.
    sc.configSectors(0x10, 0x4F).eraseSector(0x10).duplicate(3, 0x10);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    const auto r = test::configurationRead(c);
    ASSERT_EQ(r.failedAt, "");
    // The lowest sector carrying tag 22 wins, so block 3 comes from the stale copy: its bytes
    // differ from blockBytes(3), yet it still ends in 22.
    EXPECT_EQ(r.sectorOf.at(3), 0x10u);
    EXPECT_NE(r.blocks.at(3), sc.blockBytes(3));
    EXPECT_EQ(r.blocks.at(3)[4095], 22);
}

TEST(ConfigurationReadDetails, VersionsAndLocalContactsAcrossTheSixteenMegabyteLine) {
    for (std::uint32_t base : {0x00800000u, 0x00FFF800u, 0x01000000u}) {
        Scenario sc;
        sc.localContacts(base, 5000, 100).strict();
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        // With 100 records the area is localAreaSize(100) = 9296 bytes.
        const auto r = test::configurationRead(c, true);
        ASSERT_EQ(r.failedAt, "");
        for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);
        const Radio radio = sc.buildRadio();
        ASSERT_EQ(r.localArea.size(), test::localAreaSize(100));
        EXPECT_EQ(r.localArea, radio.flash.read(base, r.localArea.size()));
        // The first 16 version bytes are the reply for selector 0x00.
        EXPECT_EQ(Bytes(r.versions.begin(), r.versions.begin() + 16), radio.versions.at(0));

        // Chunk addresses choose the frame: 24-bit below 0x1000000, 32-bit from there.
        std::vector<std::pair<FrameKind, std::uint32_t>> chunks;
        for (const auto& e : link.transcript())
            if ((e.kind == FrameKind::Read || e.kind == FrameKind::ReadLong) && e.address >= base)
                chunks.emplace_back(e.kind, e.address);
        ASSERT_GE(chunks.size(), 2u);
        for (const auto& [kind, address] : chunks)
            EXPECT_EQ(kind, address > 0xFFFFFF ? FrameKind::ReadLong : FrameKind::Read)
                << std::hex << address;
    }
}

TEST(ConfigurationReadDetails, PasswordRefusedThenAccepted) {
    Scenario sc;
    // Only the first Password frame is refused, so the first attempt fails even with the right
    // password and the third attempt succeeds.
    sc.readPassword("secret").fault(Fault{FrameKind::Password, 1, 1, FaultType::Nak, -1, {}});
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    EXPECT_EQ(test::configurationRead(c, false, "secret").failedAt, "password");
    EXPECT_EQ(test::configurationRead(c, false, "wrong").failedAt, "password");
    EXPECT_EQ(test::configurationRead(c, false, "secret").failedAt, "");
}

// --- faults during a read -------------------------------------------------------------

struct FlowFault {
    const char* name;
    Fault fault;
    // failedAt and retries are the expected outcome of the session.
    std::string failedAt;  // empty: the session still succeeds
    int retries = 0;       // frames the client had to send again
};

void PrintTo(const FlowFault& c, std::ostream* os) {
    *os << c.name;
}

// Builds a Fault from parameters in a friendlier order, defaulting to value −1 and one time. Note
// that times comes before the fault type in the Fault aggregate.
Fault on(FrameKind k, int nth, FaultType t, int value = -1, int times = 1) {
    return Fault{k, nth, times, t, value, {}};
}

class ReadWithFault : public ::testing::TestWithParam<FlowFault> {};

TEST_P(ReadWithFault, EndsAsTheClientJudgesIt) {
    const FlowFault& f = GetParam();
    Scenario sc;
    // Every case runs with ack digit 1, so the Ack counts below follow each data reply.
    sc.ackDigit(1).fault(f.fault);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    const auto r = test::configurationRead(c);
    EXPECT_EQ(r.failedAt, f.failedAt);
    EXPECT_EQ(c.retries, f.retries);
    // On success, every read block except 55 must match what the scenario placed.
    if (f.failedAt.empty()) {
        for (const auto& [blk, bytes] : r.blocks)
            if (blk != 55) {
                EXPECT_EQ(bytes, sc.blockBytes(blk)) << blk;
            }
    }
}

// InfoQuery occurrences run info 4 (1st), info 10 (2nd), info 15 (3rd), and VersionQuery 2 is
// selector 0x10. Acks follow info 4, three versions, identity, info 10 and info 15, so Ack 7 is
// info 15's. Search answers after two silences but fails after three. A Read fault repeated once
// is resent with one retry, while a fault repeated twice fails the tag scan.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadWithFault,
    ::testing::Values(
        FlowFault{"none", on(FrameKind::Unknown, 1, FaultType::NoReply), ""},
        FlowFault{"search_silent_twice", on(FrameKind::Search, 1, FaultType::NoReply, -1, 2), ""},
        FlowFault{"search_silent", on(FrameKind::Search, 1, FaultType::NoReply, -1, 3), "search"},
        FlowFault{"search_wrong_first_byte",
                  on(FrameKind::Search, 1, FaultType::WrongFirstByte, -1, 3), "search"},
        FlowFault{"sysinfo_nak", on(FrameKind::SysInfo, 1, FaultType::Nak), "sysinfo"},
        FlowFault{"info4_late", on(FrameKind::InfoQuery, 1, FaultType::LateReply, 1200), "info 4"},
        FlowFault{"info4_oversize", on(FrameKind::InfoQuery, 1, FaultType::OversizeLength),
                  "info 4"},
        FlowFault{"version_short", on(FrameKind::VersionQuery, 2, FaultType::ShortReply, 10),
                  "version"},
        FlowFault{"info15_short_payload", on(FrameKind::InfoQuery, 3, FaultType::ShortPayload, 3),
                  "info 15"},
        FlowFault{"identity_wrong_echo",
                  on(FrameKind::ReadIdentity, 1, FaultType::WrongAddressEcho), "identity"},
        FlowFault{"ack_missing", on(FrameKind::Ack, 7, FaultType::NoReply), "info 15"},
        FlowFault{"family_word_nak", on(FrameKind::FamilyWord, 1, FaultType::Nak), "program mode"},
        FlowFault{"tag_read_short_once", on(FrameKind::Read, 5, FaultType::ShortReply), "", 1},
        FlowFault{"tag_read_silent_once", on(FrameKind::Read, 5, FaultType::NoReply), "", 1},
        FlowFault{"tag_read_short_twice", on(FrameKind::Read, 5, FaultType::ShortReply, -1, 2),
                  "tag scan", 1},
        FlowFault{"block_wrong_echo", on(FrameKind::Read, 70, FaultType::WrongAddressEcho),
                  "block"},
        FlowFault{"block_extra_bytes", on(FrameKind::Read, 70, FaultType::ExtraBytes), "block"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Handshake, StepSixUnansweredIsJudgedByTheStepTwoAnswer) {
    // The handshake reply's first byte alone decides the outcome: 0x06 lets the session succeed,
    // and 0x00 fails it at program mode.
    for (std::uint8_t first : {std::uint8_t{0x06}, std::uint8_t{0x00}}) {
        Scenario sc;
        sc.handshake(false, Bytes{first, 0, 0, 0, 0, 0, 0, 0});
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        const auto r = test::configurationRead(c);
        EXPECT_EQ(r.failedAt, first == 0x06 ? "" : "program mode");
    }
}

// --- configuration write --------------------------------------------------------------

int claimsIn(const std::vector<TranscriptEntry>& t);

// Fills every tagged block with blk ^ (i × 5), cut to a byte, so each block's contents differ.
// configurationWrite overwrites byte 4095 with the tag.
std::map<int, Bytes> newImage() {
    std::map<int, Bytes> blocks;
    for (int blk = 2; blk <= 55; ++blk) {
        if (test::tagOfBlock(blk) < 0) continue;
        Bytes data(4096);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(blk ^ (i * 5));
        blocks[blk] = data;
    }
    return blocks;
}

TEST(ConfigurationWrite, BlocksLandInTheirSectorsAndMissingOnesClaimFreeSectors) {
    Scenario sc;
    // Removing blocks 9 and 20 leaves erased sectors. After the first erased sector, the rest scan
    // as −1 and can be claimed.
    sc.layout(SectorLayout::Shuffled, 4).removeBlock(9).removeBlock(20).strict();
    // The sector block 9 held before removal, used to show that the claim lands elsewhere.
    const std::uint32_t was9 = Scenario().layout(SectorLayout::Shuffled, 4).sectorOf(9);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    auto image = newImage();
    const auto s = test::configurationWrite(c, image);
    ASSERT_EQ(s.failedAt, "");
    for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);

    const Radio& radio = link.engine().radio();
    for (const auto& [blk, data] : image) {
        // at() fails the test if any image block got no sector.
        const std::uint32_t sec = s.sectorOf.at(blk);
        // Block 55 is excluded because its sector is the lowest one reading 0, not necessarily the
        // one the scenario placed it in.
        if (sc.sectorOf(blk) && blk != 55) {
            EXPECT_EQ(sec, sc.sectorOf(blk)) << blk;
        }
        Bytes want = data;
        want[4095] = static_cast<std::uint8_t>(test::tagOfBlock(blk));
        EXPECT_EQ(radio.flash.read(std::uint64_t{sec} << 12, 4096), want) << "block " << blk;
    }
    // Block 9's erased sector is the first 0xFF and counts as taken; a later one is claimed.
    EXPECT_NE(s.sectorOf.at(9), was9);
    // Blocks 9 and 20 each need one claim.
    EXPECT_EQ(claimsIn(link.transcript()), 2);
}

// Claims are the only one-byte Write frames; block halves are 2048 bytes.
int claimsIn(const std::vector<TranscriptEntry>& t) {
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](const auto& e) {
        return e.kind == FrameKind::Write && e.length == 1;
    }));
}

TEST(ConfigurationWrite, NoFreeSectorLeavesTheBlockOut) {
    {
        // Every sector tagged and none repeats: block 9 finds no free sector, and block 55's
        // sector (tag 0) is not free either.
        Scenario sc;
        sc.removeBlock(9).noFreeSector();
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        const auto s = test::configurationWrite(c, newImage());
        ASSERT_EQ(s.failedAt, "");
        // With every sector tagged and no repeats, no sector is −1, so block 9 stays out without
        // any claim.
        EXPECT_EQ(s.sectorOf.count(9), 0u);
        EXPECT_EQ(s.sectorOf.at(55), sc.sectorOf(55));
        EXPECT_EQ(claimsIn(link.transcript()), 0);
    }
    {
        Scenario sc;
        sc.removeBlock(9).removeBlock(55).noFreeSector();
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        const auto s = test::configurationWrite(c, newImage());
        ASSERT_EQ(s.failedAt, "");
        EXPECT_EQ(s.sectorOf.count(9), 0u);
        EXPECT_EQ(s.sectorOf.count(55), 0u);
        EXPECT_EQ(claimsIn(link.transcript()), 0);
        // 52 tagged blocks minus 9 and 55 leave 50 blocks, at two halves each, for 100 Write
        // frames.
        EXPECT_EQ(countKind(link.transcript(), FrameKind::Write), 2 * 50);
    }
}

TEST(ConfigurationWrite, FirstAnswerLostIsSentAgainAndNakIsNot) {
    {
        Scenario sc;
        // The first Write is block 2's first half, since no claims happen in the default layout
        // and blocks go out upward.
        sc.fault(on(FrameKind::Write, 1, FaultType::LostAnswer));
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        auto image = newImage();
        const auto s = test::configurationWrite(c, image);
        ASSERT_EQ(s.failedAt, "");
        EXPECT_EQ(c.retries, 1);
        const auto t = link.transcript();
        std::vector<const TranscriptEntry*> writes;
        for (const auto& e : t)
            if (e.kind == FrameKind::Write) writes.push_back(&e);
        ASSERT_GE(writes.size(), 2u);
        // The resend repeats the same raw frame, and only the second copy gets the 0x06 answer.
        EXPECT_EQ(writes[0]->raw, writes[1]->raw);
        EXPECT_TRUE(writes[0]->reply.empty());
        EXPECT_EQ(writes[1]->reply, b({0x06}));
        Bytes want = image.at(2);
        want[4095] = 2;
        EXPECT_EQ(link.engine().radio().flash.read(std::uint64_t{sc.sectorOf(2)} << 12, 4096),
                  want);
    }
    {
        Scenario sc;
        // The third Write is block 3's first half. A Nak is not resent, so the session stops after
        // exactly three Write frames.
        sc.fault(on(FrameKind::Write, 3, FaultType::Nak));
        SimLink link(sc);
        link.open();
        TinyClient c(link);
        const auto s = test::configurationWrite(c, newImage());
        EXPECT_EQ(s.failedAt, "block");
        EXPECT_EQ(c.retries, 0);
        EXPECT_EQ(countKind(link.transcript(), FrameKind::Write), 3);
    }
}

TEST(ConfigurationWrite, LocalContactsAboveSixteenMegabytesUseTheLongForm) {
    Scenario sc;
    sc.localContacts(0x00FFF000, 2000, 0);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    // 60 records take localAreaSize(60) = 4096 + 16 × 92 = 5568 bytes.
    Bytes area(test::localAreaSize(60));
    for (std::size_t i = 0; i < area.size(); ++i) area[i] = static_cast<std::uint8_t>(i * 3 + 1);
    const auto s = test::configurationWrite(c, {}, area);
    ASSERT_EQ(s.failedAt, "");
    EXPECT_EQ(link.engine().radio().flash.read(0x00FFF000, area.size()), area);
    std::vector<std::pair<FrameKind, std::uint32_t>> chunks;
    for (const auto& e : link.transcript())
        if (e.kind == FrameKind::Write || e.kind == FrameKind::WriteLong)
            chunks.emplace_back(e.kind, e.address);
    // The three chunks are 2048 bytes at 0xFFF000, 2048 at 0xFFF800 and 1472 at 0x1000000. The
    // last address is above 0xFFFFFF, so it goes out as WriteLong.
    const std::vector<std::pair<FrameKind, std::uint32_t>> want = {
        {FrameKind::Write, 0x00FFF000},
        {FrameKind::Write, 0x00FFF800},
        {FrameKind::WriteLong, 0x01000000}};
    // Only the last three frames are compared, so any earlier writes do not disturb the check.
    EXPECT_EQ(std::vector(chunks.end() - 3, chunks.end()), want);
}

// --- calibration, upload, records, test mode ----------------------------------------

TEST(Calibration, ReadFindsTheSectorTaggedTwoAndRewritesItsTag) {
    Scenario sc;
    sc.layout(SectorLayout::Shuffled, 9).calibration(Bytes(768, 0x5C));
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    const auto r = test::calibrationRead(c);
    ASSERT_EQ(r.failedAt, "");
    EXPECT_EQ(r.sector, sc.sectorOf(2));
    EXPECT_EQ(r.calibration, Bytes(768, 0x5C));
    EXPECT_EQ(r.versionText, sc.buildRadio().info.at(1));
    const auto t = link.transcript();
    // The flow's last frame is the tag rewrite: byte 2 at the calibration sector's last byte.
    EXPECT_EQ(t.back().kind, FrameKind::Write);
    EXPECT_EQ(t.back().address, (sc.sectorOf(2) << 12) + 4095);
    EXPECT_EQ(t.back().raw.back(), 2);
}

TEST(Calibration, NoSectorTaggedTwo) {
    Scenario sc;
    // Without block 2 no sector carries tag 2.
    sc.removeBlock(2);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    EXPECT_EQ(test::calibrationRead(c).failedAt, "no calibration sector");
}

TEST(Upload, IdentityPartsAndVoiceLandWhereTheRadioSaid) {
    Scenario sc;
    // uploadArea sets the information 6 reply that upload turns into voiceStart and voiceEnd.
    sc.uploadArea(6, 0x250000, 0x25FFFF).strict();
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    Bytes identity(256);
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = static_cast<std::uint8_t>(255 - i);
    const Bytes voice = voicePattern(5000, 42);
    const auto u = test::upload(c, identity, voice);
    ASSERT_EQ(u.failedAt, "");
    for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);
    EXPECT_EQ(u.voiceStart, 0x250000u);
    EXPECT_EQ(u.voiceEnd, 0x25FFFFu);
    // The boot picture address comes from the scenario's defaults, since this scenario never sets
    // it.
    EXPECT_EQ(u.bootPicture, 0x410000u);
    const Radio& radio = link.engine().radio();
    EXPECT_EQ(radio.identity.read(0, 256), identity);
    EXPECT_EQ(radio.flash.read(0x250000, voice.size()), voice);
    // Nothing is written past the voice, so the next byte is still erased.
    EXPECT_EQ(radio.flash.at(0x250000 + voice.size()), 0xFF);
    const auto t = link.transcript();
    EXPECT_EQ(countKind(t, FrameKind::WriteIdentity), 2);
    // WriteIdentity covers the 192-byte and 64-byte parts, and Write covers the three voice
    // chunks.
    EXPECT_EQ(countKind(t, FrameKind::Write), 3);  // 2,048 + 2,048 + 904
}

std::vector<CallRecord> someCalls() {
    std::vector<CallRecord> calls(3);
    calls[0].voice = voicePattern(5000, 1);
    calls[0].localId = 100;
    calls[1].voice = {};  // a call without voice blocks
    calls[2].voice = voicePattern(300, 3);
    calls[2].usedField = 0xFFFF;  // counts as 4,094
    return calls;
}

TEST(Records, DownloadReadsDirectoriesHeadersAndVoice) {
    Scenario sc;
    sc.recordArea(0xA00000, someCalls(), RecordAreaLayout{0, 6, 0, 0})
        .strict();  // only the 0xA6 directory
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    const auto d = test::recordDownload(c);
    ASSERT_EQ(d.failedAt, "");
    for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);
    ASSERT_EQ(d.calls.size(), 3u);
    EXPECT_EQ(d.calls[0].voice, someCalls()[0].voice);
    // Header bytes 2 to 4 carry localId 100.
    EXPECT_EQ(test::le(d.calls[0].header, 2, 3), 100u);
    EXPECT_TRUE(d.calls[1].voice.empty());
    // usedField 0xFFFF is capped at 4094, so the whole voice block is kept even though only 300
    // bytes were written.
    ASSERT_EQ(d.calls[2].voice.size(), 4094u);
    EXPECT_EQ(Bytes(d.calls[2].voice.begin(), d.calls[2].voice.begin() + 300),
              someCalls()[2].voice);
    // Directory tags are searched from block 3 and stop once both are found or block 8 passed.
    const auto t = link.transcript();
    int tagReads = 0;
    for (const auto& e : t)
        if (e.kind == FrameKind::Read && e.length == 1) ++tagReads;
    // No 0xA5 directory exists, so the scan reads all six tags of blocks 3 to 8.
    EXPECT_EQ(tagReads, 6);
}

TEST(Records, EraseLeavesNothingForTheNextDownload) {
    Scenario sc;
    // Only the first DeleteRecords frame is refused.
    sc.recordArea(0xA00000, someCalls()).fault(on(FrameKind::DeleteRecords, 1, FaultType::Nak));
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    ASSERT_TRUE(c.search());
    EXPECT_FALSE(c.word("DEL-RCD", 500));
    EXPECT_TRUE(c.word("DEL-RCD", 500));
    // Only the accepted request counts as an erasure.
    EXPECT_EQ(link.engine().radio().recordErasures, 1);
    const auto d = test::recordDownload(c);
    ASSERT_EQ(d.failedAt, "");
    EXPECT_TRUE(d.calls.empty());
}

TEST(TestMode, StepAndStoreAnItem) {
    Scenario sc;
    sc.testItem(1, 65535, 100).testItem(3, 10, 10).strict();
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    ASSERT_TRUE(c.word("PCTESTM"));
    // testRead returns the item's live value.
    EXPECT_EQ(c.testRead(1), 65535);
    // 'W' changes the live value that testRead then returns, while 'S' stores it.
    EXPECT_TRUE(c.testSet('W', 3, 11));
    EXPECT_EQ(c.testRead(3), 11);
    EXPECT_TRUE(c.testSet('S', 3, 11));
    EXPECT_EQ(link.engine().radio().testItems[3].stored, 11);
    EXPECT_TRUE(c.testSet('W', 1, 300));
    // 300 is 0x012C, so the value goes out little-endian as 2C 01.
    EXPECT_EQ(link.transcript().back().raw, b({'W', 0, 0, 1, 2, 0x2C, 0x01}));
    EXPECT_TRUE(link.violations().empty());
}

// --- the other exchanges under faults ----------------------------------------------------

enum class Flow { Calibration, Upload, Records };

struct OtherFault {
    const char* name;
    Flow flow;
    Fault fault;
    // Expected failing step, or empty when the flow should succeed.
    std::string failedAt;
    int retries = 0;
};

void PrintTo(const OtherFault& c, std::ostream* os) {
    *os << c.name;
}

class OtherFlowsWithFault : public ::testing::TestWithParam<OtherFault> {};

TEST_P(OtherFlowsWithFault, EndAsTheClientJudgesThem) {
    const OtherFault& f = GetParam();
    Scenario sc;
    // Every case shares ack digit 1 and the someCalls record area; the case's flow picks the
    // exchange.
    sc.ackDigit(1).recordArea(0xA00000, someCalls()).fault(f.fault);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    std::string failedAt;
    switch (f.flow) {
        case Flow::Calibration:
            failedAt = test::calibrationRead(c).failedAt;
            break;
        case Flow::Upload:
            failedAt = test::upload(c, Bytes(256, 0x11), voicePattern(3000, 5)).failedAt;
            break;
        case Flow::Records: {
            const auto d = test::recordDownload(c);
            failedAt = d.failedAt;
            if (failedAt.empty()) {
                ASSERT_EQ(d.calls.size(), 3u);
                EXPECT_EQ(d.calls[0].voice, someCalls()[0].voice);
            }
            break;
        }
    }
    EXPECT_EQ(failedAt, f.failedAt);
    EXPECT_EQ(c.retries, f.retries);
}

// InfoQuery 2 is info 1 in calibration and info 9 in records; in upload, InfoQuery 3 is info 7,
// which answers 1100 ms late. WriteIdentity 1 and 2 are the 192-byte and 64-byte parts. Write 2 is
// the second voice chunk in upload but the tag rewrite would be Write 1 in calibration.
INSTANTIATE_TEST_SUITE_P(
    Faults, OtherFlowsWithFault,
    ::testing::Values(
        OtherFault{"calibration_clean", Flow::Calibration,
                   on(FrameKind::Unknown, 1, FaultType::NoReply), ""},
        OtherFault{"calibration_version_oversize", Flow::Calibration,
                   on(FrameKind::InfoQuery, 2, FaultType::OversizeLength), "info 1"},
        OtherFault{"calibration_block_short_twice", Flow::Calibration,
                   on(FrameKind::Read, 2, FaultType::ShortReply, 100, 2), "calibration", 1},
        OtherFault{"calibration_tag_rewrite_nak", Flow::Calibration,
                   on(FrameKind::Write, 1, FaultType::Nak), "tag rewrite"},
        OtherFault{"upload_clean", Flow::Upload, on(FrameKind::Unknown, 1, FaultType::NoReply), ""},
        OtherFault{"upload_identity_nak", Flow::Upload,
                   on(FrameKind::WriteIdentity, 1, FaultType::Nak), "identity"},
        OtherFault{"upload_hardware_lost_answer", Flow::Upload,
                   on(FrameKind::WriteIdentity, 2, FaultType::LostAnswer), "", 1},
        OtherFault{"upload_voice_wrong_first_byte", Flow::Upload,
                   on(FrameKind::Write, 2, FaultType::WrongFirstByte), "voice"},
        OtherFault{"upload_area_query_late", Flow::Upload,
                   on(FrameKind::InfoQuery, 3, FaultType::LateReply, 1100), "area query"},
        OtherFault{"records_clean", Flow::Records, on(FrameKind::Unknown, 1, FaultType::NoReply),
                   ""},
        OtherFault{"records_info9_short_payload", Flow::Records,
                   on(FrameKind::InfoQuery, 2, FaultType::ShortPayload, 2), "info 9"},
        OtherFault{"records_directory_silent_once", Flow::Records,
                   on(FrameKind::Read, 3, FaultType::NoReply), "", 1},
        OtherFault{"records_header_wrong_echo", Flow::Records,
                   on(FrameKind::Read, 9, FaultType::WrongAddressEcho, 1), "header"},
        OtherFault{"records_voice_ack_missing", Flow::Records,
                   on(FrameKind::Ack, 12, FaultType::NoReply), "voice"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the link itself --------------------------------------------------------------------

TEST(SimLinkTime, TimeOutsPassInVirtualTimeOnly) {
    Scenario sc;
    // With times 0, every search try in this test goes unanswered.
    sc.fault(on(FrameKind::Search, 1, FaultType::NoReply, -1, 0));
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    EXPECT_FALSE(c.search());
    EXPECT_EQ(link.clock().nowMs(), 1500);  // three tries of 500 ms
    // The virtual clock also advances on an explicit sleep.
    link.clock().sleepMs(250);
    EXPECT_EQ(link.clock().nowMs(), 1750);
}

TEST(SimLinkTime, BaudRatePacesBothDirections) {
    Scenario sc;
    sc.baud(9600);
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    ASSERT_TRUE(c.search());
    // The search costs the line time of its 7 bytes, 1000 µs between request and reply, then the
    // line time of the 8-byte reply. 8333 matches ten bits a byte: 80 bits at 9600 baud is 8333.3
    // µs.
    EXPECT_EQ(link.clock().nowUs(), lineTimeUs(9600, 7) + 1000 + lineTimeUs(9600, 8));
    EXPECT_EQ(lineTimeUs(9600, 8), 8333);
}

TEST(SimLinkTime, LateAnswerArrivesAfterTheReadGaveUpAndShiftsTheNextOne) {
    Scenario sc;
    sc.fault(on(FrameKind::SysInfo, 1, FaultType::LateReply, 1500));
    SimLink link(sc);
    link.open();
    TinyClient c(link);
    ASSERT_TRUE(c.search());
    const std::int64_t sent = link.clock().nowUs();
    EXPECT_FALSE(c.sysInfo());  // nothing within 1,000 ms
    link.purge();               // gone only once it has arrived: this one has not
    EXPECT_EQ(c.receive(1, 1000), b({0x06}));
    // The late reply is read 1.5 s after it was due, on top of the 1000 µs delay counted from the
    // send.
    EXPECT_EQ(link.clock().nowUs(), sent + 1000 + 1'500'000);
}

TEST(SimLinkState, ClosedLinkLosesWhatArrivesAndMissingDeviceFailsToOpen) {
    SimLink link{Scenario()};
    TinyClient c(link);
    // Writing before open sends nothing and returns 0.
    EXPECT_EQ(link.write(reinterpret_cast<const std::uint8_t*>("PSEARCH"), 7, 500), 0u);
    ASSERT_TRUE(link.open());
    c.send("PSEARCH");
    // Closing before the reply arrives loses it, so the reopened link receives nothing.
    link.close();
    link.clock().sleepMs(10);
    ASSERT_TRUE(link.open());
    EXPECT_TRUE(c.receive(8, 100).empty());
    link.setAvailable(false);
    EXPECT_FALSE(link.open());
    EXPECT_FALSE(link.isOpen());
    link.setAvailable(true);
    EXPECT_TRUE(link.open());
    link.setLines(true, true);
    EXPECT_TRUE(link.dtr() && link.rts());
    // Only the successful opens count: the three that returned true.
    EXPECT_EQ(link.openCount(), 3);
}

}  // namespace
}  // namespace cw::radiosim
