// The calibration block: the field table and every form's encoding, the microphone gains,
// and finding, reading and writing the block's sector in the simulated radio.

#include "link/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "support/service_sim.h"

namespace {

using namespace cw;
using cw::radiosim::Bytes;
using cw::radiosim::Fault;
using cw::radiosim::FaultType;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;
using cw::test::handshakeFrames;
using cw::test::ServiceSim;
using cw::test::operator+;
using cw::test::wakeFrames;
using Lines = std::vector<std::string>;

// One document for the encoding tests: a new image is zero-filled and 46 MB.
CDMRDoc& doc() {
    // A function-local static, so every encoding test works on the same document, built on first
    // use. Each test writes the bytes it checks before reading them, so no result depends on what
    // an earlier test left in the block.
    static CDMRDoc d;
    return d;
}

std::uint8_t* block() {
    // Points into doc() itself, so bytes written through this pointer are the ones
    // StoreCalibFieldText and CalibFieldText see when handed doc(), and the reverse.
    return doc().at(kCalibrationAt);
}

// --- the table -----------------------------------------------------------------------------

TEST(CalibrationFields, RunsExpandToTheirControlsAndOffsets) {
    // The whole table holds 113 fields. The rows below pin the far end of each run, where a wrong
    // step between ids and offsets would show.
    EXPECT_EQ(kCalibrationFields.size(), 113u);
    // An expected table entry: the control id, the byte offset inside the block, the form, and the
    // number of list entries. The entry count is 0 for the Frequency, Tenths and Word forms.
    struct Row {
        int control;
        int offset;
        CalibForm form;
        int entries;
    };
    // The ends of every run whose ids and offsets step differently.
    const Row rows[] = {
        {kCalibDivisionRatioId + 1, 13, CalibForm::ByteList, 32},
        {kCalibUhfLowPowerId + 8, 30, CalibForm::ByteList, 256},
        {kCalibTestRxFreqId + 8, 56, CalibForm::Frequency, 0},
        {kCalibUhfPowerStepId + 14, 78, CalibForm::ByteList, 256},
        {kCalibVhf4FskId + 7, 173, CalibForm::ByteList, 256},
        {kCalibVhfTestRxFreqId + 8, 200, CalibForm::Frequency, 0},
        {kCalibPowerStepId + 14, 222, CalibForm::ByteList, 256},
        {kCalibVoxLevelId + 8, 272, CalibForm::WordList, 4096},
        {kCalibIfRangeId + 1, 388, CalibForm::Frequency, 0},
        {kCalibRfModuleId + 4, 516, CalibForm::ByteList, 32},
        {kCalibMicRegisterId + 4, 526, CalibForm::ByteList, 16},
        {kCalibSquelchLevelId + 11, 539, CalibForm::ByteList, 128},
        {kCalibBasebandId + 4, 646, CalibForm::ByteList, 256},
        {kCalibControllerId + 2, 674, CalibForm::ByteList, 256},
        {kCalibVhfBandValueId, 206, CalibForm::Tenths, 0},
        {kCalibStabilityWordId, 14, CalibForm::Word, 0},
    };
    // Each control must be found, and its offset, form and entry count must match. The control id
    // is streamed with every failure so the failing row is named.
    for (const Row& r : rows) {
        const CalibrationField* f = findCalibrationField(r.control);
        ASSERT_NE(f, nullptr) << r.control;
        EXPECT_EQ(f->offset, r.offset) << r.control;
        EXPECT_EQ(f->form, r.form) << r.control;
        EXPECT_EQ(f->entries, r.entries) << r.control;
    }
    // Not every id is a field: a lookup of the version id returns null, so a caller must test the
    // pointer before using it.
    EXPECT_EQ(findCalibrationField(kCalibVersionId), nullptr) << "the version text is not a field";
}

TEST(CalibrationFields, ListEntryTexts) {
    // Division-ratio entries are 1-based in their text, so entry 0 reads "1" and entry 31 reads
    // "32". Receive-correction entry 1023 reads "1023", its own index.
    EXPECT_EQ(CalibListEntryText(*findCalibrationField(kCalibDivisionRatioId), 0), "1");
    EXPECT_EQ(CalibListEntryText(*findCalibrationField(kCalibDivisionRatioId), 31), "32");
    EXPECT_EQ(CalibListEntryText(*findCalibrationField(kCalibRxCorrectionId), 1023), "1023");
    // The crystal list names its four entries instead of numbering them; all of them are collected
    // in entry order and compared at once.
    const CalibrationField& crystal = *findCalibrationField(kCalibCrystalListId);
    std::vector<std::string> names;
    for (int i = 0; i < crystal.entries; ++i) names.push_back(CalibListEntryText(crystal, i));
    EXPECT_EQ(names, (std::vector<std::string>{"12.8M", "13M", "25.6M", "26M"}));
}

// --- list fields: what a value shows and what a selection stores ---------------------------

struct ListCase {
    const char* name;
    int control;
    Bytes stored;   // the field's bytes in the block
    int selection;  // what the list shows (-1: no entry)
};

// Lets gtest print a case by its name rather than dumping its bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class CalibrationList : public testing::TestWithParam<ListCase> {};

// A round trip. The stored bytes must show as the selection, and storing that selection back over
// bytes prefilled with 0xEE must give exactly the same bytes, so any byte the store skipped would
// still read 0xEE.
TEST_P(CalibrationList, ShowsAndStoresTheSameValue) {
    const ListCase& c = GetParam();
    const CalibrationField& f = *findCalibrationField(c.control);
    // Only the field's own bytes are set; the rest of the shared block keeps whatever earlier
    // tests wrote.
    std::copy(c.stored.begin(), c.stored.end(), block() + f.offset);
    EXPECT_EQ(CalibListSelection(f, block()), c.selection);

    if (c.selection >= 0) {
        std::fill_n(block() + f.offset, c.stored.size(), 0xEE);
        StoreCalibListSelection(f, c.selection, block());
        EXPECT_EQ(Bytes(block() + f.offset, block() + f.offset + c.stored.size()), c.stored);
    } else {
        // A list without a selection keeps the bytes it shows.
        StoreCalibListSelection(f, -1, block());
        EXPECT_EQ(Bytes(block() + f.offset, block() + f.offset + c.stored.size()), c.stored);
    }
}

// Worked values. A division ratio stores 1 to 32 for entries 0 to 31, so 0 and 33 have none.
// Crystal byte 8 is entry 0 and 11 is entry 3, while 5 has none. Two-byte fields are read low byte
// first: {0xFF,0x03} is 0x03FF = 1023, and {0x00,0x04} = 1024 is past the list. {0xFF,0x0F} = 4095
// is the last vox entry, and an erased {0xFF,0xFF} has no entry. A 128-entry squelch level cannot
// show 128.
INSTANTIATE_TEST_SUITE_P(
    Values, CalibrationList,
    testing::Values(ListCase{"DivisionRatioOne", kCalibDivisionRatioId, {1}, 0},
                    ListCase{"DivisionRatioThirtyTwo", kCalibDivisionRatioId + 1, {32}, 31},
                    ListCase{"DivisionRatioZeroHasNoEntry", kCalibDivisionRatioId, {0}, -1},
                    ListCase{"DivisionRatioAboveRange", kCalibDivisionRatioId, {33}, -1},
                    ListCase{"ByteZero", kCalibUhfLowPowerId, {0}, 0},
                    ListCase{"ByteTop", kCalibUhfLowPowerId + 8, {255}, 255},
                    ListCase{"CrystalTwentySix", kCalibCrystalListId, {11}, 3},
                    ListCase{"CrystalTwelvePointEight", kCalibCrystalListId, {8}, 0},
                    ListCase{"CrystalFiveHasNoEntry", kCalibCrystalListId, {5}, -1},
                    ListCase{"SquelchNine", kCalibSquelchListId, {9}, 9},
                    ListCase{"SquelchTenHasNoEntry", kCalibSquelchListId, {10}, -1},
                    ListCase{
                        "ReceiveCorrectionLowByteFirst", kCalibRxCorrectionId, {0xFF, 0x03}, 1023},
                    ListCase{"ReceiveCorrectionAboveRange", kCalibRxCorrectionId, {0x00, 0x04}, -1},
                    ListCase{"VoxLevelTop", kCalibVoxLevelId + 8, {0xFF, 0x0F}, 4095},
                    ListCase{"VoxLevelErased", kCalibVoxLevelId, {0xFF, 0xFF}, -1},
                    ListCase{"RfModuleThirtyOne", kCalibRfModuleId + 4, {31}, 31},
                    ListCase{"MicrophoneGainRegister", kCalibMicRegisterId + 2, {127}, 127},
                    ListCase{"SquelchLevelAboveRange", kCalibSquelchLevelId + 11, {128}, -1}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// --- edit fields ---------------------------------------------------------------------------

struct EditCase {
    const char* name;
    int control;
    std::string typed;
    Bytes stored;
    std::string shown;  // the field's text afterwards
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class CalibrationEdit : public testing::TestWithParam<EditCase> {};

TEST_P(CalibrationEdit, StoresTheTypedText) {
    const EditCase& c = GetParam();
    const CalibrationField& f = *findCalibrationField(c.control);
    // The 0xEE fill makes any byte the store fails to write show up in the comparison below.
    std::fill_n(block() + f.offset, c.stored.size(), 0xEE);
    StoreCalibFieldText(f, c.typed, doc());
    EXPECT_EQ(Bytes(block() + f.offset, block() + f.offset + c.stored.size()), c.stored);
    // The text read back is the value as stored after clamping or cutting, not the typed text. For
    // example, "415.55" shows "415.5", and "100" below the lower band limit shows "136.00000".
    EXPECT_EQ(CalibFieldText(f, doc()), c.shown);
}

// The document's band limits: UHF 400-480 MHz, VHF 136-174 MHz, no model code.
INSTANTIATE_TEST_SUITE_P(
    Texts, CalibrationEdit,
    testing::Values(
        EditCase{
            "TenthsAboveRangeBecomesOneHundred", kCalibLowFreqId, "700", {0x00, 0x10}, "100.0"},
        EditCase{
            "TenthsBelowRangeBecomesOneHundred", kCalibLowFreqId, "99.9", {0x00, 0x10}, "100.0"},
        EditCase{"TenthsEmptyBecomesOneHundred", kCalibVhfLowFreqId, "", {0x00, 0x10}, "100.0"},
        EditCase{"TenthsWhole", kCalibLowFreqId, "400", {0x00, 0x40}, "400.0"},
        EditCase{"TenthsOneDecimal", kCalibHighFreqId, "415.5", {0x55, 0x41}, "415.5"},
        EditCase{
            "TenthsFurtherDecimalsAreCut", kCalibVhfBandValueId, "415.55", {0x55, 0x41}, "415.5"},
        EditCase{"TenthsTrailingPoint", kCalibLowFreqId, "400.", {0x00, 0x40}, "400.0"},
        EditCase{"TenthsTopOfRange", kCalibLowFreqId, "600", {0x00, 0x60}, "600.0"},
        EditCase{"MHzTwenty", kCalibTcxoId, "20", {0x00, 0x00, 0x00, 0x02}, "20.00"},
        EditCase{"MHzClampedLow", kCalibStabilityId, "5", {0x00, 0x00, 0x00, 0x01}, "10.00"},
        EditCase{"MHzEmptyIsUnset", kCalibStabilityId, "", {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        EditCase{"WordDecimal", kCalibStabilityWordId, "1234", {0xD2, 0x04}, "1234"},
        EditCase{
            "WordAboveSixteenBitsIsClamped", kCalibStabilityWordId, "99999", {0xFF, 0xFF}, "65535"},
        EditCase{"FrequencyInsideTheBand",
                 kCalibTestRxFreqId,
                 "450.125",
                 {0x00, 0x25, 0x01, 0x45},
                 "450.12500"},
        EditCase{"FrequencyBelowTheLowerLimit",
                 kCalibTestRxFreqId + 4,
                 "100",
                 {0x00, 0x00, 0x60, 0x13},
                 "136.00000"},
        EditCase{"FrequencyBetweenTheBands",
                 kCalibVhfTestRxFreqId,
                 "200",
                 {0x00, 0x00, 0x00, 0x40},
                 "400.00000"},
        EditCase{"FrequencyAboveTheUpperLimit",
                 kCalibRfFreqId,
                 "500",
                 {0x00, 0x00, 0x00, 0x48},
                 "480.00000"},
        EditCase{"FrequencyEmptyIsUnset", kCalibIfRangeId, "", {0xFF, 0xFF, 0xFF, 0xFF}, ""}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Text the frequency form rejects leaves the field untouched, so the 0x11 fill must survive. This
// differs from the cases above, where an out-of-band number is clamped and written.
TEST(CalibrationEdit, FrequencyTextTheRuleRefusesStoresNothing) {
    const CalibrationField& f = *findCalibrationField(kCalibTestRxFreqId + 8);
    std::fill_n(block() + f.offset, 4, 0x11);
    StoreCalibFieldText(f, "1234.5", doc());
    EXPECT_EQ(Bytes(block() + f.offset, block() + f.offset + 4), (Bytes{0x11, 0x11, 0x11, 0x11}));
}

// The internal gain is the low four bits and the external gain is bits 4 and 5, so 0x25 gives 5
// and 2. A new internal gain replaces only the low nibble and is capped at 15, so 20 gives 0xAF. A
// new external gain replaces only bits 4 and 5, so 0xFF with 0 becomes 0xCF.
TEST(MicrophoneGains, EachKeepsTheOtherBits) {
    EXPECT_EQ(InternalMicGain(0x25), 5);
    EXPECT_EQ(ExternalMicGain(0x25), 2);
    EXPECT_EQ(WithInternalMicGain(0xA5, 12), 0xAC);
    EXPECT_EQ(WithInternalMicGain(0xA5, 20), 0xAF);
    EXPECT_EQ(WithExternalMicGain(0xC5, 1), 0xD5);
    EXPECT_EQ(WithExternalMicGain(0xFF, 0), 0xCF);
}

// --- the radio exchange --------------------------------------------------------------------

Bytes calibrationPattern(std::uint8_t seed) {
    // One kCalibrationSize block whose bytes step by 13 from the seed, wrapping at 256. Different
    // seeds give different blocks, so data read from the wrong place does not match.
    Bytes b(kCalibrationSize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return b;
}

// Formats a frame the way sim.frames() records it: kind, then hex address, then decimal length,
// such as "R 0x2FFF 1" for the tag of sector 2.
std::string line(const char* kind, std::uint32_t address, int length) {
    char text[48];
    std::snprintf(text, sizeof text, "%s 0x%X %d", kind, address, length);
    return text;
}

Lines tagReads(std::uint32_t first, std::uint32_t last) {
    Lines out;
    // The scan reads one tag byte from the last byte of each 4096-byte sector, from first to last
    // inclusive; for sector 3 that is "R 0x3FFF 1".
    for (std::uint32_t s = first; s <= last; ++s) out.push_back(line("R", s * 4096 + 4095, 1));
    return out;
}

Lines locateFrames() {
    // Every calibration exchange begins the same way: waking the radio, three information queries
    // (4, 1, then 10), and the handshake, all before any sector is touched.
    return wakeFrames() + Lines{"Info 4", "Info 1", "Info 10"} + handshakeFrames();
}

// The sector a write claims: the first whose tag reads 0 after the scan's rule.
std::uint32_t firstFreeSector(const Scenario& scenario) {
    // Walks the sectors in scenario order and returns the first whose tag is 0 or repeats a tag
    // already seen, which is where a write claims a sector. It returns 0 when there is none, and
    // the caller must reject that, because sector 0 never holds the block.
    std::vector<std::uint8_t> seen;
    for (const auto& [s, content] : scenario.sectors()) {
        const bool repeat = std::find(seen.begin(), seen.end(), content.tag) != seen.end();
        if (repeat || content.tag == 0) return s;
        seen.push_back(content.tag);
    }
    return 0;
}

TEST(CalibrationLink, ReadFindsTheTaggedSectorWhereverItIs) {
    // Both layouts must work. With shuffled sectors, the block tagged 2 is found by scanning tags
    // up to it, not by position; then 768 block bytes are read and the tag byte is written back.
    // ackDigit(1) with strict() also checks that the replies are acknowledged as the radio asks.
    for (auto layout : {radiosim::SectorLayout::InOrder, radiosim::SectorLayout::Shuffled}) {
        const Scenario scenario =
            Scenario{}.layout(layout, 7).calibration(calibrationPattern(3)).ackDigit(1).strict();
        ServiceSim sim(scenario);
        auto transport = sim.transport();
        CalibrationLink link(*transport);
        std::array<std::uint8_t, kCalibrationSize> out{};
        ASSERT_TRUE(link.ReadBlock(out)) << link.errorKey();
        EXPECT_EQ(Bytes(out.begin(), out.end()), calibrationPattern(3));
        EXPECT_EQ(link.versionText(), "SIM V1.00");
        EXPECT_EQ(link.ackMode(), 1);
        EXPECT_FALSE(sim.link.isOpen());
        // sectorOf(2) is where the scenario placed the block tagged 2; the scan stops there, so
        // only sectors up to it are read.
        const std::uint32_t s = scenario.sectorOf(2);
        EXPECT_EQ(sim.frames(), (locateFrames() + tagReads(scenario.firstSector(), s) +
                                 Lines{line("R", s * 4096, 768), line("W", s * 4096 + 4095, 1)}));
        EXPECT_TRUE(sim.link.violations().empty());
    }
}

// A write first locates the tagged sector as a read does, then sends the block to the sector's
// start and rewrites its tag byte. The simulated flash must then hold the block and tag 2.
TEST(CalibrationLink, WriteSendsTheBlockAndItsTag) {
    const Scenario scenario = Scenario{}.layout(radiosim::SectorLayout::Shuffled, 3);
    ServiceSim sim(scenario);
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    const Bytes block = calibrationPattern(9);
    std::array<std::uint8_t, kCalibrationSize> data{};
    std::copy(block.begin(), block.end(), data.begin());
    ASSERT_TRUE(link.WriteBlock(data)) << link.errorKey();
    const std::uint32_t s = scenario.sectorOf(2);
    EXPECT_EQ(sim.frames(), (locateFrames() + tagReads(scenario.firstSector(), s) +
                             Lines{line("W", s * 4096, 768), line("W", s * 4096 + 4095, 1)}));
    const radiosim::Radio radio = sim.radio();
    EXPECT_EQ(radio.flash.read(s * 4096, kCalibrationSize), block);
    EXPECT_EQ(radio.flash.tag(s), 2);
    EXPECT_FALSE(sim.link.isOpen());
}

// With no sector tagged 2, the scan reads every sector to the last and then claims the first free
// one. Its tag is written first, then the block, then the tag again.
TEST(CalibrationLink, WriteClaimsTheFirstFreeSectorWhenNoneIsTagged) {
    const Scenario scenario = Scenario{}.removeBlock(2);
    ServiceSim sim(scenario);
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> data{};
    data.fill(0x42);
    ASSERT_TRUE(link.WriteBlock(data)) << link.errorKey();
    const std::uint32_t s = firstFreeSector(scenario);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(sim.frames(),
              (locateFrames() + tagReads(scenario.firstSector(), scenario.lastSector()) +
               Lines{line("W", s * 4096 + 4095, 1), line("W", s * 4096, 768),
                     line("W", s * 4096 + 4095, 1)}));
    EXPECT_EQ(sim.radio().flash.tag(s), 2);
}

// A read that finds no tagged sector reports IDS_NoFind_Sector. It leaves the caller's 0x5A fill
// as it was, sends no write frame and still closes the link.
TEST(CalibrationLink, ReadOfARadioWithoutTheBlockFindsNothingAndChangesNothing) {
    const Scenario scenario = Scenario{}.removeBlock(2);
    ServiceSim sim(scenario);
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> out;
    out.fill(0x5A);
    EXPECT_FALSE(link.ReadBlock(out));
    EXPECT_STREQ(link.errorKey(), "IDS_NoFind_Sector");
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0x5A; }));
    EXPECT_EQ(sim.count(FrameKind::Write), 0);
    EXPECT_FALSE(sim.link.isOpen());
}

// With neither a tagged sector nor a free one, the write stops with IDS_ERR_TMode before any write
// frame is sent.
TEST(CalibrationLink, WriteWithNoFreeSectorWritesNothing) {
    ServiceSim sim(Scenario{}.removeBlock(2).removeBlock(55).noFreeSector());
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> data{};
    EXPECT_FALSE(link.WriteBlock(data));
    EXPECT_STREQ(link.errorKey(), "IDS_ERR_TMode");
    EXPECT_EQ(sim.count(FrameKind::Write), 0);
    EXPECT_FALSE(sim.link.isOpen());
}

TEST(CalibrationLink, SectorZeroNeverHoldsTheBlock) {
    // A configuration range from sector 0 puts block 2 there; 0 also means "no sector".
    ServiceSim sim(Scenario{}.configSectors(0, 0x3F));
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> data{};
    // The read reports the block missing and the write fails with IDS_ERR_WRITE. Neither sends a
    // write frame, so sector 0 is never overwritten.
    EXPECT_FALSE(link.ReadBlock(data));
    EXPECT_STREQ(link.errorKey(), "IDS_NoFind_Sector");
    EXPECT_FALSE(link.WriteBlock(data));
    EXPECT_STREQ(link.errorKey(), "IDS_ERR_WRITE");
    EXPECT_EQ(sim.count(FrameKind::Write), 0);
}

// Builds a fault that hits frames of one kind, counting from the nth such frame.
Fault fault(FrameKind kind, int nth, FaultType type) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.type = type;
    f.times = 0;  // every frame of the kind from nth on: a retry fails as well
    return f;
}

// One failing step: which operation to run, how to break the simulated radio before the link is
// made, and the error key that step must report.
struct StepCase {
    const char* name;
    bool write;
    std::function<void(ServiceSim&)> arrange;
    const char* error;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class CalibrationSteps : public testing::TestWithParam<StepCase> {};

// Every step's failure must return false, report its own key and leave the link closed. The
// buffer's 0x33 fill must come through unchanged.
TEST_P(CalibrationSteps, FailureClosesTheLinkAndNamesTheStep) {
    const StepCase& c = GetParam();
    ServiceSim sim(Scenario{}.calibration(calibrationPattern(1)));
    c.arrange(sim);
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> data;
    data.fill(0x33);
    EXPECT_FALSE(c.write ? link.WriteBlock(data) : link.ReadBlock(data));
    EXPECT_STREQ(link.errorKey(), c.error);
    EXPECT_FALSE(sim.link.isOpen());
    // A failed read hands over nothing.
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b == 0x33; }));
}

// Wraps a fault into an arrange function. The fault is copied into both lambdas, so it outlives
// this call, and it is installed on the simulator's engine through withEngine.
auto addFault(Fault f) {
    return [f](ServiceSim& s) { s.link.withEngine([f](radiosim::Engine& e) { e.addFault(f); }); };
}

// InfoQuery counts follow the query order 4, 1, 10: the first is the radio information, the second
// the version text and the third the configuration range. In a write, the first Write frame is the
// block and the second its tag. In a read, the only Write frame is the tag written back after the
// block.
INSTANTIATE_TEST_SUITE_P(
    Steps, CalibrationSteps,
    testing::Values(
        StepCase{"PortMissing", false, [](ServiceSim& s) { s.link.setAvailable(false); },
                 "IDS_ERR_PORTCONN"},
        StepCase{"NoSearchAnswer", false, addFault(fault(FrameKind::Search, 1, FaultType::NoReply)),
                 "IDS_ERR_CONNECT"},
        StepCase{"SysInfoRefused", true, addFault(fault(FrameKind::SysInfo, 1, FaultType::Nak)),
                 "IDS_ERR_GMode"},
        StepCase{"RadioInformation", false,
                 addFault(fault(FrameKind::InfoQuery, 1, FaultType::NoReply)), "IDS_ERR_READ"},
        StepCase{"VersionText", true, addFault(fault(FrameKind::InfoQuery, 2, FaultType::NoReply)),
                 "IDS_ERR_READ"},
        StepCase{"ConfigurationRange", false,
                 addFault(fault(FrameKind::InfoQuery, 3, FaultType::ShortPayload)), "IDS_ERR_READ"},
        StepCase{"ProgrammingMode", false,
                 addFault(fault(FrameKind::FamilyWord, 1, FaultType::Nak)), "IDS_ERR_EnterMode"},
        StepCase{"TagRead", true, addFault(fault(FrameKind::Read, 1, FaultType::NoReply)),
                 "IDS_ERR_READ"},
        StepCase{"BlockRead", false, addFault(fault(FrameKind::Read, 2, FaultType::ShortReply)),
                 "IDS_ERR_READ"},
        StepCase{"BlockReadWrongEcho", false,
                 addFault(fault(FrameKind::Read, 2, FaultType::WrongAddressEcho)), "IDS_ERR_READ"},
        StepCase{"TagRewriteAfterRead", false, addFault(fault(FrameKind::Write, 1, FaultType::Nak)),
                 "IDS_ERR_WRITE"},
        StepCase{"BlockWrite", true, addFault(fault(FrameKind::Write, 1, FaultType::Nak)),
                 "IDS_ERR_WRITE"},
        StepCase{"TagWrite", true, addFault(fault(FrameKind::Write, 2, FaultType::NoReply)),
                 "IDS_ERR_WRITE"}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Claiming a free sector starts by writing its tag. When that first write is refused, the write
// ends there with one write frame in all and no block sent.
TEST(CalibrationSteps, ClaimThatFailsEndsTheWrite) {
    ServiceSim sim(Scenario{}.removeBlock(2).fault(fault(FrameKind::Write, 1, FaultType::Nak)));
    auto transport = sim.transport();
    CalibrationLink link(*transport);
    std::array<std::uint8_t, kCalibrationSize> data{};
    EXPECT_FALSE(link.WriteBlock(data));
    EXPECT_STREQ(link.errorKey(), "IDS_ERR_WRITE");
    EXPECT_EQ(sim.count(FrameKind::Write), 1);
}

}  // namespace
