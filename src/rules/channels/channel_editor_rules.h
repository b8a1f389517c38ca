#pragma once
// The channel editor's rules, kept apart from its widgets: which control is enabled for which
// channel, what showing a channel puts into each control together with the repairs that
// showing writes back into the image, and what a change of each control stores. The editor
// page only moves these results into its widgets and the widgets' values back in here.
//
// Files:
//   channel_editor_rules.cpp          the enabling matrix, the channel selector, language lists
//   channel_editor_rules_context.cpp  DocChannelEditorContext: the program's own services
//   channel_editor_rules_load.cpp     LoadChannelEditorLists: the selector and the image lists
//   channel_editor_rules_show.cpp     ShowChannelValues: the values, entries and repairs
//   channel_editor_rules_commit.cpp   the handler table and the special commits
//
// Channel index: 0..1023 a channel, VFO_A_INDEX, VFO_B_INDEX. Texts are bytes (GBK).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/byte_view.h"
#include "image/field_coding.h"

namespace cw {

class CDMRDoc;

// ============================================================================================
// Control ids of the editor form (template 212)
// ============================================================================================

namespace dch {

inline constexpr int kChannelLabel = 5000;
inline constexpr int kSelector = 5059;

// Group 1853: every channel type.
inline constexpr int kAliasLabel = 5003;
inline constexpr int kAlias = 5004;
inline constexpr int kRxFreq = 5006;
inline constexpr int kTxFreq = 5008;
inline constexpr int kOffsetDirection = 5025;
inline constexpr int kOffsetFreq = 5027;
inline constexpr int kChannelType = 5022;
inline constexpr int kScanList = 5015;
inline constexpr int kAlarmIndication = 5033;
inline constexpr int kAlarmAck = 5034;
inline constexpr int kCallIndication = 5035;
inline constexpr int kEmergencySystem = 5040;
inline constexpr int kRxOnly = 5018;
inline constexpr int kLoneWorker = 5080;
inline constexpr int kPower = 5042;
inline constexpr int kVox = 5065;
inline constexpr int kTalkAroundStatus = 2661;
inline constexpr int kTalkAround = 5017;
inline constexpr int kStepFreq = 5093;
inline constexpr int kAprsReportMode = 5046;
inline constexpr int kAprsChannel = 7212;
inline constexpr int kAprsFreq = 7213;

// Group 1855: analog.
inline constexpr int kDecodeTone = 2109;
inline constexpr int kEncodeTone = 2111;
inline constexpr int kBandwidth = 2115;
inline constexpr int kAnalogAdmit = 2189;
inline constexpr int kRxSquelchMode = 2125;
inline constexpr int kSquelchLevel = 5084;
inline constexpr int kSignalingType = 2119;
inline constexpr int kRxSignaling = 2172;
inline constexpr int kTxSignaling = 2185;
inline constexpr int kDtmfSystemLabel = 1846;
inline constexpr int kDtmfSystem = 2129;
inline constexpr int kAutoResetTime = 2178;
inline constexpr int kAutoResetTimeSpin = 2179;
inline constexpr int kAprsPttMode = 2127;

// Group 1854: digital.
inline constexpr int kDigitalAdmit = 5044;
inline constexpr int kPrivateCall = 5058;
inline constexpr int kShortDataBit = 5085;
inline constexpr int kSlot = 5013;
inline constexpr int kColorCode = 5010;
inline constexpr int kColorCodeSpin = 5011;
inline constexpr int kDmrId = 5045;
inline constexpr int kEncrypt = 5095;
inline constexpr int kEncryptKey = 5029;
inline constexpr int kTxContact = 5038;
inline constexpr int kRxGroup = 5032;
inline constexpr int kDualCapacity = 5019;
inline constexpr int kAutoRoam = 5024;

// Created hidden and never shown; still loaded and stored.
inline constexpr int kAutoScan = 5016;
inline constexpr int kPttIdDisplay = 5091;
inline constexpr int kSquelch = 2134;
inline constexpr int kTxMode = 5076;
inline constexpr int kDetectResetTime = 5078;
inline constexpr int kAccessPolicy = 5087;
inline constexpr int kScrambler = 2133;
inline constexpr int kMonitorSquelchMode = 2168;
inline constexpr int kChannelChangeSquelch = 2170;
inline constexpr int kCallAnswerTime = 2136;
inline constexpr int kCallAnswerTimeSpin = 2130;
inline constexpr int kAutoResetMode = 2176;

}  // namespace dch

// ============================================================================================
// Enabling matrix (channel_editor_rules.cpp)
// ============================================================================================

// What the enabled states depend on, read from the record after the show-time repairs.
struct ChannelEnableFacts {
    int channelType = 0;      // as stored: 0 analog, 1 digital, 2 and 3 neither
    bool rxOnly = false;      // RxOnly set
    bool equalFreqs = false;  // CompareFreqText(tx, rx) == 0: equal, or either empty
    bool vfo = false;         // index 1024 or 1025
    bool hasNameSlot = true;  // the image has a name place (channels 0..1004)
    bool am = false;          // IsAmFreqText(rx): empty or at most 135.99999 MHz
    int signalingType = 0;    // SignalingType as stored
    bool hasDtmf = false;     // the radio-has-DTMF feature bit
    bool alarmIndication = false;
    bool scanListSet = false;  // ScanList not 0
    bool encryption = false;
};

struct ControlEnable {
    int id;
    bool enabled;
    bool visible;  // false only for the DTMF system list and its label on a radio without DTMF
};

// The enabled state of every control of the form that showing a channel sets or that no rule
// touches (those stay enabled), in form order. Up-down controls follow their edit.
std::vector<ControlEnable> ChannelEditorEnables(const ChannelEnableFacts& facts);

// ============================================================================================
// Channel selector (channel_editor_rules.cpp)
// ============================================================================================

// The selector holds the `count` channels, then "VFO A", then "VFO B".
int SelectorChannel(int count, int position);
int SelectorPosition(int count, int channel);
// "%d: %s" with the channel number and its name.
std::string SelectorEntryText(int channel, std::string_view name);

// ============================================================================================
// What the editor needs of the rest of the document
// ============================================================================================

// The few services the editor takes from outside the channel records: the channel reference
// repair, the channel name setter with its default names, and the language texts. The page
// passes the program's own (DocChannelEditorContext); tests pass a small fake.
class ChannelEditorContext {
  public:
    virtual ~ChannelEditorContext() = default;

