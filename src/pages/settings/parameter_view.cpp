// The general parameter page: its form (template 153) laid out from one list of lines, the rows
// that bind its controls, set-up, loading and showing, and the handlers with a rule of their
// own (radio IDs, aliases, the password locks).

#include "pages/settings/parameter_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <vector>

#include "image/dmr_doc.h"
#include "pages/settings/password_affirm_dlg.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_fields.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using K = ControlKind;
using form::Coding;
using namespace param;

// Steps after a commit.
constexpr unsigned kShow = 1;
// Unlike the network page, runAfter here tests both bits on their own. Only the GPS check box asks
// for this one.
constexpr unsigned kRefreshChannelEditor = 2;

// What a line of the form holds beside its label.
enum class Kind { Drop, Check, Spin, Tenths, Alias, RadioId, Password };

// An upDown of 0 means the line has no up-down; findLine and buildControls rely on that.
struct Line {
    int label;
    int control;
    Kind kind;
    int upDown = 0;
};

constexpr Line kBasicLines[] = {
    {kRadioIdLabel, kRadioId, Kind::RadioId},
    {4451, kBootScreen, Kind::Drop},
    {1300, kAlias1, Kind::Alias},
    {1302, kAlias2, Kind::Alias},
    {1305, kRadioAlias, Kind::Alias},
    {1319, kAliasPriority, Kind::Drop},  // alias show priority
    {1315, kAliasSwitch, Kind::Check},
    {1321, kAliasDataFormat, Kind::Drop},    // alias data format
    {4450, kDualWatchHangTime, Kind::Drop},  // dual-watch hang time
    {1306, kTailReversal, Kind::Drop},       // tail reversal
    {1309, kKeypadLock, Kind::Check},
    {5209, kKeypadLockDelay, Kind::Spin, kKeypadLockDelaySpin},  // keypad auto-lock delay
    {1313, kVoiceOrBeep, Kind::Drop},                            // voice or beep tone
    {4402, kTxPreamble, Kind::Spin, kTxPreambleSpin},
    {4408, kCallHangTime, Kind::Tenths, kCallHangTimeSpin},          // call hang time
    {4411, kActivationWait, Kind::Spin, kActivationWaitSpin},        // activation wait time
    {4414, kActivationRetries, Kind::Spin, kActivationRetriesSpin},  // activation retransmissions
    {1620, kDataServer, Kind::Drop},
    {5122, kTimeZone, Kind::Drop},  // time zone
    {4444, kGps, Kind::Check},
    {4459, kAllowReset, Kind::Check},           // allow reset
    {5067, kDisableLeds, Kind::Check},          // disable all LEDs
    {5047, kTxTimeout, Kind::Drop},             // TX time-out time
    {4430, kRemoteMonitorDecode, Kind::Check},  // remote monitor decode
    {4420, kRemoteMonitorTime, Kind::Drop},     // remote monitor time
    {4429, kRadioKillDecode, Kind::Check},      // radio kill decode
    {4441, kRadioActivateDecode, Kind::Check},  // radio activate decode
    {4433, kRadioCheckDecode, Kind::Check},     // radio check decode
    {4432, kCallAlertDecode, Kind::Check},      // call alert decode
    {4445, kPrivateCallMatch, Kind::Check},     // private call match
    {4447, kGroupCallMatch, Kind::Check},       // group call match
    {4449, kBandAMode, Kind::Drop},             // frequency or channel mode A
    {4456, kBandBMode, Kind::Drop},             // frequency or channel mode B
    {1437, kBacklightMode, Kind::Drop},
    {1439, kBacklightTime, Kind::Spin, kBacklightTimeSpin},
    {4460, kSpeakerSelect, Kind::Drop},   // speaker select
    {4462, kFanControl, Kind::Drop},      // fan control
    {4464, kBurstTone, Kind::Drop},       // burst tone
    {4466, kAutoPowerOff, Kind::Drop},    // auto power-off time
    {4468, kSingleBandMode, Kind::Drop},  // single band mode
    {4474, kMainBand, Kind::Drop},        // main band
};
// Three lines with three rows per column make a single column.
constexpr Line kScreenLines[] = {{4478, kScreenRed, Kind::Check},
                                 {4480, kScreenGreen, Kind::Check},
                                 {4482, kScreenBlue, Kind::Check}};
constexpr Line kRecordingLines[] = {{4484, kRecording, Kind::Check},
                                    {4488, kRecordSelect, Kind::Drop},
                                    {4486, kRecordDelay, Kind::Drop}};
