#pragma once
// The radio's identity and feature record (256 bytes at image 0x1010): its field places, the
// two feature bit sets with the check box that shows each bit, and the option bytes' mapping
// to and from the entries of their drop-down lists. Offsets are within the record.

#include <cstdint>

#include "image/byte_view.h"

namespace cw {

struct EmbeddedInfo {
    static constexpr ByteField ModelCode{0x00, 64};     // text
    static constexpr ByteField SerialNumber{0x40, 16};  // text
    static constexpr ByteField HostVersion{0x50, 16};   // text
    static constexpr ByteField DealerCode{0x60, 16};    // text
    static constexpr ByteField LowestFreq{0x70, 4};     // FreqBcd
    static constexpr ByteField HighestFreq{0x74, 4};    // FreqBcd
    static constexpr ByteField FunctionEnableBits{0x80, 4};
    static constexpr ByteField FunctionPresentBits{0x90, 4};
    static constexpr std::uint32_t LanguagePermission = 0xA0;
    static constexpr std::uint32_t AssignedSoftware = 0xA3;
    static constexpr std::uint32_t VolumeKnobType = 0xC0;
    static constexpr std::uint32_t OledModel = 0xC1;
    static constexpr ByteField HardwareCode{0xD0, 32};  // text

    // The upload sends the record in two parts.
    static constexpr ByteField IdentityPart{0x00, 0xC0};
    static constexpr ByteField HardwarePart{0xC0, 0x40};
};

// --- feature bits ----------------------------------------------------------------------------

enum class FunctionGroup { Signalling, Encryption, Other };

// One bit of a feature set and the check box (control id) that edits it.
struct FunctionBit {
    int control;
    BitField bit;  // byte within the record, the bit, width 1
    FunctionGroup group;
};

// "Function enabled": read by nothing but the embedded-data dialog.
inline constexpr FunctionBit kFunctionEnableBits[] = {
    {4020, {0x80, 0, 1}, FunctionGroup::Other},
    {4021, {0x80, 1, 1}, FunctionGroup::Other},
    {4022, {0x80, 2, 1}, FunctionGroup::Other},
    {4032, {0x80, 3, 1}, FunctionGroup::Other},  // debug mode
    {4023, {0x81, 0, 1}, FunctionGroup::Signalling},
    {4024, {0x81, 1, 1}, FunctionGroup::Signalling},
    {4025, {0x81, 2, 1}, FunctionGroup::Signalling},
    {4026, {0x82, 0, 1}, FunctionGroup::Encryption},
    {4027, {0x82, 1, 1}, FunctionGroup::Encryption},
    {4028, {0x82, 2, 1}, FunctionGroup::Encryption},
    {4029, {0x83, 0, 1}, FunctionGroup::Other},
    {4030, {0x83, 1, 1}, FunctionGroup::Other},
    {4031, {0x83, 2, 1}, FunctionGroup::Other},
    {4033, {0x83, 3, 1}, FunctionGroup::Other},
};

// "Radio has function": a few of these decide which pages and controls are offered.
inline constexpr FunctionBit kHasVibration{4040, {0x90, 0, 1}, FunctionGroup::Other};
inline constexpr FunctionBit kHasManDown{4041, {0x90, 1, 1}, FunctionGroup::Other};
inline constexpr FunctionBit kHasDtmf{4042, {0x90, 2, 1}, FunctionGroup::Other};
inline constexpr FunctionBit kHasTwoTone{4043, {0x91, 0, 1}, FunctionGroup::Signalling};
inline constexpr FunctionBit kHasFiveTone{4044, {0x91, 1, 1}, FunctionGroup::Signalling};

inline constexpr FunctionBit kFunctionPresentBits[] = {
    kHasVibration,
    kHasManDown,
    kHasDtmf,
    kHasTwoTone,
    kHasFiveTone,
    {4045, {0x91, 2, 1}, FunctionGroup::Signalling},
    {4046, {0x92, 0, 1}, FunctionGroup::Encryption},
    {4047, {0x92, 1, 1}, FunctionGroup::Encryption},
    {4048, {0x92, 2, 1}, FunctionGroup::Encryption},
    {4049, {0x93, 0, 1}, FunctionGroup::Other},
    {4050, {0x93, 1, 1}, FunctionGroup::Other},
    {4051, {0x93, 2, 1}, FunctionGroup::Other},
    {4058, {0x93, 3, 1}, FunctionGroup::Other},
};

// --- option bytes <-> list entries -----------------------------------------------------------
// The mappings are not symmetric: a byte the radio sent outside the known values shows as the
// "other" entry and stays as it is until the user picks an entry.

constexpr int languagePermissionEntry(std::uint8_t b) {
    return b == 0xA3 ? 0 : 1;
}
constexpr std::uint8_t languagePermissionByte(int entry) {
    return entry == 0 ? 0xA3 : 0xA5;
}

constexpr bool assignedSoftwareChecked(std::uint8_t b) {
    return b == 0xA5;
}
constexpr std::uint8_t assignedSoftwareByte(bool checked) {
    return checked ? 0xA5 : 0xA3;
}

constexpr int volumeKnobEntry(std::uint8_t b) {
    return b == 0xA2 ? 0 : b == 0xA3 ? 2 : 1;
}
constexpr std::uint8_t volumeKnobByte(int entry) {
    return entry == 0 ? 0xA2 : entry == 2 ? 0xA3 : 0xA5;
}

constexpr int oledModelEntry(std::uint8_t b) {
    return b == 0xA3 ? 0 : b == 0xA5 ? 1 : 2;
}
constexpr std::uint8_t oledModelByte(int entry) {
    return entry == 0 ? 0xA3 : entry == 1 ? 0xA5 : 0xA7;
}

}  // namespace cw
