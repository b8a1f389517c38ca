#pragma once
// The calibration block: the radio's 768-byte factory tuning record at image 0x2000 (the start
// of image block 2), described field by field in one table that the calibration dialog builds
// its form from; the rules that turn a field into the text or list entry it shows and back;
// the two microphone gains kept in the settings area; and the exchange that finds the
// radio's sector tagged 2 and reads or writes the block there.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/layout.h"
#include "link/transport.h"

namespace cw {

class CDMRDoc;

// How a field is shown and stored.
enum class CalibForm : std::uint8_t {
    Tenths,     // edit: 4 BCD digits of tenths, lower pair first ("400.0")
    MHz,        // edit: a FreqBcd shown as MHz with two decimals
    Word,       // edit: 16 bits, low byte first, as a decimal number
    Frequency,  // edit: a FreqBcd with five decimals, checked against the band limits
    ByteList,   // drop-down list: one byte, entry index + base = value
    WordList,   // drop-down list: 16 bits, low byte first, entry index + base = value
};

struct CalibrationField {
    int control = 0;           // control id of the dialog
    std::uint16_t offset = 0;  // within the block
    CalibForm form = CalibForm::ByteList;
    std::uint16_t entries = 0;  // lists: number of entries
    std::uint8_t base = 0;      // lists: the value of entry 0

