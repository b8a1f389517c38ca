// The channel editor's form: the selector above three groups (fields of every channel type,
// analog fields, digital fields), laid out in three columns of label and control, and the
// controls the template creates hidden. Captions are the template's own until SetWindowLang
// puts the language texts on them.

#include "pages/channels/dch_edit_view.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"

namespace cw {

namespace {

using K = ControlKind;
using namespace dch;

// Control ids of the three group boxes; each is passed as the group of the rows inside its box,
// while the channel label, the selector and the hidden rows use group 0.
constexpr int kAllGroup = 1853;
constexpr int kAnalogGroup = 1855;
constexpr int kDigitalGroup = 1854;

// Each band starts 8 below the previous group box. The common group (8 rows) is 24+8*30+6 = 270
// high, so 44+270 = 314 and analog starts at 322. Analog's 4 rows give 150, so 322+150 = 472 and
// digital starts at 480. Digital ends at 630, so the hidden band starts at 640.
constexpr int kAllTop = 44;
constexpr int kAnalogTop = 322;
constexpr int kDigitalTop = 480;
// The hidden rows are laid out with the same helpers as the visible ones, so their first row lands
// at 640+24 = 664.
constexpr int kHiddenTop = 640;

// Steps across a row's three columns: labels sit at x = 20, 310, 600 and controls at 152, 442,
// 732.
constexpr int kColumn = 290;
// A 30-high row around 24-high controls leaves 6 between rows.
constexpr int kRow = 30;

// Row 0 sits 24 below the band's top, clearing the group box's caption; e.g. rowY(kAnalogTop, 2) =
// 322+24+60 = 406.
constexpr int rowY(int top, int row) {
    return top + 24 + row * kRow;
}
constexpr QRect labelAt(int top, int row, int col) {
    // The 20-high label drops 2 below the row so it sits centred against the 24-high control; at
    // 130 wide it ends at 150, just before the control at 152.
    return {20 + col * kColumn, rowY(top, row) + 2, 130, 20};
}
constexpr QRect controlAt(int top, int row, int col) {
    // In column 0 the control spans 152..292, leaving 18 before the next column's label at 310.
    return {152 + col * kColumn, rowY(top, row), 140, 24};
}
constexpr QRect spinEditAt(int top, int row, int col) {
    // The edit is 118 wide (152..270) and spinAt puts the 20-wide arrows at 272..292. The pair
    // ends where a full control ends, with a 2 gap between them.
    return {152 + col * kColumn, rowY(top, row), 118, 24};
}
constexpr QRect spinAt(int top, int row, int col) {
    return {272 + col * kColumn, rowY(top, row), 20, 24};
}
constexpr QRect checkAt(int top, int row, int col) {
    // A check box carries its own caption, so it takes the whole cell, from the label's left edge
    // at 20 to the control's right edge at 292.
    return {20 + col * kColumn, rowY(top, row), 272, 24};
}
constexpr QRect groupAt(int top, int rows) {
    // The box spans 10..890, around the third column's right edge at 2*290+292 = 872. Its height
    // is the caption's 24 plus the rows plus 6 below; e.g. 4 rows give 150.
    return {10, top, 880, 24 + rows * kRow + 6};
}

// Custom rows: made by DchEditControls.
constexpr ControlSpec label(int id, int group, QRect at, const char* caption, bool hidden = false) {
    // The third slot is 0 for a label, kNoText for a list or custom control, and the labelId for a
    // check box.
    return {id, K::Label, 0, group, at, caption, hidden};
}
constexpr ControlSpec list(int id, int group, QRect at, bool hidden = false) {
    // Lists have no caption of their own; the label row beside them carries the text.
    return {id, K::DropList, kNoText, group, at, "", hidden};
}
constexpr ControlSpec custom(int id, int group, QRect at, bool hidden = false) {
    // A Custom row is built by the maker registered for its id in DchEditControls; every custom
    // row in kControls has an entry there.
    return {id, K::Custom, kNoText, group, at, "", hidden};
}
constexpr ControlSpec check(int id, int labelId, int group, QRect at, const char* caption,
                            bool hidden = false) {
    // Unlike a list, the check box takes its caption directly, and the labelId goes in the slot
    // where label passes 0.
    return {id, K::CheckBox, labelId, group, at, caption, hidden};
}

// The channel label and the selector sit at y 10..34, above the first group at 44. Each group box
// is listed before the rows that name it as their group. The last rows have group 0 and hidden
// set.
constexpr ControlSpec kControls[] = {
    label(kChannelLabel, 0, {20, 12, 80, 20}, "Channel"),
    list(kSelector, 0, {104, 10, 300, 24}),

    // ---- every channel type ----
    {kAllGroup, K::GroupBox, 0, 0, groupAt(kAllTop, 8), "数字/模拟"},
    label(kAliasLabel, kAllGroup, labelAt(kAllTop, 0, 0), "Channel Alias"),
    custom(kAlias, kAllGroup, controlAt(kAllTop, 0, 0)),
    label(5005, kAllGroup, labelAt(kAllTop, 0, 1), "Receive Frequency [MHz]"),
    custom(kRxFreq, kAllGroup, controlAt(kAllTop, 0, 1)),
    label(5007, kAllGroup, labelAt(kAllTop, 0, 2), "Transmit Frequency [MHz]"),
    custom(kTxFreq, kAllGroup, controlAt(kAllTop, 0, 2)),
    label(5026, kAllGroup, labelAt(kAllTop, 1, 0), "差频方向"),
    list(kOffsetDirection, kAllGroup, controlAt(kAllTop, 1, 0)),
    label(5030, kAllGroup, labelAt(kAllTop, 1, 1), "差频频率 [MHz]"),
    custom(kOffsetFreq, kAllGroup, controlAt(kAllTop, 1, 1)),
    label(5021, kAllGroup, labelAt(kAllTop, 1, 2), "Channel Type"),
    list(kChannelType, kAllGroup, controlAt(kAllTop, 1, 2)),
    label(5014, kAllGroup, labelAt(kAllTop, 2, 0), "Scan List"),
    list(kScanList, kAllGroup, controlAt(kAllTop, 2, 0)),
    label(5039, kAllGroup, labelAt(kAllTop, 2, 1), "Emergency System"),
    list(kEmergencySystem, kAllGroup, controlAt(kAllTop, 2, 1)),
    label(5041, kAllGroup, labelAt(kAllTop, 2, 2), "Power Level"),
    list(kPower, kAllGroup, controlAt(kAllTop, 2, 2)),
    label(2660, kAllGroup, labelAt(kAllTop, 3, 0), "脱网状态"),
    list(kTalkAroundStatus, kAllGroup, controlAt(kAllTop, 3, 0)),
    label(5092, kAllGroup, labelAt(kAllTop, 3, 1), "步进频率"),
    list(kStepFreq, kAllGroup, controlAt(kAllTop, 3, 1)),
    label(7210, kAllGroup, labelAt(kAllTop, 3, 2), "APRS上报方式"),
    list(kAprsReportMode, kAllGroup, controlAt(kAllTop, 3, 2)),
    label(7211, kAllGroup, labelAt(kAllTop, 4, 0), "数字APRS上报通道"),
    list(kAprsChannel, kAllGroup, controlAt(kAllTop, 4, 0)),
    label(7214, kAllGroup, labelAt(kAllTop, 4, 1), "模拟APRS上报频率"),
    list(kAprsFreq, kAllGroup, controlAt(kAllTop, 4, 1)),
    check(kRxOnly, 5001, kAllGroup, checkAt(kAllTop, 5, 0), "RX Only"),
    check(kLoneWorker, 5020, kAllGroup, checkAt(kAllTop, 5, 1), "Lone Worker"),
    check(kVox, 5066, kAllGroup, checkAt(kAllTop, 5, 2), "VOX"),
    check(kTalkAround, 5002, kAllGroup, checkAt(kAllTop, 6, 0), "Talk Around"),
    check(kAlarmIndication, 5061, kAllGroup, checkAt(kAllTop, 6, 1), "Emergency Alarm Indication"),
    check(kAlarmAck, 5062, kAllGroup, checkAt(kAllTop, 6, 2), "Emergency Alarm Ack"),
    check(kCallIndication, 5063, kAllGroup, checkAt(kAllTop, 7, 0), "Emergency Call Indication"),

    // ---- analog ----
    {kAnalogGroup, K::GroupBox, 0, 0, groupAt(kAnalogTop, 4), "模拟"},
    label(2108, kAnalogGroup, labelAt(kAnalogTop, 0, 0), "CTCSS/CDCSS Decode"),
    custom(kDecodeTone, kAnalogGroup, controlAt(kAnalogTop, 0, 0)),
    label(2110, kAnalogGroup, labelAt(kAnalogTop, 0, 1), "CTCSS/CDCSS Encode"),
    custom(kEncodeTone, kAnalogGroup, controlAt(kAnalogTop, 0, 1)),
    label(2114, kAnalogGroup, labelAt(kAnalogTop, 0, 2), "Wide /Narrow"),
    list(kBandwidth, kAnalogGroup, controlAt(kAnalogTop, 0, 2)),
    label(2188, kAnalogGroup, labelAt(kAnalogTop, 1, 0), "模拟发射权限"),
    list(kAnalogAdmit, kAnalogGroup, controlAt(kAnalogTop, 1, 0)),
    label(2124, kAnalogGroup, labelAt(kAnalogTop, 1, 1), "RX Squelch Mode"),
    list(kRxSquelchMode, kAnalogGroup, controlAt(kAnalogTop, 1, 1)),
    label(5083, kAnalogGroup, labelAt(kAnalogTop, 1, 2), "模拟静噪等级"),
    list(kSquelchLevel, kAnalogGroup, controlAt(kAnalogTop, 1, 2)),
    label(2118, kAnalogGroup, labelAt(kAnalogTop, 2, 0), "Signaling Type"),
    list(kSignalingType, kAnalogGroup, controlAt(kAnalogTop, 2, 0)),
    label(2171, kAnalogGroup, labelAt(kAnalogTop, 2, 1), "RX Signaling System"),
    list(kRxSignaling, kAnalogGroup, controlAt(kAnalogTop, 2, 1)),
    label(2184, kAnalogGroup, labelAt(kAnalogTop, 2, 2), "Tx Signaling System"),
    list(kTxSignaling, kAnalogGroup, controlAt(kAnalogTop, 2, 2)),
    label(kDtmfSystemLabel, kAnalogGroup, labelAt(kAnalogTop, 3, 0), "DTFM系统"),
    list(kDtmfSystem, kAnalogGroup, controlAt(kAnalogTop, 3, 0)),
    label(2177, kAnalogGroup, labelAt(kAnalogTop, 3, 1), "Auto Reset Time [s]"),
    custom(kAutoResetTime, kAnalogGroup, spinEditAt(kAnalogTop, 3, 1)),
    custom(kAutoResetTimeSpin, kAnalogGroup, spinAt(kAnalogTop, 3, 1)),
    label(2126, kAnalogGroup, labelAt(kAnalogTop, 3, 2), "Personality List"),
    list(kAprsPttMode, kAnalogGroup, controlAt(kAnalogTop, 3, 2)),

    // ---- digital ----
    {kDigitalGroup, K::GroupBox, 0, 0, groupAt(kDigitalTop, 4), "数字"},
    label(5043, kDigitalGroup, labelAt(kDigitalTop, 0, 0), "数字发射权限"),
    list(kDigitalAdmit, kDigitalGroup, controlAt(kDigitalTop, 0, 0)),
    label(5060, kDigitalGroup, labelAt(kDigitalTop, 0, 1), "语音单呼类型"),
    list(kPrivateCall, kDigitalGroup, controlAt(kDigitalTop, 0, 1)),
    label(5079, kDigitalGroup, labelAt(kDigitalTop, 0, 2), "短数据有效位"),
    list(kShortDataBit, kDigitalGroup, controlAt(kDigitalTop, 0, 2)),
    label(5012, kDigitalGroup, labelAt(kDigitalTop, 1, 0), "Slot Operation"),
    list(kSlot, kDigitalGroup, controlAt(kDigitalTop, 1, 0)),
    label(5009, kDigitalGroup, labelAt(kDigitalTop, 1, 1), "Color Code"),
    custom(kColorCode, kDigitalGroup, spinEditAt(kDigitalTop, 1, 1)),
    custom(kColorCodeSpin, kDigitalGroup, spinAt(kDigitalTop, 1, 1)),
    label(5036, kDigitalGroup, labelAt(kDigitalTop, 1, 2), "DMR ID"),
    list(kDmrId, kDigitalGroup, controlAt(kDigitalTop, 1, 2)),
    label(5028, kDigitalGroup, labelAt(kDigitalTop, 2, 0), "Encrypt Key"),
    list(kEncryptKey, kDigitalGroup, controlAt(kDigitalTop, 2, 0)),
    label(5037, kDigitalGroup, labelAt(kDigitalTop, 2, 1), "Tx Contact Name"),
    list(kTxContact, kDigitalGroup, controlAt(kDigitalTop, 2, 1)),
    label(5031, kDigitalGroup, labelAt(kDigitalTop, 2, 2), "RX Group List"),
    list(kRxGroup, kDigitalGroup, controlAt(kDigitalTop, 2, 2)),
    check(kEncrypt, 5094, kDigitalGroup, checkAt(kDigitalTop, 3, 0), "加密"),
    check(kDualCapacity, 5088, kDigitalGroup, checkAt(kDigitalTop, 3, 1), "直通双容量模式"),
    check(kAutoRoam, 5089, kDigitalGroup, checkAt(kDigitalTop, 3, 2), "自动漫游"),

    // ---- created hidden, never shown; loaded and stored like the others ----
    check(kAutoScan, 5023, 0, checkAt(kHiddenTop, 0, 0), "Auto Start Scan", true),
    check(kPttIdDisplay, 5090, 0, checkAt(kHiddenTop, 0, 1), "PTT ID显示", true),
    label(2131, 0, labelAt(kHiddenTop, 1, 0), "Squelch", true),
    list(kSquelch, 0, controlAt(kHiddenTop, 1, 0), true),
    label(5075, 0, labelAt(kHiddenTop, 1, 1), "数模自动识别发射模式", true),
    list(kTxMode, 0, controlAt(kHiddenTop, 1, 1), true),
    label(5077, 0, labelAt(kHiddenTop, 1, 2), "自动识别复位时间", true),
    list(kDetectResetTime, 0, controlAt(kHiddenTop, 1, 2), true),
    label(5086, 0, labelAt(kHiddenTop, 2, 0), "接入策略", true),
    list(kAccessPolicy, 0, controlAt(kHiddenTop, 2, 0), true),
    check(kScrambler, 2132, 0, checkAt(kHiddenTop, 2, 1), "Scrambler", true),
    label(2167, 0, labelAt(kHiddenTop, 3, 0), "Monitor Squelch Mode", true),
    list(kMonitorSquelchMode, 0, controlAt(kHiddenTop, 3, 0), true),
    label(2169, 0, labelAt(kHiddenTop, 3, 1), "Channel Change Squelch Mode", true),
    list(kChannelChangeSquelch, 0, controlAt(kHiddenTop, 3, 1), true),
    label(2128, 0, labelAt(kHiddenTop, 3, 2), "Call Answer Time [s]", true),
    custom(kCallAnswerTime, 0, spinEditAt(kHiddenTop, 3, 2), true),
    custom(kCallAnswerTimeSpin, 0, spinAt(kHiddenTop, 3, 2), true),
    label(2175, 0, labelAt(kHiddenTop, 4, 0), "Auto Reset Mode", true),
    list(kAutoResetMode, 0, controlAt(kHiddenTop, 4, 0), true),
};

}  // namespace

// 900 is the group boxes' 10..890 span plus a 10 margin. kHiddenTop follows it in the slot where
// kDchTemplate passes 600, and the hidden rows start 24 below that.
const DialogTemplate kDchEditTemplate{212, "Channel", 900, kHiddenTop, kControls};

// Maps each Custom id of kControls to its widget maker, twelve in all. The three frequency fields
// share CFreqEdit. The three spin edits are CSpanEdit, each with a CUpDown for its arrows. The two
// tone fields are CCodeBox. Labels, lists and check boxes have no entry here.
ControlFactory DchEditControls() {
    return controlFactory({
        // The alias takes 10 bytes as typed; a longer stored name is still shown whole.
        {kAlias, textEdit(10)},
        {kRxFreq, widget<CFreqEdit>()},
        {kTxFreq, widget<CFreqEdit>()},
        {kOffsetFreq, widget<CFreqEdit>()},
        {kColorCode, widget<CSpanEdit>()},
        {kAutoResetTime, widget<CSpanEdit>()},
        {kCallAnswerTime, widget<CSpanEdit>()},
        {kColorCodeSpin, widget<CUpDown>()},
        {kAutoResetTimeSpin, widget<CUpDown>()},
        {kCallAnswerTimeSpin, widget<CUpDown>()},
        {kDecodeTone, widget<CCodeBox>()},
        {kEncodeTone, widget<CCodeBox>()},
    });
}

}  // namespace cw
