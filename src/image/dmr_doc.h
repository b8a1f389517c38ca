#pragma once
// CDMRDoc: the one document. It owns the configuration image and the band limits; pages,
// dialogs and sessions read and write the image in place through it, never through a copy.
//
// The class is laid out by concern, one .cpp file per section:
//   core      dmr_doc.cpp       image access, band limits, frequency checks, calibration values
//   channel   doc_channel.cpp   channel records, names and contact words
//   identity  doc_identity.cpp  the identity and feature record
//   lists     (to come)         the list records and their counts
//   file      (to come)         new document, ".dat" load and save, band limits from models
//
// Indices are 0-based; "text" is bytes (GBK). No operation reports an error: out-of-range
// stored values are handled by the getters' read rules and arguments by the setters' clamps.

#include <cstdint>
#include <string>
#include <string_view>

#include "image/band_limits.h"
#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/embedded_info.h"
#include "image/layout.h"

namespace cw {

class CDMRDoc {
  public:
    // =============================== core (dmr_doc.cpp) ===============================

    // A zero-filled image and the band limits a new document starts with.
    CDMRDoc();
    ~CDMRDoc();
    // Pages hold on to the one document: it is neither copied nor moved.
    CDMRDoc(const CDMRDoc&) = delete;
    CDMRDoc& operator=(const CDMRDoc&) = delete;

    ConfigImage& image() { return image_; }
    const ConfigImage& image() const { return image_; }
    std::uint8_t* at(std::uint32_t offset) { return image_.at(offset); }
    const std::uint8_t* at(std::uint32_t offset) const { return image_.at(offset); }

    BandLimits& bandLimits() { return bandLimits_; }
    const BandLimits& bandLimits() const { return bandLimits_; }

    // Frequency checks against this document's band limits and model code.
    int CheckFreqText(std::string_view text) const;
    std::string FormatBandLimit(int result) const;

    // Calibration values, by offset within the calibration block.
    std::string FormatCalibTenths(std::uint32_t offset) const;
    std::string GetCalibFreqText(std::uint32_t offset) const;
    std::string FormatCalibMHz(std::uint32_t offset) const;
    bool SetCalibMHzText(std::string_view text, std::uint32_t offset);

    // ============================ channel (doc_channel.cpp) ============================
    // Index 0..1023 a channel, 1024 VFO A, above 1024 VFO B. No operation checks the
    // channel count.

    // The channel count: 0 or above 1,024 reads as 1 and 1 is written back.
    int channelCount();
    void setChannelCount(int count);

    // Typed access to any field of a record, for the fields without an accessor of their own.
    std::uint8_t* channelRecord(int i) { return image_.at(ChannelAddress(i)); }
    const std::uint8_t* channelRecord(int i) const { return image_.at(ChannelAddress(i)); }
    int channelBits(int i, BitField field) const;
    // Stores the low bits of `value` into the field; the rest of the byte is kept.
    void setChannelBits(int i, BitField field, int value);

    // Frequencies: text by the FreqBcd display rule (receive and transmit empty when unset);
    // the setters store an empty text as unset and return false, storing nothing, for a text
    // the frequency text rule refuses. No band check here: the pages check first.
    std::string GetChannelFreqText(int i, bool receive) const;
    bool SetChannelFreqText(int i, bool receive, std::string_view text);
    std::string GetChannelOffsetFreqText(int i) const;
    bool SetChannelOffsetFreqText(int i, std::string_view text);

    // Tones: `decode` picks the receive tone, otherwise the transmit tone.
    std::string FormatToneWord(int i, bool decode) const;
    void SetToneText(int i, bool decode, std::string_view text);