    constexpr bool isList() const {
        return form == CalibForm::ByteList || form == CalibForm::WordList;
    }
    constexpr int width() const {
        switch (form) {
            case CalibForm::Tenths:
            case CalibForm::Word:
            case CalibForm::WordList:
                return 2;
            case CalibForm::MHz:
            case CalibForm::Frequency:
                return 4;
            default:
                return 1;
        }
    }
};

// Controls with a rule of their own.
inline constexpr int kCalibSquelchListId = 3545;  // offset 79: stored by its own handler only
inline constexpr int kCalibCrystalListId = 3605;  // offset 517: texts of their own, base 8
inline constexpr int kCalibHighFreqId = 3502;     // stores without showing the block again

// Shown among the fields but not one of them: the radio's version text.
inline constexpr int kCalibVersionId = 3549;

// A field, or the first control of a run of fields; the run's other controls follow it.
inline constexpr int kCalibLowFreqId = 3500;        // lowest built-in frequency
inline constexpr int kCalibVhfLowFreqId = 3592;     // lowest VHF built-in frequency
inline constexpr int kCalibVhfBandValueId = 3594;   // VHF band value
inline constexpr int kCalibTcxoId = 3504;           // temperature-compensated crystal, MHz
inline constexpr int kCalibStabilityId = 3508;      // frequency stability, MHz
inline constexpr int kCalibStabilityWordId = 3514;  // frequency stability word
inline constexpr int kCalibDivisionRatioId = 3512;  // crystal division ratios: digital, analog
inline constexpr int kCalibUhfLowPowerId = 3522;    // UHF low power, then 4FSK and deviation
inline constexpr int kCalibRxCorrectionId = 3539;   // receive frequency correction
inline constexpr int kCalibTestRxFreqId = 3548;     // test receive frequencies 1 to 3, 4 ids apart
inline constexpr int kCalibUhfPowerStepId = 3664;   // UHF power steps 1 to 15
inline constexpr int kCalibVhf4FskId = 3566;        // VHF 4FSK 1 to 5, then deviation
inline constexpr int kCalibVhfTestRxFreqId = 3580;  // VHF test receive frequencies, 4 ids apart
inline constexpr int kCalibPowerStepId = 3680;      // power steps 1 to 15
inline constexpr int kCalibVoxLevelId = 3695;       // VOX levels 1 to 9
inline constexpr int kCalibIfRangeId = 3559;        // intermediate-frequency range: low, high
inline constexpr int kCalibRfModuleId = 3600;       // RF module values 1 to 5
inline constexpr int kCalibRfFreqId = 3608;         // RF module frequency
inline constexpr int kCalibMicRegisterId = 3401;    // mic registers 0AH, 41H, 44H, 2 ids apart
inline constexpr int kCalibSquelchLevelId = 3610;   // squelch levels: UHF 1 to 6, then VHF 1 to 6
inline constexpr int kCalibBasebandId = 3622;       // baseband chip values 1 to 5
inline constexpr int kCalibControllerId = 3630;     // controller values 1 to 3

// Every field the dialog shows, in control order of the form. Bytes of the block that are not
// here are never shown or changed.
extern const std::span<const CalibrationField> kCalibrationFields;
// The row of a control, or null.
const CalibrationField* findCalibrationField(int control);

// Entry texts of a list field: "base".."base+entries-1", except the crystal list's own names.
std::string CalibListEntryText(const CalibrationField& field, int entry);

// The entry a list field shows for the block's value, or -1 when the value has no entry.
int CalibListSelection(const CalibrationField& field, const std::uint8_t* block);
// Stores a list's selection. A list without a selection (-1) stores nothing: the bytes it
// shows stay as they are.
void StoreCalibListSelection(const CalibrationField& field, int selection, std::uint8_t* block);

// A tenths text as the count of tenths to store: a number above 600 or below 100 becomes
// 100.0; a point ends the whole part and only one decimal counts (415.55 and 415.5 both give
// 4155; 400. gives 4000).
int CalibTenthsFromText(std::string_view text);
void StoreCalibTenths(int tenths, std::uint8_t* place);

// The text an edit field shows.
std::string CalibFieldText(const CalibrationField& field, const CDMRDoc& doc);
// Stores an edit field's text into the document's block. A frequency outside the band limits
// is replaced by the limit it broke (as the frequency check gives it) before it is stored.
// Returns the text that was stored (the replacement, for a frequency that was replaced).
std::string StoreCalibFieldText(const CalibrationField& field, std::string_view text, CDMRDoc& doc);

// The microphone gains, in image byte 0x5040: bits 3-0 the internal gain (0..15), bits 5-4
// the external gain (the entry of list "ExternalMicGain").
inline constexpr std::uint32_t kMicGainAt = 0x5040;
int InternalMicGain(std::uint8_t b);
std::uint8_t WithInternalMicGain(std::uint8_t b, int gain);
int ExternalMicGain(std::uint8_t b);
std::uint8_t WithExternalMicGain(std::uint8_t b, int gain);

// The block's tag: the calibration block lives in the radio's sector whose last byte is 2.
inline constexpr std::uint8_t kCalibrationTag = 2;

// The exchanges of the dialog's Read and Write, on the thread that calls them. Each failure
// closes the link and leaves the language key of its error box in errorKey().
class CalibrationLink {
  public:
    explicit CalibrationLink(Transport& transport);

    // Connects and finds the sector tagged 2; for a write, claims the first free sector of
    // the configuration range when none is tagged 2. Returns the sector (the link stays open)
    // or 0 after a failure (the link closed). A sector 0 never counts: it is also the value
    // of "no sector".
    int LocateCalibrationSector(bool write);

    // Locates the block, reads its 768 bytes and writes the tag back to the sector; `out` is
    // written only when all of it went well. The link is closed at the end.
    bool ReadBlock(std::array<std::uint8_t, kCalibrationSize>& out);
    // Locates (or claims) the sector and writes the 768 bytes and the tag. The link is closed
    // at the end.
    bool WriteBlock(std::span<const std::uint8_t, kCalibrationSize> block);

    const char* errorKey() const { return errorKey_; }
    // InfoId 1 of the last connection: the radio's version text.
    const std::string& versionText() const { return versionText_; }
    int ackMode() const { return ackMode_; }

  private:
    int fail(const char* key);

    Transport& transport_;
    const char* errorKey_ = nullptr;
    std::string versionText_;
    int ackMode_ = 1;
};

}  // namespace cw
