/*
 * Describes the fields of the calibration block and moves the block to and from the radio. kRuns
 * holds the field table in compressed form and is expanded at compile time into kFields, which a
 * static_assert checks for overlapping bytes and repeated controls. The list, text and gain
 * helpers translate between control values and block bytes. CalibrationLink finds or claims the
 * sector on the radio whose last byte holds kCalibrationTag, then reads or writes the block there.
 */
#include "link/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "link/embedded_upload.h"
#include "link/radio_protocol.h"
#include "settings/span_step.h"

namespace cw {

// ------------------------------------------------------------------------------------------
// The field table

namespace {

// A run of fields of one kind at evenly spaced offsets and control ids.
struct FieldRun {
    // Control id of the run's first field.
    int control;
    // Block offset of the run's first field.
    int offset;
    // Number of fields in the run.
    int count;
    // Bytes between consecutive fields.
    int offsetStep;
    // Difference between consecutive control ids.
    int controlStep;
    CalibForm form;
    // List forms only: the number of list entries.
    int entries = 0;
    // List forms only: the stored value of entry 0.
    int base = 0;
};

using F = CalibForm;
// For example, the VOX run {kCalibVoxLevelId, 256, 9, 2, 1, WordList, 4096} expands to nine fields
// at offsets 256, 258 and so on up to 272. Their controls run from kCalibVoxLevelId to
// kCalibVoxLevelId + 8, and each is a 4096-entry list.
constexpr FieldRun kRuns[] = {
    {kCalibLowFreqId, 0, 1, 0, 0, F::Tenths},                   // lowest built-in frequency
    {kCalibHighFreqId, 2, 1, 0, 0, F::Tenths},                  // highest built-in frequency
    {kCalibTcxoId, 4, 1, 0, 0, F::MHz},                         // temperature-compensated crystal
    {kCalibStabilityId, 8, 1, 0, 0, F::MHz},                    // frequency stability
    {kCalibDivisionRatioId, 12, 2, 1, 1, F::ByteList, 32, 1},   // crystal division ratios, 1..32
    {kCalibStabilityWordId, 14, 1, 0, 0, F::Word},              // frequency stability word
    {kCalibUhfLowPowerId, 22, 9, 1, 1, F::ByteList, 256},       // low power, 4FSK, UHF deviation
    {3536, 36, 2, 1, 1, F::ByteList, 256},                      // volume calibration
    {kCalibRxCorrectionId, 39, 1, 0, 0, F::WordList, 1024},     // receive frequency correction
    {3542, 42, 3, 1, 1, F::ByteList, 256},                      // varactor tuning
    {kCalibTestRxFreqId, 48, 3, 4, 4, F::Frequency},            // test receive frequencies
    {kCalibUhfPowerStepId, 64, 15, 1, 1, F::ByteList, 256},     // UHF power steps
    {kCalibSquelchListId, 79, 1, 0, 0, F::ByteList, 10},        // digital squelch level
    {kCalibVhf4FskId, 166, 8, 1, 1, F::ByteList, 256},          // VHF 4FSK, VHF deviation
    {3576, 176, 3, 1, 1, F::ByteList, 256},                     // VHF power steps
    {kCalibVhfTestRxFreqId, 192, 3, 4, 4, F::Frequency},        // VHF test receive frequencies
    {kCalibVhfLowFreqId, 204, 1, 0, 0, F::Tenths},              // lowest VHF built-in frequency
    {kCalibVhfBandValueId, 206, 1, 0, 0, F::Tenths},            // VHF band value
    {kCalibPowerStepId, 208, 15, 1, 1, F::ByteList, 256},       // power steps
    {kCalibVoxLevelId, 256, 9, 2, 1, F::WordList, 4096},        // VOX levels 1..9
    {kCalibIfRangeId, 384, 2, 4, 1, F::Frequency},              // intermediate-frequency range
    {kCalibRfModuleId, 512, 3, 1, 1, F::ByteList, 256},         // RF module
    {kCalibRfModuleId + 3, 515, 2, 1, 1, F::ByteList, 32},      // RF module
    {kCalibCrystalListId, 517, 1, 0, 0, F::ByteList, 4, 8},     // reference crystal
    {kCalibRfFreqId, 520, 1, 0, 0, F::Frequency},               // RF module frequency
    {kCalibMicRegisterId, 524, 1, 0, 0, F::ByteList, 32},       // microphone analog gain register
    {kCalibMicRegisterId + 2, 525, 1, 0, 0, F::ByteList, 128},  // microphone digital gain register
    {kCalibMicRegisterId + 4, 526, 1, 0, 0, F::ByteList, 16},   // microphone modulation register
    {kCalibSquelchLevelId, 528, 12, 1, 1, F::ByteList, 128},    // squelch levels
    {kCalibBasebandId, 640, 3, 1, 1, F::ByteList, 256},         // baseband chip
    {kCalibBasebandId + 3, 645, 2, 1, 1, F::ByteList, 256},     // baseband chip
    {kCalibControllerId, 672, 3, 1, 1, F::ByteList, 256},       // controller
};

// Total fields across all runs, which sizes kFields.
constexpr std::size_t kFieldCount = [] {
    std::size_t n = 0;
    for (const FieldRun& r : kRuns) n += static_cast<std::size_t>(r.count);
    return n;
}();

// Field k of a run gets the control r.control + k * controlStep and the offset r.offset + k *
// offsetStep.
constexpr std::array<CalibrationField, kFieldCount> kFields = [] {
    std::array<CalibrationField, kFieldCount> out{};
    std::size_t i = 0;
    for (const FieldRun& r : kRuns)
        for (int k = 0; k < r.count; ++k)
            out[i++] = CalibrationField{r.control + k * r.controlStep,
                                        static_cast<std::uint16_t>(r.offset + k * r.offsetStep),
                                        r.form, static_cast<std::uint16_t>(r.entries),
                                        static_cast<std::uint8_t>(r.base)};
    return out;
}();

// Every field lies inside the block and no two fields share a byte or a control.
constexpr bool fieldsAreDisjoint() {
    // Marks every byte that each field covers, using the field's width(), and rejects a byte that
    // is marked twice.
    std::array<bool, kCalibrationSize> used{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const CalibrationField& f = kFields[i];
        if (f.offset + f.width() > static_cast<int>(kCalibrationSize)) return false;
        for (int b = 0; b < f.width(); ++b) {
            if (used[f.offset + b]) return false;
            used[f.offset + b] = true;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (kFields[j].control == f.control) return false;
    }
    return true;
}
// An edit to kRuns that overlaps bytes, reuses a control or runs past kCalibrationSize stops the
// build.
static_assert(fieldsAreDisjoint());

// Entry names for the reference-crystal list, shown in place of numbers.
constexpr const char* kCrystalNames[] = {"12.8M", "13M", "25.6M", "26M"};

// WordList fields read two bytes little-endian; every other form reads one byte.
int fieldValue(const CalibrationField& f, const std::uint8_t* block) {
    return f.form == CalibForm::WordList ? u16le(block + f.offset) : block[f.offset];
}

}  // namespace

const std::span<const CalibrationField> kCalibrationFields(kFields);

// Linear search over kFields; returns null for a control that is not in the table.
const CalibrationField* findCalibrationField(int control) {
    for (const CalibrationField& f : kFields)
        if (f.control == control) return &f;
    return nullptr;
}

std::string CalibListEntryText(const CalibrationField& field, int entry) {
    // Lists other than the crystal list show entry + base, so division-ratio entry 0 shows "1".
    if (field.control == kCalibCrystalListId && entry >= 0 && entry < 4)
        return kCrystalNames[entry];
    return std::to_string(entry + field.base);
}

int CalibListSelection(const CalibrationField& field, const std::uint8_t* block) {
    // The stored value minus base is the entry, and an entry outside 0..entries-1 gives -1 (no
    // selection). For the crystal list (base 8, 4 entries), a stored 10 gives entry 2 ("25.6M")
    // and a stored 7 gives -1.
    const int entry = fieldValue(field, block) - field.base;
    return entry >= 0 && entry < field.entries ? entry : -1;
}

void StoreCalibListSelection(const CalibrationField& field, int selection, std::uint8_t* block) {
    // A selection out of range, including -1, stores nothing.
    if (selection < 0 || selection >= field.entries) return;
    const int value = selection + field.base;
    if (field.form == CalibForm::WordList)
        setU16le(block + field.offset, static_cast<std::uint16_t>(value));
    else
        block[field.offset] = static_cast<std::uint8_t>(value);
}

// ------------------------------------------------------------------------------------------
// Edit fields

int CalibTenthsFromText(std::string_view text) {
    const double n = spanNumber(text);
    // Text that reads outside 100..600 is taken as 1000 tenths, the same as 100.0.
    if (n > 600 || n < 100) return 1000;
    // Only the first decimal counts; the small margin keeps 415.3 from reading as 415.29...
    return static_cast<int>(std::floor(n * 10 + 1e-6));
}

void StoreCalibTenths(int tenths, std::uint8_t* place) {
    // The clamp keeps four decimal digits. The lower digit pair goes in the first byte: 4153
    // stores 0x53 and then 0x41.
    const int v = std::clamp(tenths, 0, 9999);
    place[0] = static_cast<std::uint8_t>(((v / 10 % 10) << 4) | (v % 10));
    place[1] = static_cast<std::uint8_t>(((v / 1000 % 10) << 4) | (v / 100 % 10));
}

// List forms give empty text. Word reads the image at kCalibrationAt + offset, so field offsets
// count from the start of the block.
std::string CalibFieldText(const CalibrationField& field, const CDMRDoc& doc) {
    switch (field.form) {
        case CalibForm::Tenths:
            return doc.FormatCalibTenths(field.offset);
        case CalibForm::MHz:
            return doc.FormatCalibMHz(field.offset);
        case CalibForm::Frequency:
            return doc.GetCalibFreqText(field.offset);
        case CalibForm::Word: {
            char text[16];
            std::snprintf(text, sizeof text, "%ld",
                          static_cast<long>(u16le(doc.at(kCalibrationAt + field.offset))));
            return text;
        }
        default:
            return {};
    }
}

// Returns the text the control should show after storing. Tenths re-formats what was stored,
// Frequency returns the text that was actually stored, and the other forms return the input
// unchanged.
std::string StoreCalibFieldText(const CalibrationField& field, std::string_view text,
                                CDMRDoc& doc) {
    std::uint8_t* place = doc.at(kCalibrationAt + field.offset);
    switch (field.form) {
        case CalibForm::Tenths: {
            const int tenths = CalibTenthsFromText(text);
            StoreCalibTenths(tenths, place);
            return doc.FormatCalibTenths(field.offset);
        }
        case CalibForm::MHz:
            doc.SetCalibMHzText(text, field.offset);
            return std::string(text);
        case CalibForm::Frequency: {
            std::string stored(text);
            // A nonzero CheckFreqText result replaces the text with FormatBandLimit of that result
            // before it is stored and returned.
            if (const int r = doc.CheckFreqText(stored)) stored = doc.FormatBandLimit(r);
            SetFreqText(stored, place);
            return stored;
        }
        case CalibForm::Word: {
            const double n = spanNumber(text);
            // The number is clamped to 0..65535 and truncated toward zero, so 70000 stores 65535
            // and 12.9 stores 12.
            setU16le(place, static_cast<std::uint16_t>(std::clamp(n, 0.0, 65535.0)));
            return std::string(text);
        }
        default:
            return std::string(text);
    }
}

// ------------------------------------------------------------------------------------------
// Microphone gains

int InternalMicGain(std::uint8_t b) {
    // The internal gain is the low nibble, 0..15.
    return b & 0x0F;
}
std::uint8_t WithInternalMicGain(std::uint8_t b, int gain) {
    return static_cast<std::uint8_t>((b & 0xF0) | (std::clamp(gain, 0, 15) & 0x0F));
}
int ExternalMicGain(std::uint8_t b) {
    // The external gain is bits 4 and 5, 0..3.
    return (b >> 4) & 0x03;
}
std::uint8_t WithExternalMicGain(std::uint8_t b, int gain) {
    // Only bits 4 and 5 change; the low nibble and bits 6 and 7 keep their values.
    return static_cast<std::uint8_t>((b & ~0x30) | ((std::clamp(gain, 0, 3) & 0x03) << 4));
}

// ------------------------------------------------------------------------------------------
// The radio exchange

CalibrationLink::CalibrationLink(Transport& transport) : transport_(transport) {}

// Returns 0 so that the sector search can return it directly as "no sector". ReadBlock and
// WriteBlock turn it into false with != 0.
int CalibrationLink::fail(const char* key) {
    transport_.ClosePort();
    errorKey_ = key;
    return 0;
}

// Returns a sector number above 0 with errorKey_ cleared, or 0 with errorKey_ set. When write is
// true and the block has no sector yet, it claims one.
int CalibrationLink::LocateCalibrationSector(bool write) {
    errorKey_ = nullptr;
    // The error key from embedded mode is kept as it is.
    if (const char* error = EnterEmbeddedMode(transport_)) {
        errorKey_ = error;
        return 0;
    }
    RadioProtocol protocol(transport_);
    InfoReply info;
    if (protocol.ReadInfo(info, 1, kInfoRadio) != 1) return fail("IDS_ERR_READ");
    // The ack mode from the first reply is used for every later read in this session.
    ackMode_ = info.ackMode();
    if (protocol.ReadInfo(info, ackMode_, kInfoVersionText) != 1) return fail("IDS_ERR_READ");
    versionText_ = info.text();
    if (protocol.ReadInfo(info, ackMode_, kInfoConfigArea) != 1) return fail("IDS_ERR_READ");
    constexpr int kLastSector = 255;
    // Shifting an area address by 12 gives its sector index. last is raised to at least first and
    // capped at 255: a start of 0x10000 and an end of 0x1FFFF give sectors 16..31.
    const int first = static_cast<int>(info.areaStart() >> 12);
    const int last = std::min(std::max(static_cast<int>(info.areaEnd() >> 12), first), kLastSector);

    protocol.SendPreamble();
    if (protocol.StartProgramMode() != 1) return fail("IDS_ERR_EnterMode");

    // Tags as the configuration session records them: a tag seen at a lower sector of the
    // range makes this one count as free (0).
    std::array<std::uint8_t, kLastSector + 1> tags{};
    for (int s = first; s <= last; ++s) {
        std::array<std::uint8_t, 1> tag{};
        // The tag is the last byte of each sector.
        if (protocol.ReadMemory(static_cast<std::uint32_t>(s) * kBlockSize + kBlockSize - 1,
                                ackMode_, MemoryFrameType::R, tag) != 1)
            return fail("IDS_ERR_READ");
        if (tag[0] == kCalibrationTag) {
            // A tag found in sector 0 is refused. A write reports a write error, and a read
            // reports that no sector was found.
            if (s == 0) return fail(write ? "IDS_ERR_WRITE" : "IDS_NoFind_Sector");
            return s;
        }
        // A tag value already seen lower in the range is recorded as 0, meaning free. For example,
        // tags 3, 5 and 3 in sectors 16..18 are recorded as 3, 5 and 0. A tag byte that is itself
        // 0 also counts as free.
        const bool repeated =
            std::find(tags.begin() + first, tags.begin() + s, tag[0]) != tags.begin() + s;
        tags[static_cast<std::size_t>(s)] = repeated ? 0 : tag[0];
    }
    // A read never claims a sector.
    if (!write) return fail("IDS_NoFind_Sector");

    // Sector 0 is skipped. The first free sector gets the calibration tag in its last byte and
    // becomes the block's sector; if no sector is free, the search fails.
    for (int s = std::max(first, 1); s <= last; ++s) {
        if (tags[static_cast<std::size_t>(s)] != 0) continue;
        const std::array<std::uint8_t, 1> tag{kCalibrationTag};
        if (protocol.WriteMemory(static_cast<std::uint32_t>(s) * kBlockSize + kBlockSize - 1, tag,
                                 MemoryFrameType::W) != 1)
            return fail("IDS_ERR_WRITE");
        return s;
    }
    return fail("IDS_ERR_TMode");
}

// out is replaced only after the read and the tag write-back both succeed; on failure it keeps its
// old contents.
bool CalibrationLink::ReadBlock(std::array<std::uint8_t, kCalibrationSize>& out) {
    const int sector = LocateCalibrationSector(false);
    if (sector <= 0) return false;
    RadioProtocol protocol(transport_);
    const std::uint32_t at = static_cast<std::uint32_t>(sector) * kBlockSize;
    std::array<std::uint8_t, kCalibrationSize> arrived{};
    if (protocol.ReadMemory(at, ackMode_, MemoryFrameType::R, arrived) != 1)
        return fail("IDS_ERR_READ") != 0;
    const std::array<std::uint8_t, 1> tag{kCalibrationTag};
    if (protocol.WriteMemory(at + kBlockSize - 1, tag, MemoryFrameType::W) != 1)
        return fail("IDS_ERR_WRITE") != 0;
    transport_.ClosePort();
    out = arrived;
    return true;
}

bool CalibrationLink::WriteBlock(std::span<const std::uint8_t, kCalibrationSize> block) {
    const int sector = LocateCalibrationSector(true);
    if (sector <= 0) return false;
    RadioProtocol protocol(transport_);
    const std::uint32_t at = static_cast<std::uint32_t>(sector) * kBlockSize;
    const std::array<std::uint8_t, 1> tag{kCalibrationTag};
    // The block is written from the sector start and the tag is written last. If either write
    // fails, the result is false.
    if (protocol.WriteMemory(at, block, MemoryFrameType::W) != 1 ||
        protocol.WriteMemory(at + kBlockSize - 1, tag, MemoryFrameType::W) != 1)
        return fail("IDS_ERR_WRITE") != 0;
    transport_.ClosePort();
    return true;
}

}  // namespace cw
