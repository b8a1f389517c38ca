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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "image/band_limits.h"
#include "image/byte_view.h"
#include "image/config_image.h"
#include "image/embedded_info.h"
#include "image/layout.h"
#include "image/list_table.h"
#include "image/page_id.h"

namespace cw {

class CDMRDoc {
  public:
    // =============================== core (dmr_doc.cpp) ===============================

    // A zero-filled image and the band limits a new document starts with.
    CDMRDoc();
    // The same, or null when there is no memory for its image: the program's steps that make
    // a document (File New, File Open) use this one and report the lack.
    static std::unique_ptr<CDMRDoc> Make();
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
    // The count channelCount gives, nothing written (for painting).
    int peekChannelCount() const;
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
    // Every list goes through one generic mechanism driven by the table of list_table.h
    // (doc_lists.cpp): record places, counts by their read rules, names with unique default
    // names, the delete shift. The named operations below are views onto it plus each
    // record's own fields. Counts never exceed the list's capacity, whatever the image holds.

    std::uint8_t* listRecord(ListId list, int i);
    const std::uint8_t* listRecord(ListId list, int i) const;
    // The count by the list's read rule; a rule that repairs writes the repair back.
    int listCount(ListId list);
    // The count listCount gives, nothing written (for painting).
    int peekListCount(ListId list) const;
    // Stores a list's stored count (byte, u16 or u32 as the list keeps it); the ZDC1200
    // contact count goes through SetZdc1200ContactCount. Lists whose count is derived from
    // maps or records store nothing.
    void setListCount(ListId list, int count);
    // The name field as text (a quick text: its text as long as its length byte says).
    std::string listName(ListId list, int i) const;
    // Stores the text, cut after the last whole character that fits; an empty text stores
    // the list's unique default name. Lists without a name field store nothing.
    void setListName(ListId list, int i, std::string_view text);
    // The default name that entry i takes when its name is emptied now.
    std::string uniqueDefaultName(ListId list, int i);
    // Delete shift: record i := record i + 1, each at its own place (crossing blocks).
    void copyNextListRecord(ListId list, int i);

    // --- zones, scan lists, roaming (doc_lists_channels.cpp) ---
    std::string GetZoneName(int i) const;
    void SetZoneName(int i, std::string_view text);
    int GetZoneMemberCount(int i);          // outside 1..64 reads as 1 and 1 is written back
    void SetZoneMemberCount(int i, int n);  // outside 1..64 stores 1
    int GetZoneMember(int i, int j);        // outside 1..1,024 reads as 1 and 1 is written back
    void SetZoneMember(int i, int j, int channel);  // outside 1..1,024 stores 1
    void CopyNextZone(int i);
    std::string GetScanListName(int i) const;
    void SetScanListName(int i, std::string_view text);
    bool IsScanMemberFlagSet(int i, int b) const;
    std::string GetRoamChannelName(int i) const;
    void SetRoamChannelName(int i, std::string_view text);
    std::string GetRoamChannelFreqText(int i, int receive) const;
    std::string GetRoamZoneName(int i) const;
    void SetRoamZoneName(int i, std::string_view text);

    // --- DMR contacts and RX group lists (doc_lists_dmr.cpp) ---
    // Slot map: a clear bit is a used slot.
    bool isDmrContactSlotUsed(int s) const;
    void setDmrContactSlotUsed(int s, bool used);
    int GetDmrContactCount() const;  // used slots; 0 reads as 1
    void UpdateDmrContactCount();
    void UpdateDmrContactTypeCounts();
    void RebuildDmrContactIndex();
    void RebuildDmrContactIdIndex();
    int GetDmrContactIndexEntry(int k);         // above 800 rewritten as empty, 0 returned
    int peekDmrContactIndexEntry(int k) const;  // the same, nothing written
    void SetDmrContactIndexEntry(int k, int slotNumber);
    std::string GetDmrContactName(int s) const;
    void SetDmrContactName(int s, std::string_view text);
    std::uint32_t GetDmrContactId(int s) const;
    void SetDmrContactId(int s, std::uint32_t id);
    int GetRxGroupListCount() const;
    std::string GetRxGroupListName(int i) const;
    void SetRxGroupListName(int i, std::string_view text);
    int GetRxGroupMemberCount(int i) const;
    std::uint32_t GetRxGroupMember(int i, int j) const;
    void SetRxGroupMember(int i, int j, std::uint32_t id);