    // The channel reference repair over all channels in use.
    virtual void FixChannelReferences() = 0;
    // The channel name setter: an empty text becomes the channel's unique default name.
    virtual void SetChannelName(int channel, std::string_view text) = 0;

    virtual std::string GetLangString(std::string_view key) = 0;
    virtual std::string GetLangItem(std::string_view section, int n) = 0;
};

// The program's own services: the document's reference repair and channel name setter, and
// the language file of the settings object.
class DocChannelEditorContext : public ChannelEditorContext {
  public:
    explicit DocChannelEditorContext(CDMRDoc& doc) : doc_(doc) {}

    void FixChannelReferences() override;
    void SetChannelName(int channel, std::string_view text) override;
    std::string GetLangString(std::string_view key) override;
    std::string GetLangItem(std::string_view section, int n) override;

  private:
    CDMRDoc& doc_;
};

// Items 0, 1, 2 ... of a language list up to the first empty one.
std::vector<std::string> LangListUntilEmpty(ChannelEditorContext& ctx, std::string_view section,
                                            int maxItems = 256);
// Items 0 .. count-1 of a language list; a missing item gives an empty entry.
std::vector<std::string> LangListFixed(ChannelEditorContext& ctx, std::string_view section,
                                       int count);

// ============================================================================================
// Loading the page (channel_editor_rules_load.cpp)
// ============================================================================================

// The selector and every list whose entries come from the image, as the page loads them.
struct ChannelEditorLists {
    std::vector<std::string> selector;  // "%d: %s" per channel in use, "VFO A", "VFO B"
    int selectorPosition = 0;           // the current channel's entry
    // Per list control: its entries, in the order the page fills them.
    std::vector<std::pair<int, std::vector<std::string>>> lists;
    // The key table: position p of the encryption key list stands for key p, 0..keyCount.
    int keyCount = 0;

    const std::vector<std::string>* entries(int id) const;
};

// Runs the channel reference repair, reads the counts (writing back the repairs their read
// rules make) and names of the lists the editor offers, empties DMR contact index entries that
// name a slot above 800 (their rows stay), and lists the signalling systems of the kind the
// current channel's signalling type selects.
ChannelEditorLists LoadChannelEditorLists(CDMRDoc& doc, int channel, ChannelEditorContext& ctx);

// ============================================================================================
// Showing a channel (channel_editor_rules_show.cpp)
// ============================================================================================

// What one control shows. Lists: `position` is the entry to select (-1 none; a position
// beyond the list's entries also shows no selection); check boxes: `position` 0 or 1.
struct ControlShow {
    int id = 0;
    bool enabled = true;
    bool visible = true;
    int position = -1;
    std::optional<std::string> text;                  // edits and tone boxes
    std::optional<std::vector<std::string>> entries;  // lists that showing fills anew
    int maxLength = 0;                                // text limit of an edit; 0 leaves it
};

struct ChannelShow {
    std::vector<ControlShow> controls;  // in the order the values are shown