// Each lock has a check box followed by its password edit, giving six rows in one column.
constexpr Line kLockLines[] = {
    {1310, kWriteLock, Kind::Check}, {1348, kWritePassword, Kind::Password},
    {1311, kReadLock, Kind::Check},  {1370, kReadPassword, Kind::Password},
    {1317, kRadioLock, Kind::Check}, {1318, kRadioPassword, Kind::Password}};
// Built hidden, and still filled and shown on every load.
constexpr Line kHiddenLines[] = {
    {5202, kBatterySave, Kind::Drop},
    {1303, kScrambler, Kind::Check},  // scrambler
    {1631, kVox, Kind::Check},        // VOX
    {1639, kVoxDelay, Kind::Tenths, kVoxDelaySpin},
    {1642, kVoxLevel, Kind::Drop},  // VOX level
    {5049, kTimeoutPreAlert, Kind::Spin, kTimeoutPreAlertSpin},
    {5052, kTimeoutRekey, Kind::Spin, kTimeoutRekeySpin},
    {5055, kTimeoutReset, Kind::Spin, kTimeoutResetSpin},
    {2173, kSquelchLevel, Kind::Drop},  // squelch level
    {1308, kCurrentZone, Kind::Drop},
    {4452, kUserAssignedId, Kind::Check},
    {4454, kPowerOnIdInput, Kind::Check},  // power-on ID input
    {4405, kMinIdEdit, Kind::RadioId},
    {4407, kMaxIdEdit, Kind::RadioId},
    {4470, kSecondPrivateCallMatch, Kind::Check},
    {4472, kSecondGroupCallMatch, Kind::Check},
    {4476, kPanelKeyLock, Kind::Drop},        // front panel key lock
    {4457, kChannelDisplayMode, Kind::Drop},  // channel display mode
};

// An id of 0 means no group box is made and the lines' parent id is 0. hidden is copied onto every
// control of the group.
struct Group {
    int id;
    const char* caption;
    QRect box;
    std::span<const Line> lines;
    int rowsPerColumn;
    bool hidden;
};

// The last group has id 0 and a box of zero height. It only gives the hidden lines their places:
// 18 lines, 6 per column, 3 columns.
const Group kGroups[] = {
    {kBasicGroup, "Basic settings", {8, 8, 924, 424}, kBasicLines, 14, false},
    {1338, "Screen colour", {8, 440, 300, 112}, kScreenLines, 3, false},
    {1375, "Recording", {314, 440, 300, 112}, kRecordingLines, 3, false},
    {1334, "Password locks", {620, 440, 312, 196}, kLockLines, 6, false},
    {0, "", {8, 560, 600, 0}, kHiddenLines, 6, true},
};

// A line uses 152 px of label space, then a control of up to 130 px, or 110 px plus an up-down
// ending at 282. That leaves a gap before the next column at 306.
constexpr int kColumnWidth = 306;
constexpr int kRowHeight = 28;

std::vector<ControlSpec> buildControls() {
    std::vector<ControlSpec> c;
    for (const Group& g : kGroups) {
        if (g.id) c.push_back({g.id, K::GroupBox, 0, 0, g.box, g.caption});
        for (std::size_t i = 0; i < g.lines.size(); ++i) {
            const Line& l = g.lines[i];
            // The column is i / rowsPerColumn and the row is i % rowsPerColumn.
            const int x = g.box.x() + 8 + static_cast<int>(i) / g.rowsPerColumn * kColumnWidth;
            const int y = g.box.y() + 24 + static_cast<int>(i) % g.rowsPerColumn * kRowHeight;
            c.push_back({l.label, K::Label, 0, g.id, {x, y + 2, 150, 20}, "", g.hidden});
            const bool spin = l.kind == Kind::Spin || l.kind == Kind::Tenths;
            const K kind = l.kind == Kind::Drop    ? K::DropList
                           : l.kind == Kind::Check ? K::CheckBox
                                                   : K::Custom;
            // A spin edit is 110 wide, so it ends at x + 262, just before its up-down at x + 264.
            // A check box is 22 wide, and everything else is 130.
            const int width = spin ? 110 : kind == K::CheckBox ? 22 : 130;
            c.push_back({l.control, kind, kNoText, g.id, {x + 152, y, width, 24}, "", g.hidden});
            if (l.upDown)
                c.push_back(
                    {l.upDown, K::Custom, kNoText, g.id, {x + 264, y, 18, 24}, "", g.hidden});
        }
    }
    return c;
}

const std::vector<ControlSpec>& controls() {
    // The list is built on the first call and lives as long as the program, so kParameterTemplate
    // can keep referring to it.
    static const std::vector<ControlSpec> c = buildControls();
    return c;
}