    // --- quick texts, encryption keys, DMR IDs (doc_lists_digital.cpp) ---
    std::string GetQuickText(int i) const;
    void SetQuickText(int i, std::string_view text);
    int GetEncryptKeyCount() const;
    std::string GetEncryptKeyName(int i) const;
    void SetEncryptKeyName(int i, std::string_view text);
    std::string GetEncryptKeyText(int i, int n) const;
    int GetDmrIdCount() const;  // 0 or above 250 reads as 1; nothing written
    void SetDmrIdValue(int i, std::uint32_t id);
    std::string GetDmrIdName(int i) const;
    void SetDmrIdName(int i, std::string_view text);

    // --- local contacts (doc_lists_local_contacts.cpp) ---
    // The count: 0 allowed; only a count above the image's 500,000 places reads as 0 (and 0
    // is written back); a count above the radio's smaller capacity is kept.
    int GetLocalContactCount();
    std::string GetLocalContactName(int i) const;
    void SetLocalContactName(int i, std::string_view text);
    std::uint32_t GetLocalContactId(int i) const;
    void SetLocalContactId(int i, std::uint32_t id);
    int GetLocalContactCallType(int i) const;
    void SetLocalContactCallType(int i, int type);
    int GetLocalContactCallAlert(int i) const;
    std::string GetLocalContactColumn5Text(int i) const;
    void SetLocalContactColumn5Text(int i, std::string_view text);
    std::string GetLocalContactColumnText(int i, int k) const;
    void SetLocalContactColumnText(int i, int k, std::string_view text);
    void CopyNextLocalContact(int i);
    void SwapLocalContacts(int a, int b);
    void ResortLocalContact(int k);

    // --- DTMF, phone list, ZDC1200 (doc_lists_dtmf_zdc1200.cpp) ---
    std::string GetDtmfSystemName(int i) const;
    void SetDtmfSystemName(int i, std::string_view text);
    std::string GetDtmfBotCodeText(int i) const;
    std::string GetDtmfEotCodeText(int i) const;
    std::string GetPhoneEntryName(int i) const;
    void SetPhoneEntryName(int i, std::string_view text);
    std::string GetPhoneNumberText(int i) const;
    std::string GetZdc1200SystemName(int i) const;
    void SetZdc1200SystemName(int i, std::string_view text);
    std::string GetZdc1200PrimaryIdText(int i) const;
    void SetZdc1200PrimaryIdText(int i, std::string_view text);
    std::string GetZdc1200GroupIdText(int i) const;
    void SetZdc1200GroupIdText(int i, std::string_view text);
    void SetZdc1200ContactCount(int n);
    std::string GetZdc1200ContactName(int i) const;
    void SetZdc1200ContactName(int i, std::string_view text);
    std::string GetZdc1200ContactIdText(int i) const;
    void SetZdc1200ContactIdText(int i, std::string_view text);

