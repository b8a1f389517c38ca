#pragma once
// The fields of the settings block (0x5000-0x52FF) and of the lone worker and man down bytes
// that the radio settings pages edit directly, one control per field: where each field lies,
// how many bits it has, how the control's value is encoded into them, and which control of
// which dialog template edits it. The pages bind their controls from this one table and read
// and write through readSettingsField/writeSettingsField; nothing else stands between.

#include <cstdint>
#include <span>

namespace cw {

class ConfigImage;

// How a control's value is kept in the field's bits. "Position" is the selected entry's
// 0-based position in a drop-down list; "checked" is a check box's state (0 or 1); "shown"
// is the number an up-down edit shows.
enum class FieldCoding : std::uint8_t {
    Position,      // the position, as stored
    Flag,          // one bit, set while checked
    FlagA5,        // the byte holds 0xA5 while checked, 0 otherwise
    ByteBool,      // the byte holds 1 while checked, 0 otherwise; any other byte reads as off
    NibbleA,       // the bits hold 0xA while checked, 0 otherwise
    SetAboveZero,  // one bit, set for any position above 0
    SetForOne,     // one bit, set when position 1 is chosen
    ZoneNumber,    // the zone number: position + 1, limited to 1..250
    PositionOr,    // position 0..limit; any other value (no selection too) stores `fallback`
    KeyFunction,   // a KeyFunctionCode: 37 and above store 0
    Scaled,        // shown = (stored + bias) * unit; stored = shown / unit - bias
};

struct SettingsField {
    std::uint16_t dialog;   // dialog template of the page
    std::uint16_t control;  // the control that edits the field
    std::uint16_t upDown;   // its up-down control, 0 when none
    std::uint32_t offset;   // image offset of the byte
    std::uint8_t shift;     // lowest bit of the field
    std::uint8_t width;     // bits (8: the whole byte)
    FieldCoding coding;
    std::int16_t unit = 1;      // Scaled
    std::int16_t bias = 0;      // Scaled
    std::int16_t limit = 0;     // PositionOr: the last valid position
    std::int16_t fallback = 0;  // PositionOr
};

// Dialog templates of the pages that edit settings-block fields.
inline constexpr std::uint16_t kParameterDialog = 153;
inline constexpr std::uint16_t kAlertDialog = 157;
inline constexpr std::uint16_t kKeyDialog = 168;
inline constexpr std::uint16_t kMenuDialog = 210;
inline constexpr std::uint16_t kLoneWorkerDialog = 221;
inline constexpr std::uint16_t kManDownDialog = 233;
inline constexpr std::uint16_t kBluetoothDialog = 297;
inline constexpr std::uint16_t kFmDialog = 298;

// Every field, grouped by dialog template.
std::span<const SettingsField> settingsFields();
// The fields one dialog template edits, in table order.
std::span<const SettingsField> settingsFieldsOf(std::uint16_t dialog);
// The field a control edits, or null when the control stores nothing in these bytes.
const SettingsField* findSettingsField(std::uint16_t dialog, std::uint16_t control);

// The control's value for the field as the image holds it: a position, 0/1 for a check box,
// or the shown number.
int readSettingsField(const ConfigImage& image, const SettingsField& field);
// Stores a control's value; the field's other bits and the rest of the byte stay. A negative
// position (no selection) stores nothing, whatever the coding, except where the coding names
// what no selection stores (PositionOr: the alert volume 3, the alert tone 0); a
// position that does not fit the field's bits stores nothing either. Returns whether
// anything was stored.
bool writeSettingsField(ConfigImage& image, const SettingsField& field, int value);

}  // namespace cw