    const ControlShow* find(int id) const;
    ControlShow* find(int id);
    const ControlShow& at(int id) const;  // the control must be there
};

// Shows the record of `channel`: its values, the entries of the lists whose entries depend on
// the record, every enabled state, and writes back the repairs showing makes (silently):
// the channel reference repair, a VFO's scan list 0 and transmit frequency := receive
// frequency, an AM channel's transmit frequency cleared, the contact word of an analog channel
// or of one whose contact no index entry holds, an encryption key beyond the key table, the
// bandwidth of a channel that is not analog, signalling systems beyond the ZDC1200 system
// count, the receive squelch mode without a receive signalling system, a monitor squelch mode
// whose entry is not offered, and direct dual-capacity unless digital with equal frequencies.
// `keyCount` is the last position of the view's key table (position p stands for key p).
ChannelShow ShowChannelValues(CDMRDoc& doc, int channel, ChannelEditorContext& ctx, int keyCount);

// The entries of the receive squelch mode list for the two facts that choose them.
std::vector<std::string> RxSquelchModeEntries(ChannelEditorContext& ctx, bool hasDecodeTone,
                                              bool hasRxSignaling);

// The entry of the monitor squelch mode list that stands for `itemText` (the language item
// the stored mode names): the first entry, from the second onward and then the first, that
// begins with that text without regard to ASCII case; -1 when none does.
int FindMonitorSquelchEntry(std::span<const std::string> entries, std::string_view itemText);

// ============================================================================================
// Storing a change (channel_editor_rules_commit.cpp)
// ============================================================================================

// What the editor does after a handler has stored its value, in order.
enum class AfterStep : std::uint8_t {
    None,
    Show,                 // show the current channel again
    Reload,               // refill the lists from the image, then show
    Sync,                 // tell the channel list to follow the current channel
    RefreshZones,         // refresh the zone page
    RefreshDmrEmergency,  // refresh the DMR emergency page
    RefreshScanLists,     // refresh the scan list page
};
using AfterSteps = std::array<AfterStep, 5>;

inline constexpr AfterSteps kAfterNothing{};
inline constexpr AfterSteps kAfterShow{AfterStep::Show};

enum class Notice : std::uint8_t { SelChange, Clicked, KillFocus, DeltaPos };

// One control notification: the record field it stores, coded (offsets from the channel
// record's start: a position that does not fit refuses, set-above-zero for the one-bit lists,
// zero-above for the lists whose later entries store 0), or a rule of its own: `commit` for a
// list, or for an edit a commit function below that the editor page names.
struct DchHandler {
    int control;
    Notice notice;
    std::optional<CodedField> field;  // none: a rule of its own
    AfterSteps after;
    // A list's own rule: stores the position, returns whether it did.
    bool (*commit)(CDMRDoc& doc, int channel, int position) = nullptr;

    constexpr bool ownRule() const { return !field.has_value(); }
};

// One row per control notification of the form, in form order.
std::span<const DchHandler> DchHandlers();
const DchHandler* FindDchHandler(int control, Notice notice);

// Stores a list position or a check box state: every row with a field, and the channel type
// (through SetChannelType), the talk-around status (0 or 2) and the signalling type
// (CommitSignalingType). A list without a selection (position -1) stores nothing; so
// does a position that does not fit in its field. Returns the steps to take afterwards: the
// row's, or just Show when nothing was stored so that the control shows the record again;
// nothing for a control this function does not handle.
AfterSteps CommitChannelPosition(CDMRDoc& doc, int channel, int control, int position);
// The store of CommitChannelPosition alone: whether anything was stored.
bool StoreChannelPosition(CDMRDoc& doc, int channel, int control, int position);

// Channel name (5004). For a channel without a name place (a VFO, channels 1,005 and up)
// nothing happens. A name another channel in use already carries is refused: nothing stored.
enum class NameCommit { Ignored, Exists, Stored };
NameCommit CommitChannelName(CDMRDoc& doc, int channel, std::string_view text,
                             ChannelEditorContext& ctx);

// Receive or transmit frequency (5006, 5008): out-of-band text becomes the band limit the
// check names; an empty text the lower UHF limit (VHF for VFO B). A text with too many integer
// digits keeps the old value.
void CommitChannelFreq(CDMRDoc& doc, int channel, bool receive, std::string_view text);
// Offset frequency (5027): above 99.99 MHz stores "99.99000", an empty text "0.00000".
void CommitOffsetFreq(CDMRDoc& doc, int channel, std::string_view text);

// Decode tone (2109): also the encode tone when the channel had neither tone.
void CommitDecodeTone(CDMRDoc& doc, int channel, std::string_view text);
// Encode tone (2111).
void CommitEncodeTone(CDMRDoc& doc, int channel, std::string_view text);

// Number edits, with the value the spin edit's step rule gave: colour code into its four
// bits, the two times through their setters (outside 1..255 stores 10).
void CommitColorCode(CDMRDoc& doc, int channel, int value);
void CommitAutoResetTime(CDMRDoc& doc, int channel, int value);
void CommitCallAnswerTime(CDMRDoc& doc, int channel, int value);

// Signalling type (2119): a new type first clears both signalling systems.
void CommitSignalingType(CDMRDoc& doc, int channel, int position);
// TX contact (5038): position 0 clears the contact word; position p takes the slot of index
// entry p-1 (an entry naming a slot above 800 is emptied and gives no contact).
void CommitTxContact(CDMRDoc& doc, int channel, int position);
// Encryption key (5029): the key number the key table gives for the chosen position.
void CommitEncryptKey(CDMRDoc& doc, int channel, int keyNumber);
// Monitor squelch mode (2168): by the chosen entry's text, the number of the first of the
// language items 0 and 1 equal to it; nothing when neither is.
void CommitMonitorSquelchText(CDMRDoc& doc, int channel, std::string_view text,
                              ChannelEditorContext& ctx);

}  // namespace cw