// The visit follows the same order as buildControls: groups in kGroups order, then each group's
// lines in order.
template <class F>
void forEachLine(F&& f) {
    for (const Group& g : kGroups)
        for (const Line& l : g.lines) f(l);
}

// The scan checks every line and keeps the last match, returning nullptr when none matches. The
// upDown test stops a lookup of id 0 from matching lines that have no up-down.
const Line* findLine(int id) {
    const Line* found = nullptr;
    forEachLine([&](const Line& l) {
        if (l.control == id || (l.upDown && l.upDown == id)) found = &l;
    });
    return found;
}

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    if (c.kind != K::Custom) return nullptr;
    const Line* l = findLine(c.id);
    if (!l) return nullptr;
    // The up-down test must come first. An up-down's line is Spin or Tenths, so it would otherwise
    // get a CSpanEdit.
    if (c.id == l->upDown) return new CUpDown(host);
    switch (l->kind) {
        case Kind::Spin:
        case Kind::Tenths:
            return new CSpanEdit(host);
        case Kind::Alias: {
            auto* e = new CHyEdit(host);
            e->setTextLimit(kAliasChars);
            return e;
        }
        case Kind::RadioId:
        case Kind::Password: {
            auto* e = new CRadioEdit(host);  // mode 0: digits only
            const bool password = l->kind == Kind::Password;
            e->SetMode(0, password ? kPasswordChars : kRadioIdChars, "");
            if (password) e->setEchoMode(QLineEdit::Password);
            return e;
        }
        // Drop and Check lines are never Custom, so they never reach this default.
        default:
            return nullptr;
    }
}

// One row per bound control, from the lines.
const std::vector<form::Row<CParameterView>>& rows() {
    static const auto table = [] {
        std::vector<form::Row<CParameterView>> r;
        forEachLine([&](const Line& l) {
            // Each row gets the settings field that findSettingsField gives for this control and
            // kShow as its default step.
            form::Row<CParameterView> row{.control = l.control,
                                          .upDown = l.upDown,
                                          .field = findSettingsField(kParameterDialog, l.control),
                                          .after = kShow};
            switch (l.kind) {
                case Kind::Drop:
                    row.coding = Coding::Index;
                    break;
                case Kind::Check:
                    row.coding = Coding::Check;
                    // Only a check box that FindLockByCheck recognises gets OnLockClicked. That is
                    // why OnLockClicked can dereference its lookup without a test.
                    if (FindLockByCheck(l.control)) row.special = &CParameterView::OnLockClicked;
                    // GPS also refreshes the channel editor page.
                    if (l.control == kGps) row.after = kShow | kRefreshChannelEditor;
                    break;
                case Kind::Spin:
                    row.coding = Coding::Int;
                    break;
                case Kind::Tenths:
                    row.coding = Coding::Tenths;
                    break;
                case Kind::Alias:
                    row.coding = Coding::Text;
                    break;
                case Kind::RadioId:
                    row.coding = Coding::Text;
                    row.special = &CParameterView::OnRadioIdKillFocus;
                    row.after = 0;  // the handler shows, or puts the last text back
                    break;
                case Kind::Password:
                    row.coding = Coding::Text;
                    row.special = &CParameterView::OnPasswordKillFocus;
                    // As with the radio IDs, the handler shows the page itself or puts the lock's
                    // password back.
                    row.after = 0;
                    break;
            }
            r.push_back(row);
        });
        return r;
    }();
    return table;
}

}  // namespace

// The template is id 153, 940 by 644, with its controls from the shared list.
const DialogTemplate kParameterTemplate{153, "General Parameters", 940, 644, controls()};

CParameterView::CParameterView(PageContext& ctx) : CPageView(ctx, kParameterTemplate, makeControl) {
    binder_.connect(form_, rows());
    // The background click hands the focus to the group box, so the edit that held it commits.
    form_.item(kBasicGroup)->setFocusPolicy(Qt::ClickFocus);
}

void CParameterView::OnUpdate() {
    CPageView::OnUpdate();
    {
        form::Binder<CParameterView>::Filling filling(binder_);
        // The controls in kCapabilityControls are enabled only when the doc has the alias
        // capability.
        const bool capable = HasAliasCapability(doc());
        for (int id : kCapabilityControls) form_.item(id)->setEnabled(capable);
        const LangSource lang = programLangSource();
        for (int id : ParameterLists())
            fillCombo(form_.item<QComboBox>(id), ParameterListEntries(id, lang));
        for (const ParameterSpin& s : ParameterSpins()) {
            auto* edit = form_.item<CSpanEdit>(s.edit);
            edit->m_nStep = s.step;
            edit->m_bWrap = 1;
            edit->m_bSpecialOn = 0;
            edit->setTextLimit(s.chars);
            // For the TX preamble only the step, wrap and text limit are set here.
            if (s.edit == kTxPreamble) continue;  // its range is set when it is shown
            edit->m_nMin = s.min;
            edit->m_nMax = s.max;
        }
    }
    // LoadPage ends with ShowValues, so set-up finishes with every value shown.
    LoadPage();
}