    // --- 2-tone and 5-tone (doc_lists_tones.cpp) ---
    std::string GetTwoToneSystemName(int i) const;
    void SetTwoToneSystemName(int i, std::string_view text);
    std::string GetTwoToneListName(int i) const;
    void SetTwoToneListName(int i, std::string_view text);
    std::string GetFiveToneSequenceCodeText(int i) const;
    std::string GetAddressRangeMinText(int k) const;
    std::string GetAddressRangeMaxText(int k) const;
    std::string GetStatusRangeMinText(int k) const;
    std::string GetStatusRangeMaxText(int k) const;
    std::string GetFiveToneDecodeCodeText(int d, int q) const;
    int GetFiveToneDecodeCodeLength(int d, int q) const;
    std::string GetFiveToneContactName(int i) const;
    void SetFiveToneContactName(int i, std::string_view text);
    std::string GetFiveToneContactCodeText(int i) const;
    bool SetFiveToneContactCodeText(int i, std::string_view text);  // false: refused, unchanged
    void CopyNextFiveToneContact(int i);
    std::string GetFiveToneStatusName(int i) const;
    void SetFiveToneStatusName(int i, std::string_view text);
    std::string GetFiveToneStatusCodeText(int i) const;
    bool SetFiveToneStatusCodeText(int i, std::string_view text);  // false: refused, unchanged
    void CopyNextFiveToneStatus(int i);
    void ApplyFiveToneStandard(int s, int u);

    // --- radio settings records (doc_lists_radio.cpp) ---
    void SetRadioId(std::uint32_t id);
    void SetServiceRadioId(std::int64_t id);
    void SetMinRadioId(std::uint32_t id);
    void SetMaxRadioId(std::uint32_t id);
    std::string GetRadioAlias1Text() const;
    std::string GetRadioAlias2Text() const;
    std::string GetRadioAliasText() const;
    std::string GetRadioPasswordText() const;
    std::string GetWritePasswordText() const;
    std::string GetReadPasswordText() const;
    int IsKeyFunctionAllowed(int k, int c) const;
    void SetOneTouchContact(int i, int contact);  // outside 0..800 stores 0
    std::string GetFmChannelName(int i) const;
    std::string GetAprsLatitudeText() const;
    std::string GetAprsLongitudeText() const;
    void SetAprsTargetId(std::int64_t id);
    std::string GetAprsCallSign() const;
    std::string GetAprsPath1() const;
    std::string GetAprsPath2() const;
    std::string GetAprsToneText() const;
    void SetAprsToneText(std::string_view text);
    std::string GetAprsTxFreqText(int k) const;
    std::string GetAprsDescription() const;
    std::string GetDmrEmergencyName(int i) const;
    void SetDmrEmergencyName(int i, std::string_view text);
    std::string GetEmergencyName(int i);  // stores the default name of an empty one
    void SetEmergencyName(int i, std::string_view text);
    std::string GetEmergencyIdText(int i) const;
    void SetEmergencyIdText(int i, std::string_view text);

    // ====================================== file =======================================
    // New document, ".dat" file and band limits (doc_file.cpp), the defaults of a new image
    // (defaults.cpp), the consistency pass and the reference fix-ups (consistency.cpp).
    // `class Clock` (platform/clock.h) gives the date stamped into the image; `class
    // FileStatus` (platform/safe_file.h) says whether and where a file operation failed.

    // File New: band models 0, band limits from the models, then the defaults.
    bool OnNewDocument();
    bool OnNewDocument(class Clock& clock);
    // Reads a ".dat" file into a new zero-filled image (a shorter file fills its front, bytes
    // beyond the image are ignored). Only when the read succeeds does the new image replace
    // the document's, with the band limits of a fresh document; the document then holds data
    // and the consistency pass runs. On failure the document is exactly as it was and the
    // "holds data" and "save as" settings are untouched; when there is no memory for the new
    // image or for any step of the read, the pass or the checksum, the failure is a Read with
    // ENOMEM.
    class FileStatus OnOpenDocument(const std::string& path);
    // The image's checksum (ConfigImage::checksum) as the last successful OnOpenDocument left
    // it, summed in a pass of its own after the consistency pass; nothing before a file was
    // loaded.
    std::optional<std::uint64_t> loadedChecksum() const { return loadedChecksum_; }
    // Saves to datPath(path): stamps today's date into ProgramDate and writes the whole image
    // through a temporary file (fsync, rename). On failure the old file is intact and the
    // stamp is undone. Sets the file dialogs' folder to the path's folder either way.
    class FileStatus OnSaveDocument(const std::string& path);
    class FileStatus OnSaveDocument(const std::string& path, class Clock& clock);
    // The path a save writes: ".dat" appended unless the path ends in exactly ".dat".
    static std::string datPath(const std::string& path);

