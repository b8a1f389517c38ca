// What a scenario puts into the radio: sector layouts, local contacts, upload areas, the
// call-record area, and the text form that the radiosim program reads.

#include "radiosim/lib/scenario.h"

#include <gtest/gtest.h>

#include <set>

#include "radiosim/lib/block_tags.h"
#include "radiosim/lib/scenario_text.h"
#include "support/test_support.h"

namespace cw::radiosim {
namespace {

// Builds Bytes from a list of ints. The cast keeps only each value's low byte, so the expected
// values below can be written as plain numbers.
Bytes b(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

// Blocks 2 to 55 are 54 blocks; without the untagged 13 and 36 that leaves the 52 counted here.
// The sample pairs agree with tagOfBlock in session_flows.h, e.g. 27 → 35 (27 + 8) and 43 → 70 (43
// + 27).
TEST(BlockTags, TableAsTheRadioKeepsIt) {
    EXPECT_EQ(taggedBlocks().size(), 52u);
    EXPECT_EQ(blockTag(13), -1);
    EXPECT_EQ(blockTag(36), -1);
    const std::vector<std::pair<int, int>> some = {
        {2, 2},   {3, 22},  {4, 36},  {6, 69},  {15, 23}, {27, 35}, {28, 37}, {30, 39}, {35, 44},
        {37, 63}, {38, 64}, {43, 70}, {50, 77}, {51, 3},  {52, 80}, {54, 7},  {55, 0}};
    for (auto [block, tag] : some) EXPECT_EQ(blockTag(block), tag) << block;
    std::set<int> tags;
    // std::set::insert reports false in .second when the tag is already present, so any tag shared
    // by two blocks fails here.
    for (int blk : taggedBlocks())
        EXPECT_TRUE(tags.insert(blockTag(blk)).second) << "tag used twice";
    // No tag listed by unusedTags may also be carried by a block.
    for (int t : unusedTags()) EXPECT_EQ(tags.count(t), 0u);
}

// Tags as the radio's configuration range shows them, sector by sector.
std::vector<int> tagsOf(const Scenario& sc) {
    // Builds the radio once and lists the tag byte of every sector from firstSector to lastSector
    // inclusive, so two layouts can be compared as plain tag sequences.
    const Radio r = sc.buildRadio();
    std::vector<int> tags;
    for (std::uint32_t s = sc.firstSector(); s <= sc.lastSector(); ++s)
        tags.push_back(r.flash.tag(s));
    return tags;
}

// With sectors 0x20 to 0x5F (64 sectors), the 52 tagged blocks fill 0x20 to 0x53 in taggedBlocks
// order, and the 12 sectors after them stay erased.
TEST(ScenarioLayout, InOrderPutsEveryBlockInItsTaggedSectorAndLeavesTheRestErased) {
    Scenario sc;
    sc.configSectors(0x20, 0x5F);
    const Radio r = sc.buildRadio();
    // Information 10 carries the range as two 3-byte little-endian addresses. 00 00 02 is
    // 0x020000, which is sector 0x20 after configurationRange's shift by 12. FF FF 05 is 0x05FFFF,
    // which is sector 0x5F.
    EXPECT_EQ(r.info.at(10), b({0x00, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0x05, 0x00}));
    std::uint32_t s = 0x20;
    for (int blk : taggedBlocks()) {
        EXPECT_EQ(sc.sectorOf(blk), s);
        // A sector's bytes start at s << 12 (s × 4096). All 4096 bytes, tag byte included, must
        // equal blockBytes.
        EXPECT_EQ(r.flash.read(std::uint64_t{s} << 12, 4096), sc.blockBytes(blk)) << blk;
        EXPECT_EQ(r.flash.tag(s), blockTag(blk));
        ++s;
    }
    for (; s <= 0x5F; ++s) EXPECT_EQ(r.flash.tag(s), 0xFF);
    // sectorOf answers 0 for a block with no sector, here the untagged block 13.
    EXPECT_EQ(sc.sectorOf(13), 0u);
}

// The same seed must give the same order, while another seed or the in-order default gives a
// different one. Equal multisets show that no tag was lost or repeated.
TEST(ScenarioLayout, ShuffledIsASeededPermutationOfTheSameBlocks) {
    Scenario a, a2, c;
    a.layout(SectorLayout::Shuffled, 5);
    a2.layout(SectorLayout::Shuffled, 5);
    c.layout(SectorLayout::Shuffled, 6);
    EXPECT_EQ(tagsOf(a), tagsOf(a2));
    EXPECT_NE(tagsOf(a), tagsOf(c));
    EXPECT_NE(tagsOf(a), tagsOf(Scenario()));
    const auto ordered = tagsOf(Scenario());
    const std::multiset<int> inOrder(ordered.begin(), ordered.end());
    const auto shuffled = tagsOf(a);
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), inOrder);
    const Radio r = a.buildRadio();
    // Each block's bytes follow it to its shuffled sector.
    for (int blk : taggedBlocks())
        EXPECT_EQ(r.flash.read(std::uint64_t{a.sectorOf(blk)} << 12, 4096), a.blockBytes(blk));
}

// The range is 0x10 to 0x4F. duplicate puts a copy carrying block 3's tag 22 into sector 0x48,
// removeBlock(9) leaves block 9's in-order slot erased, and tagSector writes tag 200, which no
// block uses, into 0x4A.
TEST(ScenarioLayout, DuplicatesErasedSectorsForeignTagsAndNoFreeSector) {
    Scenario sc;
    sc.configSectors(0x10, 0x4F).duplicate(3, 0x48).removeBlock(9).tagSector(0x4A, 200);
    const Radio r = sc.buildRadio();
    EXPECT_EQ(r.flash.tag(0x48), 22);  // the stale copy of block 3 carries its tag...
    // Only the first 4095 bytes are compared, because byte 4095 is the tag and is equal in both
    // copies.
    EXPECT_NE(r.flash.read(0x48000, 4095),
              r.flash.read(std::uint64_t{sc.sectorOf(3)} << 12, 4095));  // ...not its bytes
    EXPECT_EQ(sc.sectorOf(9), 0u);
    EXPECT_EQ(r.flash.tag(0x10 + 7), 0xFF);  // block 9 was the eighth block placed
    EXPECT_EQ(r.flash.tag(0x4A), 200);

    // Copying keeps the stale copy of block 3 and the foreign tag 200, while noFreeSector gives
    // tags to the sectors that were still erased.
    Scenario full = sc;
    full.noFreeSector();
    const auto tags = tagsOf(full);
    // Every sector now holds a tag, none repeated except the intended stale copy of block 3.
    std::multiset<int> seen(tags.begin(), tags.end());
    EXPECT_EQ(seen.count(0xFF), 0u);
    EXPECT_EQ(seen.count(22), 2u);
    for (int t : tags)
        if (t != 22) {
            EXPECT_EQ(seen.count(t), 1u) << t;
        }

    Scenario empty;
    // The Empty layout places no block, so every sector in the range reads 0xFF.
    empty.layout(SectorLayout::Empty);
    for (int t : tagsOf(empty)) EXPECT_EQ(t, 0xFF);
}

// Each byte of the 56-sector image holds its own sector index (i / 4096). Block n's bytes
// therefore show n when the block is taken from image sector n.
TEST(ScenarioLayout, ImageCalibrationAndBlockOverrides) {
    Bytes image(56 * 4096);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i / 4096);
    Scenario sc;
    sc.image(image).blockContent(10, Bytes(4096, 0x33)).calibration(Bytes(768, 0xC4));
    EXPECT_EQ(sc.blockBytes(5)[0], 5);
    // The block's last byte is its tag, not the image's byte.
    EXPECT_EQ(sc.blockBytes(5)[4095], blockTag(5));
    // blockContent replaces block 10 entirely.
    EXPECT_EQ(sc.blockBytes(10)[17], 0x33);
    // The 768 calibration bytes overlay only the start of block 2. Byte 767 is 0xC4, and byte 768
    // is still the image's 2.
    EXPECT_EQ(sc.blockBytes(2)[767], 0xC4);
    EXPECT_EQ(sc.blockBytes(2)[768], 2);
}