void CParameterView::LoadPage() {
    {
        form::Binder<CParameterView>::Filling filling(binder_);
        // The current-zone list depends on the doc, so every load fills it again, not only set-up.
        fillCombo(form_.item<QComboBox>(kCurrentZone), CurrentZoneEntries(doc()));
    }
    ShowValues();
}

void CParameterView::ShowValues() {
    form::Binder<CParameterView>::Filling filling(binder_);
    CDMRDoc& d = doc();
    // Values are repaired in the doc before anything is shown, so the widgets show the repaired
    // values.
    RepairParameterValues(d);
    auto* preamble = form_.item<CSpanEdit>(kTxPreamble);
    // The preamble's lower bound depends on the doc and is set before showFields puts the value
    // in. Its upper bound is the spin table's max.
    preamble->m_nMin = TxPreambleMin(d);
    preamble->m_nMax = FindParameterSpin(kTxPreamble)->max;

    binder_.showFields();
    // After each show, the doc's own text for the three ID edits is recorded. This is what
    // OnRadioIdKillFocus puts back and what lastShownText returns.
    for (const int id : {kRadioId, kMinIdEdit, kMaxIdEdit}) lastShown_[id] = ParameterText(d, id);
    for (const ControlState& s : ParameterEnables(d)) form_.item(s.id)->setEnabled(s.enabled);
}

void CParameterView::OnRadioIdKillFocus(int control, const form::Value& v) {
    switch (CommitRadioIdText(doc(), control, v.text)) {
        // Unchanged means the entry equals the stored value in another form. Its edit is reset to
        // the shown text, so "01" becomes "1".
        case RadioIdEntry::Unchanged:
            form::showText(form_.item(control), lastShown_[control]);  // "01" shows as "1"
            return;
        case RadioIdEntry::Refused:
            form::showText(form_.item(control), lastShown_[control]);
            ctx().messageBoxKey(this, "IDS_ID_OutRange", {}, MsgButtons::Ok, MsgIcon::Warning);
            return;
        case RadioIdEntry::Stored:
            break;
    }
    lastShown_[control] = v.text;
    ShowValues();
    // Only a stored main radio ID refreshes the network page, because the radio-ID setter also
    // writes the radio IP address.
    if (control == kRadioId) ctx().refreshPage(PageId::Network);
}

void CParameterView::OnLockClicked(int control, const form::Value& v) {
    ClickLock(doc(), *FindLockByCheck(control), v.number != 0);
}

void CParameterView::OnPasswordKillFocus(int control, const form::Value& v) {
    // exec runs a nested event loop, and the focus leaving the edit again while the dialog is open
    // would call this handler again. The flag makes that call return at once, and it is cleared
    // before the result is used.
    if (affirming_) return;
    const PasswordLock& lock = *FindLockByEdit(control);
    // When no confirmation is needed, the handler returns without touching the doc or the view.
    if (!PasswordNeedsConfirmation(doc(), lock, v.text)) return;
    bool confirmed = false;
    {
        affirming_ = true;
        CPasswordAffirmDlg dlg(ctx(), v.text, this);
        confirmed = dlg.exec() == QDialog::Accepted;
        affirming_ = false;
    }
    // A declined confirmation puts the lock's stored password back into the edit. Either way the
    // page is then shown again.
    if (confirmed)
        StorePassword(doc(), lock, v.text);
    else
        form::showText(form_.item(control), LockPassword(doc(), lock));
    ShowValues();
}

std::uint8_t* CParameterView::fieldBase() {
    // The binder reads and writes the rows' fields in the document image's bytes, starting here.
    return doc().image().data();
}

void CParameterView::runAfter(unsigned steps) {
    if (steps & kShow) ShowValues();
    if (steps & kRefreshChannelEditor) ctx().refreshPage(PageId::ChannelEditor);
}

// As on the network page, a background click moves the focus to the group box so the edit that
// held it commits before the base class handles the click.
void CParameterView::mouseReleaseEvent(QMouseEvent* e) {
    form_.item(kBasicGroup)->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