    // Band limits from the built-in edges and the chosen band models (settings file sections
    // "modelU" and "modelV"); and from the band edges stored in the image, in whole MHz.
    void LoadBandLimits();
    void LoadBandLimitsFromImage();
    // The stored band edges as text (which: 0 low, 1 high); empty when unset.
    std::string GetUhfLimitText(int which) const;
    std::string GetVhfLimitText(int which) const;
    // ProgramDate, the 12-byte date text of the last save or radio write.
    std::string GetProgrammedDateText() const;

    // ---- channel default names (doc_channel_name.cpp) ----
    // Stores a channel's name; an empty text stores the lowest "<IDS_DCH_ALIAS> n" (no blank
    // from 1,000 on) that no other channel in use carries. Channels without a name place
    // (1,005 to 1,023 and the VFOs) store nothing.
    void SetChannelName(int i, std::string_view text);

    // ---- defaults (defaults.cpp) ----
    // The whole content of a new image; the frequencies follow the current band limits.
    void InitDefaults();
    void InitDefaults(class Clock& clock);
    // One record each, as InitDefaults writes it; the pages' Add commands reuse them. A
    // writer sets the bytes it names and keeps the others.
    void InitChannel(int i);
    void InitDtmfSystem(int i);
    void InitPhoneEntry(int i);
    void InitZdc1200System(int i);
    void InitZdc1200Contact(int i);
    void InitDmrEmergencySystem(int i);
    void InitScanList(int i);
    void Init2ToneSystem(int i);
    void Init2ToneListEntry(int i);
    void InitPersonality(int i);
    void Init5ToneSequence(int i);
    void Init5ToneDecodeDefinition(int i);
    void InitRoamChannel(int i);

    // ---- consistency (consistency.cpp) ----
    // Brings every count into range and clears or renumbers references to entries that do
    // not exist (or, while a list's DeletedIndexMarker holds an index, to the entry being
    // deleted). Running it twice changes nothing the first run left.
    void ValidateImage();
    // The repair of one page's lists, run before the page reloads.
    void ValidatePageData(PageId page);
    void FixChannelReferences();
    void FixZoneMembers();
    void FixRxGroupMembers();
    void FixOneTouchReferences();
    void FixDmrEmergencyChannels();
    void FixScanListMembers();
    void FixTwoToneDecodeRows();
    void FixTwoToneListSystems();
    void FixPersonalityReferences();
    void FixFiveToneSequenceCodeSystems();
    void FixFiveToneTelegramReferences();
    void FixMulticallRanges();
    void FixFiveToneDecodeDefinitions();
    void FixFiveToneAutoAcks();
    void FixFiveToneCodeSystemTypes();
    void FixZdc1200ContactSystems();
    void FixRoamZoneMembers();

  private:
    // ---- core ----
    explicit CDMRDoc(ConfigImage image);
    std::uint8_t* identity(std::uint32_t offset) { return image_.at(kEmbeddedInfoAt + offset); }
    const std::uint8_t* identity(std::uint32_t offset) const {
        return image_.at(kEmbeddedInfoAt + offset);
    }

    ConfigImage image_;
    BandLimits bandLimits_;
    std::optional<std::uint64_t> loadedChecksum_;
};

// Tests that make the memory run out inside an open: the hook is called on the thread that
// runs CDMRDoc::OnOpenDocument, with true as it begins and false as it returns. Empty (the
// default): nothing is called.
void setOpenDocumentHookForTesting(std::function<void(bool)> hook);

}  // namespace cw