// name serves only for printing and test names. base is the local contact area's address, and
// count is the number of records placed there.
struct LocalCase {
    const char* name;
    std::uint32_t base;
    std::uint32_t count;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const LocalCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioLocalContacts : public ::testing::TestWithParam<LocalCase> {};

// The area begins with a 16-byte header whose first four bytes are the record count. Information
// 15 returns the base, and information 16 returns the capacity (2000 here) in 3 bytes.
TEST_P(ScenarioLocalContacts, HeaderAndRecordsSitAtTheBaseByTheFortyFourPerBlockRule) {
    const std::uint32_t base = GetParam().base;
    const std::uint32_t count = GetParam().count;
    Scenario sc;
    sc.localContacts(base, 2000, count);
    const Radio r = sc.buildRadio();
    Bytes want15(4);
    putLe(want15.data(), base, 4);
    EXPECT_EQ(r.info.at(15), want15);
    EXPECT_EQ(getLe(r.info.at(16).data(), 3), 2000u);
    EXPECT_EQ(getLe(r.flash.read(base, 4).data(), 4), count);
    // The indices straddle the block boundaries at 44 and 88. Those at or above count are skipped,
    // so the three-record case checks only records 0 and 2 (count - 1).
    for (std::uint32_t i : {0u, 43u, 44u, 45u, 87u, 88u, count - 1}) {
        if (i >= count) continue;
        EXPECT_EQ(r.flash.read(std::uint64_t{base} + Scenario::localContactOffset(i), 92),
                  Scenario::localContactRecord(i))
            << i;
    }
    // The first block holds 44 records after the header (16 + 44 × 92 = 4064 bytes). Record 44
    // therefore starts the next block at 4096, and record 89 is the second record of the third
    // block, at 8192 + 92.
    EXPECT_EQ(Scenario::localContactOffset(43), 16u + 43 * 92);
    EXPECT_EQ(Scenario::localContactOffset(44), 4096u);
    EXPECT_EQ(Scenario::localContactOffset(89), 8192u + 92);
}

// With 100 records, base 0x00FFF800 needs localAreaSize(100) = 9296 bytes, so the area runs past
// 0x01000000. The other two bases lie below that line and exactly on it.
INSTANTIATE_TEST_SUITE_P(Bases, ScenarioLocalContacts,
                         ::testing::Values(LocalCase{"AtEightMebibytes", 0x00800000, 3},
                                           LocalCase{"AcrossSixteenMebibytes", 0x00FFF800, 100},
                                           LocalCase{"AtSixteenMebibytes", 0x01000000, 89}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header override is padded with zeros to 16 bytes. Its fourth byte, 0x80, lies past the
// 3-byte count that configurationRead in session_flows.h reads.
TEST(ScenarioLocalContacts, HeaderMayCarryMoreThanTheCount) {
    Scenario sc;
    sc.localContacts(0x00800000, 1000, 5).localContactHeader(b({5, 0, 0, 0x80, 1, 2, 3}));
    const Radio r = sc.buildRadio();
    EXPECT_EQ(r.flash.read(0x00800000, 16), b({5, 0, 0, 0x80, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// c1 has 5000 voice bytes, so it needs two voice blocks; c2's usedField is written as given.
TEST(ScenarioRecords, DirectoriesHeadersAndVoiceBlocks) {
    CallRecord c1;
    c1.recordType = 2;
    c1.callWay = 1;
    c1.callType = 3;
    c1.localId = 0x123456;
    c1.otherId = 0x00ABCD;
    c1.year = 24;
    c1.month = 5;
    c1.day = 7;
    c1.hour = 9;
    c1.minute = 30;
    c1.lengthTenths = 35;
    c1.voice = voicePattern(5000, 1);  // two voice blocks: 4,094 + 906
    CallRecord c2;
    c2.voice = voicePattern(10, 2);
    c2.usedField = 0xFFFF;
    Scenario sc;
    // RecordAreaLayout {3, 5, 1, 0} places the directories at blocks 3 and 5 of the area. With
    // these two calls, the first directory lists c1's header and the second lists c2's.
    sc.recordArea(0xA00123, {c1, c2}, RecordAreaLayout{3, 5, 1, 0});
    const Radio r = sc.buildRadio();
    // Information 9 returns the address exactly as given (0xA00123), while recordBase rounds it
    // down to the 4096 boundary, 0xA00000.
    EXPECT_EQ(r.info.at(9), b({0x23, 0x01, 0xA0, 0}));
    EXPECT_EQ(r.recordBase(), 0xA00000u);

    const Bytes d1 = r.flash.read(0xA03000, 4096), d2 = r.flash.read(0xA05000, 4096);
    // Tag 0xA5 marks the first directory and 0xA6 the second; these are the bytes recordDownload
    // searches for. Block 4, between them, stays erased.
    EXPECT_EQ(d1[4095], 0xA5);
    EXPECT_EQ(d2[4095], 0xA6);
    EXPECT_EQ(r.flash.tag(0xA04), 0xFF);
    // Directory entries are 2-byte block numbers ended by 0xFFFF. c1's header is at block 0xA09
    // and its voice at 0xA0A and 0xA0B, so c2's header follows at 0xA0C.
    const std::uint32_t h1 = getLe(&d1[0], 2);
    EXPECT_EQ(h1, 0xA09u);
    EXPECT_EQ(getLe(&d1[2], 2), 0xFFFFu);
    const std::uint32_t h2 = getLe(&d2[0], 2);
    EXPECT_EQ(h2, 0xA0Cu);  // after c1's header and two voice blocks

    const Bytes h = r.flash.read(std::uint64_t{h1} << 12, 4096);
    EXPECT_EQ(h[0], 0x21);
    // callType 3 is expected in the high nibble of header byte 1. Bytes 2 to 4 and 5 to 7 hold the
    // two 3-byte IDs.
    EXPECT_EQ(h[1] >> 4, 3);
    EXPECT_EQ(getLe(&h[2], 3), 0x123456u);
    EXPECT_EQ(getLe(&h[5], 3), 0x00ABCDu);
    // Bytes 11 to 17 hold year, 20, month, day, hour, minute and 0. The 20 after the year matches
    // the century that the text test sets explicitly.
    EXPECT_EQ(Bytes(h.begin() + 11, h.begin() + 18), b({24, 20, 5, 7, 9, 30, 0}));
    EXPECT_EQ(getLe(&h[18], 2), 35u);
    // From byte 32 on, the header lists the call's voice blocks as 2-byte numbers closed by
    // 0xFFFF. recordDownload starts reading at this same offset.
    EXPECT_EQ(getLe(&h[32], 2), 0xA0Au);
    EXPECT_EQ(getLe(&h[34], 2), 0xA0Bu);
    EXPECT_EQ(getLe(&h[36], 2), 0xFFFFu);

    const Bytes v2 = r.flash.read(0xA0B000, 4096);
    // The last two bytes of a voice block hold its used byte count: 5000 − 4094 = 906 for c1's
    // second block.
    EXPECT_EQ(getLe(&v2[4094], 2), 906u);
    EXPECT_EQ(Bytes(v2.begin(), v2.begin() + 906), Bytes(c1.voice.begin() + 4094, c1.voice.end()));
    const Bytes c2voice = r.flash.read(0xA0D000, 4096);
    // c2's usedField 0xFFFF replaces the computed count.
    EXPECT_EQ(getLe(&c2voice[4094], 2), 0xFFFFu);
}

TEST(ScenarioRecords, CallsThatCannotBeAddressedAreAProblem) {
    CallRecord big;
    // 4094 × 10 bytes fill exactly ten voice blocks.
    big.voice = Bytes(4094 * 10, 1);
    Scenario sc;
    sc.recordArea(0xFF0000, {big});
    // The scenario's layout trouble is reported through a non-empty problem() string.
    EXPECT_NE(sc.problem(), "");
}

// Every setting read from the text must produce the same radio as the scenario built with the
// fluent calls below.
TEST(ScenarioText, SettingsMatchTheBuilder) {
    const char* text = R"(
# a radio with a password and a record area
ack 1
search 41 42 43 44 45 46 47
read-password 1234
password-states A5 00
handshake silent 06 00 00 00 00 00 00 01
config-sectors 0x20 0x5F
layout shuffled 3
duplicate 3 0x5E
remove-block 9
local-contacts 0x01000000 5000 50
area 6 0x200000 0x27FFFF
boot-picture 0x410000
record-area 0xA00000 first=3 second=4 split=1
call record=2 way=1 type=3 local=0x123456 other=77 time=2024-05-07T09:30:00 length=35 voice=5000
call voice=10 used=0xFFFF
test-item 42 0x1234 0x1200
info 8 00 00 40 00 FF FF 40 00
fault R 2 short value=3 times=2
fault Ack 1 no-reply
strict
delay-us 2000
baud 115200
)";
    Scenario fromText;
    std::string error;
    ASSERT_TRUE(parseScenario(text, fromText, error)) << error;

    // time=2024-05-07T09:30:00 becomes century 20 and year 24, and other=77 is read as decimal.
    CallRecord c1;
    c1.recordType = 2;
    c1.callWay = 1;
    c1.callType = 3;
    c1.localId = 0x123456;
    c1.otherId = 77;
    c1.century = 20;
    c1.year = 24;
    c1.month = 5;
    c1.day = 7;
    c1.hour = 9;
    c1.minute = 30;
    c1.lengthTenths = 35;
    c1.voice = voicePattern(5000, 1);
    CallRecord c2;
    c2.voice = voicePattern(10, 2);
    c2.usedField = 0xFFFF;
    Scenario built;
    // search 41 to 47 are the ASCII bytes of "ABCDEFG". password-states A5 00 becomes
    // passwordStates(0xA5, 0x00), which the radio keeps as write state 0xA5 and read state 0x00,
    // as the checks below show.
    built.ackDigit(1)
        .searchReply(bytesOf("ABCDEFG"))
        .readPassword("1234")
        .passwordStates(0xA5, 0x00)
        .handshake(false, b({6, 0, 0, 0, 0, 0, 0, 1}))
        .configSectors(0x20, 0x5F)
        .layout(SectorLayout::Shuffled, 3)
        .duplicate(3, 0x5E)
        .removeBlock(9)
        .localContacts(0x01000000, 5000, 50)
        .uploadArea(6, 0x200000, 0x27FFFF)
        .bootPictureAddress(0x410000)
        .recordArea(0xA00000, {c1, c2}, RecordAreaLayout{3, 4, 1, 0})
        .testItem(42, 0x1234, 0x1200)
        .info(8, b({0, 0, 0x40, 0, 0xFF, 0xFF, 0x40, 0}))
        .strict()
        .responseDelayUs(2000)
        .baud(115200);

    // Faults are not compared through the built radio; they are checked on fromText directly at
    // the end.
    const Radio t = fromText.buildRadio(), w = built.buildRadio();
    EXPECT_EQ(t.searchReply, w.searchReply);
    EXPECT_EQ(t.ackMode, 1);
    EXPECT_EQ(t.info, w.info);
    EXPECT_EQ(t.versions, w.versions);
    EXPECT_EQ(t.readPasswordState, 0x00);
    EXPECT_EQ(t.writePasswordState, 0xA5);
    EXPECT_EQ(t.readPassword, "1234");
    EXPECT_EQ(t.handshakeReply, w.handshakeReply);
    // "handshake silent" maps to handshake(false, …), which leaves step 6 unanswered.
    EXPECT_FALSE(t.answerHandshakeStep6);
    EXPECT_EQ(t.testItems[42].live, 0x1234);
    EXPECT_EQ(t.testItems[42].stored, 0x1200);
    // The compared regions are the configuration sectors 0x20 to 0x5F, the first 16 blocks of the
    // record area, and two blocks of local contacts from 0x01000000.
    for (std::uint32_t s = 0x20; s <= 0x5F; ++s)
        EXPECT_EQ(t.flash.read(std::uint64_t{s} << 12, 4096),
                  w.flash.read(std::uint64_t{s} << 12, 4096));
    for (std::uint32_t blk = 0xA00; blk < 0xA10; ++blk)
        EXPECT_EQ(t.flash.read(std::uint64_t{blk} << 12, 4096),
                  w.flash.read(std::uint64_t{blk} << 12, 4096))
            << blk;
    EXPECT_EQ(t.flash.read(0x01000000, 4096 * 2), w.flash.read(0x01000000, 4096 * 2));
    // "fault R 2 short value=3 times=2" becomes the Read frame kind, its second occurrence,
    // ShortReply, value 3, and two times.
    ASSERT_EQ(fromText.faults().size(), 2u);
    EXPECT_EQ(fromText.faults()[0].kind, FrameKind::Read);
    EXPECT_EQ(fromText.faults()[0].nth, 2);
    EXPECT_EQ(fromText.faults()[0].times, 2);
    EXPECT_EQ(fromText.faults()[0].type, FaultType::ShortReply);
    EXPECT_EQ(fromText.faults()[0].value, 3);
    EXPECT_EQ(fromText.faults()[1].kind, FrameKind::Ack);
    EXPECT_TRUE(fromText.isStrict());
    EXPECT_EQ(fromText.responseDelay(), 2000);
    EXPECT_EQ(fromText.baudRate(), 115200);
}

TEST(ScenarioText, ImageFileCalibrationAndBlocks) {
    cw::test::TempDir dir;
    std::string image(56 * 4096, '\0');
    // Each image byte holds its sector index plus 1, so block 5 reads 6.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i / 4096 + 1);
    cw::test::writeFile(dir / "radio.dat", image);
    // The image path inside the scenario file resolves against that file's directory.
    cw::test::writeFile(dir / "radio.txt", "image radio.dat\ncalibration AA BB\nblock 7 01 02\n");
    Scenario sc;
    std::string error;
    ASSERT_TRUE(loadScenarioFile(dir / "radio.txt", sc, error)) << error;
    EXPECT_EQ(sc.blockBytes(5)[100], 6);
    const Bytes block2 = sc.blockBytes(2), block7 = sc.blockBytes(7);
    EXPECT_EQ(Bytes(block2.begin(), block2.begin() + 3), b({0xAA, 0xBB, 3}));
    // A block line shorter than 4096 bytes is padded with 0xFF, and byte 4095 still becomes the
    // block's tag.
    EXPECT_EQ(Bytes(block7.begin(), block7.begin() + 3), b({1, 2, 0xFF}));
    EXPECT_EQ(sc.blockBytes(7)[4095], blockTag(7));

    Scenario missing;
    // The fourth argument is the directory for relative paths, and the error names the full path
    // that was tried.
    EXPECT_FALSE(parseScenario("image nowhere.dat", missing, error, dir.path()));
    EXPECT_EQ(error, "line 1: cannot read " + (dir / "nowhere.dat").string());
}

// Each scenario file shipped under tools/radiosim/scenarios must parse without error.
TEST(ScenarioText, ShippedScenariosLoad) {
    for (const char* name : {"healthy.txt", "faulty.txt"}) {
        Scenario sc;
        std::string error;
        EXPECT_TRUE(
            loadScenarioFile(cw::test::sourceDir() / "tools/radiosim/scenarios" / name, sc, error))
            << name << ": " << error;
    }
}

TEST(ScenarioText, BadLinesAreNamed) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"ack one", "line 1: not a number: one"},
        {"\n\nlayout sideways", "line 3: unknown layout sideways"},
        {"fault R 0 short", "line 1: NTH counts from 1"},
        {"fault Q 1 short", "line 1: unknown frame kind Q"},
        {"fault R 1 slow", "line 1: unknown fault slow"},
        {"local-header 01 02", "line 1: sixteen bytes wanted"},
        {"test-item 56 1", "line 1: test items are 1 to 55"},
        {"frobnicate", "line 1: unknown setting frobnicate"},
        // The programmed image's lines.
        {"channel 1 A 440.00000 440.00000", "line 1: channel needs \"image defaults\" before it"},
        {"image defaults\nchannel 1 A 520.00000 440.00000",
         "line 2: frequency outside the bands: 520.00000"},
        {"image defaults\nchannel 1 A 4400.00000 440.00000", "line 2: not a frequency: 4400.00000"},
        {"image defaults\nchannel 1006 A 440.00000 440.00000",
         "line 2: channels with a name are 1 to 1005"},
        {"image defaults\nchannel 1 ABCDEFGHIJKLMNOPQ 440.00000 440.00000",
         "line 2: name longer than 16 bytes: ABCDEFGHIJKLMNOPQ"},
        {"image defaults\nchannel 1 A 440.00000 440.00000 trunked",
         "line 2: unknown channel type trunked"},
        {"image defaults\nzone Z 1 2", "line 2: no channel 2 in the list"},
        {"image defaults\ncontact C group", "line 2: call ID wanted"},
        {"image defaults\ncontact C group 0", "line 2: call IDs are 1 to 16776415"},
        {"image defaults\ncontact C group 9\ncontact D group 9",
         "line 3: a contact of that call type has ID 9 already"},
        {"image defaults\ncontact C all\ncontact D all",
         "line 3: there is an all-call contact already"},
        {"image defaults\ncontact C group 9\ncontact C private 9",
         "line 3: a contact has that name already"},
    };
    // A fresh Scenario per case keeps an earlier text's settings out of the next case.
    for (auto [text, want] : bad) {
        Scenario sc;
        std::string error;
        EXPECT_FALSE(parseScenario(text, sc, error)) << text;
        EXPECT_EQ(error, want);
    }
}

}  // namespace
}  // namespace cw::radiosim
