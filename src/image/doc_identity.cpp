// The identity and feature record: texts, frequency range, feature bits and option bytes.

#include "image/dmr_doc.h"
#include "image/encodings.h"

namespace cw {

namespace {
using E = EmbeddedInfo;
}

// Each text getter decodes a fixed-width field of the identity record with GetFixedText. The width
// and offset come from the matching EmbeddedInfo entry.
std::string CDMRDoc::GetModelText() const {
    return GetFixedText(E::ModelCode.width, identity(E::ModelCode.offset));
}
std::string CDMRDoc::GetSerialText() const {
    return GetFixedText(E::SerialNumber.width, identity(E::SerialNumber.offset));
}
std::string CDMRDoc::GetFirmwareText() const {
    return GetFixedText(E::HostVersion.width, identity(E::HostVersion.offset));
}
std::string CDMRDoc::GetDealerCodeText() const {
    return GetFixedText(E::DealerCode.width, identity(E::DealerCode.offset));
}
std::string CDMRDoc::GetHardwareIdText() const {
    return GetFixedText(E::HardwareCode.width, identity(E::HardwareCode.offset));
}

// Each setter passes the same width and offset pair as its getter, so a text written here is read
// back from the same field.
void CDMRDoc::SetModelText(std::string_view text) {
    SetFixedText(text, E::ModelCode.width, identity(E::ModelCode.offset));
}
void CDMRDoc::SetSerialText(std::string_view text) {
    SetFixedText(text, E::SerialNumber.width, identity(E::SerialNumber.offset));
}
void CDMRDoc::SetFirmwareText(std::string_view text) {
    SetFixedText(text, E::HostVersion.width, identity(E::HostVersion.offset));
}
void CDMRDoc::SetDealerCodeText(std::string_view text) {
    SetFixedText(text, E::DealerCode.width, identity(E::DealerCode.offset));
}
void CDMRDoc::SetHardwareIdText(std::string_view text) {
    SetFixedText(text, E::HardwareCode.width, identity(E::HardwareCode.offset));
}

// The low limit is the VHF band's lower edge and the high limit is the UHF band's upper edge, each
// written as BCD. bandLimits_ must already hold the wanted values, because nothing here recomputes
// them.
void CDMRDoc::SetIdentityFreqRange() {
    FreqToBcd(bandLimits_.vhfLow, identity(E::LowestFreq.offset));
    FreqToBcd(bandLimits_.uhfHigh, identity(E::HighestFreq.offset));
}

// Bits are addressed from offset 0 of the identity record, so f.bit is a bit position counted
// across the whole record rather than within one byte.
bool CDMRDoc::GetFunctionBit(const FunctionBit& f) const {
    return bits(identity(0), f.bit) != 0;
}

// Only the single bit named by f.bit is written, as 0 or 1.
void CDMRDoc::SetFunctionBit(const FunctionBit& f, bool on) {
    setBits(identity(0), f.bit, on ? 1u : 0u);
}

// The stored byte and the list entry number are converted by a paired function from encodings: one
// maps byte to entry and the other maps entry to byte.
int CDMRDoc::GetLanguagePermission() const {
    return languagePermissionEntry(*identity(E::LanguagePermission));
}
void CDMRDoc::SetLanguagePermission(int entry) {
    *identity(E::LanguagePermission) = languagePermissionByte(entry);
}

// The byte is turned into a checked state and back by assignedSoftwareChecked and
// assignedSoftwareByte.
bool CDMRDoc::GetAssignedSoftware() const {
    return assignedSoftwareChecked(*identity(E::AssignedSoftware));
}
void CDMRDoc::SetAssignedSoftware(bool checked) {
    *identity(E::AssignedSoftware) = assignedSoftwareByte(checked);
}

// The stored byte is translated to an entry number by volumeKnobEntry, and volumeKnobByte does the
// reverse for the setter.
int CDMRDoc::GetVolumeKnobType() const {
    return volumeKnobEntry(*identity(E::VolumeKnobType));
}
void CDMRDoc::SetVolumeKnobType(int entry) {
    *identity(E::VolumeKnobType) = volumeKnobByte(entry);
}

// oledModelEntry and oledModelByte translate between the stored byte and the entry number.
int CDMRDoc::GetOledModel() const {
    return oledModelEntry(*identity(E::OledModel));
}
void CDMRDoc::SetOledModel(int entry) {
    *identity(E::OledModel) = oledModelByte(entry);
}

}  // namespace cw