    // Byte 8.
    int GetChannelType(int i) const;
    void SetChannelType(int i, int type);  // outside 0..2 stores 0; also sets the word's type
    int GetChannelRxOnly(int i) const;
    void SetChannelRxOnly(int i, int on);
    int GetChannelSquelch(int i) const;
    int GetChannelLoneWorker(int i) const;
    void SetChannelLoneWorker(int i, int on);
    int GetChannelPowerLevel(int i) const;
    void SetChannelPowerLevel(int i, int level);
    int GetChannelWideNarrow(int i) const;
    void SetChannelWideNarrow(int i, int value);  // set only for a value above 0
    // Byte 9.
    int GetChannelAutoStartScan(int i) const;
    void SetChannelAutoStartScan(int i, int on);
    int GetChannelAutoRoaming(int i) const;
    void SetChannelAutoRoaming(int i, int on);
    int GetChannelScanList(int i);             // above 32 reads as 0 and 0 is written back
    void SetChannelScanList(int i, int list);  // outside 0..32 stores 0
    // Byte 10.
    int GetChannelAutoDetectTxMode(int i) const;
    void SetChannelAutoDetectTxMode(int i, int mode);
    void SetChannelDigitalTxAdmit(int i, int admit);
    int GetChannelAnalogTxAdmit(int i) const;
    // Byte 11.
    void SetChannelEmergencyAlarmIndication(int i, int on);
    void SetChannelEmergencyAlarmAck(int i, int on);
    void SetChannelEmergencyCallIndication(int i, int on);
    // Byte 13.
    int GetChannelPrivateCallConfirmed(int i) const;
    void SetChannelPrivateCallConfirmed(int i, int on);
    int GetChannelShortDataSignificanceBit(int i) const;
    void SetChannelShortDataSignificanceBit(int i, int on);
    int GetChannelAccessPolicy(int i) const;
    void SetChannelAccessPolicy(int i, int policy);
    // Byte 14.
    int GetChannelDirectDualCapacity(int i) const;
    void SetChannelDirectDualCapacity(int i, int on);
    int GetChannelSlot(int i) const;
    void SetChannelSlot(int i, int value);  // set only for a value above 0
    int GetChannelColorCode(int i) const;
    // Byte 15.
    int GetChannelEncryption(int i) const;
    void SetChannelEncryption(int i, int on);
    int GetChannelEncryptKey(int i) const;
    void SetChannelEncryptKey(int i, int key);
    // Bytes 16 to 18.
    int GetChannelDmrId(int i) const;
    void SetChannelDmrId(int i, int entry);  // the whole byte
    int GetChannelRxGroupList(int i) const;
    void SetChannelRxGroupList(int i, int list);
    void SetChannelAprsPttMode(int i, int mode);
    // Byte 23.
    int GetChannelOffsetDirection(int i) const;
    void SetChannelOffsetDirection(int i, int direction);
    int GetChannelScrambler(int i) const;
    void SetChannelScrambler(int i, int on);
    void SetChannelVox(int i, int on);
    int GetChannelDtmfSystem(int i) const;
    // Byte 24.
    int GetChannelPttIdDisplay(int i) const;
    void SetChannelPttIdDisplay(int i, int on);
    int GetChannelRxSquelchMode(int i) const;
    void SetChannelRxSquelchMode(int i, int mode);
    int GetChannelMonitorSquelchMode(int i) const;
    void SetChannelMonitorSquelchMode(int i, int mode);
    int GetChannelChangeSquelchMode(int i) const;
    // Byte 25.
    int GetChannelRxSignalingSystem(int i) const;
    void SetChannelRxSignalingSystem(int i, int system);
    int GetChannelTxSignalingSystem(int i) const;
    void SetChannelTxSignalingSystem(int i, int system);
    // Byte 26.
    void SetChannelTalkAroundStatus(int i, int status);
    void SetChannelTalkAround(int i, int on);
    int GetChannelSignalingType(int i) const;
    // Bytes 27 to 34.
    int GetChannelAprsReportMode(int i) const;
    int GetChannelAprsReportChannel(int i) const;       // 8 or more reads as 0
    int GetChannelAnalogAprsReportFreq(int i) const;    // 9 or more reads as 0
    int GetChannelAutoResetTime(int i);                 // 0 reads as 10 and 10 is written back
    void SetChannelAutoResetTime(int i, int seconds);   // outside 1..255 stores 10
    int GetChannelCallAnswerTime(int i);                // 0 reads as 10 and 10 is written back
    void SetChannelCallAnswerTime(int i, int seconds);  // outside 1..255 stores 10
    int GetChannelStepFreq(int i) const;
    void SetChannelStepFreq(int i, int step);
    int GetChannelAutoResetMode(int i) const;

    // Names. Channels 1,005 to 1,023 and the VFOs have no name place in the image: their name
    // reads empty and storing one changes nothing (returns false).
    std::string GetChannelName(int i) const;
    bool storeChannelName(int i, std::string_view text);

    // Transmit contact, 12 bits (0 none, n = DMR contact slot n). Setting it clears the type
    // bits of the word.
    int GetChannelContact(int i) const;
    void SetChannelContact(int i, int contact);

    // Channel delete helpers: record i := record i + 1; name i := name i + 1 (a name that
    // has no place reads empty, so the last name slot is emptied when it takes one).
    void CopyNextChannel(int i);
    void CopyNextChannelName(int i);

    // =========================== identity (doc_identity.cpp) ===========================

    std::string GetModelText() const;
    std::string GetSerialText() const;
    std::string GetFirmwareText() const;
    std::string GetDealerCodeText() const;
    std::string GetHardwareIdText() const;
    void SetModelText(std::string_view text);
    void SetSerialText(std::string_view text);
    void SetFirmwareText(std::string_view text);
    void SetDealerCodeText(std::string_view text);
    void SetHardwareIdText(std::string_view text);

    // The radio's frequency range := VHF low .. UHF high of the band limits.
    void SetIdentityFreqRange();

    // Feature bits of either set (kFunctionEnableBits, kFunctionPresentBits).
    bool GetFunctionBit(const FunctionBit& f) const;
    void SetFunctionBit(const FunctionBit& f, bool on);

    // Option bytes as the entries of their lists.
    int GetLanguagePermission() const;
    void SetLanguagePermission(int entry);
    bool GetAssignedSoftware() const;
    void SetAssignedSoftware(bool checked);
    int GetVolumeKnobType() const;
    void SetVolumeKnobType(int entry);
    int GetOledModel() const;
    void SetOledModel(int entry);

    // ====================================== lists ======================================

    // ====================================== file =======================================

  private:
    // ---- core ----
    std::uint8_t* identity(std::uint32_t offset) { return image_.at(kEmbeddedInfoAt + offset); }
    const std::uint8_t* identity(std::uint32_t offset) const {
        return image_.at(kEmbeddedInfoAt + offset);
    }

    ConfigImage image_;
    BandLimits bandLimits_;
};

}  // namespace cw
