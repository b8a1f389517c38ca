#pragma once
// The fields of the settings block (0x5000-0x52FF) and of the lone worker and man down bytes
// that the radio settings pages edit directly, one control per field: where each field lies,
// how many bits it has, how the control's value is encoded into them, and which control of
// which dialog template edits it. The pages bind their controls from this one table and read
// and write through readSettingsField/writeSettingsField; nothing else stands between.

#include <cstdint>
#include <span>

#include "image/field_coding.h"

namespace cw {

class ConfigImage;

// One row: the control that edits a field and the field, coded (offsets from the image's
// start). The form binder binds a settings form's controls from its dialog's rows.
struct SettingsField : CodedField {
    std::uint16_t dialog = 0;   // dialog template of the page
    std::uint16_t control = 0;  // the control that edits the field
    std::uint16_t upDown = 0;   // its up-down control, 0 when none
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
