/*
 * Builds the scan list page: the shared member-page layout, the current list's settings inside the
 * member group, and a VFO scan group whose recovery mode and four band limits all lists share. A
 * table of binder rows ties each setting control either to a coded record field or to a commit
 * function. After a user pick the binder stores the value, then calls runAfter with that row's
 * step flags. The settings are reread whenever the base shows the members. The shared VFO values
 * are reread when the list loads and after each limit loses focus.
 */
#include "pages/channels/scan_view.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/common/list_page_doc.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/control_makers.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using enum CScanView::Id;

// The base class takes this as the longest name, in bytes, that the name editor accepts.
constexpr int kNameBytes = 10;
constexpr int kDesignatedTxMode = 2;  // the scan TX mode that transmits on the designated channel

using K = ControlKind;

// Unlike the zone pages, which use zonePageGeometry, this page gives its own rectangles. Its
// member group is 520 wide, so the settings placed below and beside the grids, from y 310 to 484
// and out to x 750, fit inside it.
constexpr MemberPageShape kShape{
    .ids = namedMemberPageIds<CScanView>(),
    .at = {{8, 8, 230, 500},
           {16, 28, 214, 420},
           {16, 28, 140, 18},
           {16, 462, 100, 28},
           {130, 462, 100, 28},
           {246, 8, 520, 500},
           {256, 28, 160, 18},
           {256, 48, 160, 250},
           {256, 48, 140, 18},
           {426, 90, 40, 28},
           {476, 28, 160, 18},
           {476, 48, 160, 250},
           {476, 48, 140, 18}},
    .listCaption = "Scan List",
    .memberCaption = "Scan Member",
};

// clang-format off
constexpr ControlSpec kOwnControls[] = {
    {kCtcssLabel, K::Label, 0, kMemberGroup, {256, 312, 130, 20}, "CTCSS Scan Mode"},
    {kCtcss, K::DropList, kNoText, kMemberGroup, {390, 310, 200, 24}},
    {kTxModeLabel, K::Label, 0, kMemberGroup, {256, 342, 130, 20}, "Scan TX Mode"},
    {kTxMode, K::DropList, kNoText, kMemberGroup, {390, 340, 200, 24}},
    {kDesignatedLabel, K::Label, 0, kMemberGroup, {256, 372, 130, 20}, "Designated Channel"},
    {kDesignated, K::DropList, kNoText, kMemberGroup, {390, 370, 200, 24}},
    {kPriority1Label, K::Label, 0, kMemberGroup, {256, 402, 130, 20}, "Priority Channel 1"},
    {kPriority1, K::DropList, kNoText, kMemberGroup, {390, 400, 200, 24}},
    {kPriority2Label, K::Label, 0, kMemberGroup, {256, 432, 130, 20}, "Priority Channel 2"},
    {kPriority2, K::DropList, kNoText, kMemberGroup, {390, 430, 200, 24}},
    {kDwellLabel, K::Label, 0, kMemberGroup, {256, 462, 130, 20}, "Dwell Time [s]"},
    {kDwell, K::Custom, kNoText, kMemberGroup, {390, 460, 60, 24}},
    {kDwellUpDown, K::Custom, kNoText, kMemberGroup, {452, 460, 18, 24}},
    {kSweepLabel, K::Label, 0, kMemberGroup, {600, 312, 150, 20}, "Priority Sweep Time"},
    {kSweep, K::DropList, kNoText, kMemberGroup, {600, 334, 150, 24}},
    {kTalkBack, K::CheckBox, kNoText, kMemberGroup, {600, 372, 20, 20}},
    {kTalkBackLabel, K::Label, 0, kMemberGroup, {622, 372, 130, 20}, "Talk Back"},
    {kChannelMark, K::CheckBox, kNoText, kMemberGroup, {600, 402, 20, 20}, "", true},
    {kChannelMarkLabel, K::Label, 0, kMemberGroup, {622, 402, 130, 20}, "Channel Mark", true},
    {kBackStatusLabel, K::Label, 0, kMemberGroup, {600, 432, 150, 20}, "Scan Back Status", true},
    {kBackStatus, K::DropList, kNoText, kMemberGroup, {600, 454, 150, 24}, "", true},
    {kVfoGroup, K::GroupBox, 0, 0, {774, 8, 220, 200}, "VFO Scan"},
    {kRecoveryLabel, K::Label, 0, kVfoGroup, {784, 28, 200, 18}, "Recovery Mode"},
    {kRecovery, K::DropList, kNoText, kVfoGroup, {784, 48, 200, 24}},
    {kVhfLabel, K::Label, 0, kVfoGroup, {784, 84, 200, 18}, "VHF Scan Range [MHz]"},
    {kVhfLow, K::Edit, kNoText, kVfoGroup, {784, 104, 60, 22}},
    {kVhfHigh, K::Edit, kNoText, kVfoGroup, {854, 104, 60, 22}},
    {kUhfLabel, K::Label, 0, kVfoGroup, {784, 138, 200, 18}, "UHF Scan Range [MHz]"},
    {kUhfLow, K::Edit, kNoText, kVfoGroup, {784, 158, 60, 22}},
    {kUhfHigh, K::Edit, kNoText, kVfoGroup, {854, 158, 60, 22}},
};
// clang-format on
constexpr auto kScanControls = joinRows(memberPageRows(kShape), std::to_array(kOwnControls));
// At 1002 by 516 the dialog leaves room for the VFO group at x 774 to 994.
constexpr DialogTemplate kScanTemplate{138, "Scan List", 1002, 516, kScanControls};

// The dwell time's edit and up-down; the shared controls are the base's.
ControlFactory ownControls() {
    // Only the dwell edit and its up-down are custom kinds. The edit is limited to four bytes.
    return controlFactory({
        {kDwell, spanEdit({}, byteLimit(4))},
        {kDwellUpDown, widget<CUpDown>()},
    });
}

// Shows entry `index`, or no selection when the list has no such entry.
void showEntry(QComboBox* box, int index) {
    // An index outside the entries becomes -1, which QComboBox shows as no selection. For example,
    // a stored index of 7 in a five-entry list shows blank instead of the wrong entry.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// What the page does after a commit.
enum : unsigned { kLoadMembers = 1, kLoadPriorityLists = 2, kShowGlobal = 4 };

using R = ScanListRecord;
using V = CScanView;
using form::Coding;

// The binder reads and writes these fields directly in the record that fieldBase returns. The two
// Flag fields back the check boxes.
constexpr CodedField kCtcssModeField = codedBits(R::CtcssScanMode);
constexpr CodedField kTxModeField = codedBits(R::ScanTxMode);
constexpr CodedField kSweepField = codedBits(R::PrioritySweepTime);
constexpr CodedField kChannelMarkField = codedBits(R::ChannelMark, FieldCoding::Flag);
constexpr CodedField kTalkBackField = codedBits(R::TalkBack, FieldCoding::Flag);

// One row per control of the current list's settings and of the shared recovery mode. A
// list that stores nothing (no selection) takes no step.
const form::Row<V> kRows[] = {
    {.control = kCtcss, .coding = Coding::Index, .field = &kCtcssModeField},
    {.control = kTxMode,
     .coding = Coding::Index,
     .field = &kTxModeField,
     .after = kLoadMembers,
     .unstored = 0u},
    {.control = kDesignated, .coding = Coding::Index, .storeIf = &V::OnDesignatedChannelSelChange},
    {.control = kPriority1,
     .coding = Coding::Index,
     .after = kLoadPriorityLists,
     .unstored = 0u,
     .storeIf = &V::OnPrioritySelChange},
    {.control = kPriority2,
     .coding = Coding::Index,
     .after = kLoadPriorityLists,
     .unstored = 0u,
     .storeIf = &V::OnPrioritySelChange},
    {.control = kDwell,
     .coding = Coding::Text,
     .upDown = kDwellUpDown,
     .after = kLoadMembers,
     .storeIf = &V::OnDwellTimeCommit},
    {.control = kSweep,
     .coding = Coding::Index,
     .field = &kSweepField,
     .after = kLoadMembers,
     .unstored = 0u},
    {.control = kChannelMark, .coding = Coding::Check, .field = &kChannelMarkField},
    {.control = kTalkBack,
     .coding = Coding::Check,
     .field = &kTalkBackField,
     .after = kLoadMembers},
    {.control = kBackStatus,
     .coding = Coding::Index,
     .after = kLoadMembers,
     .storeIf = &V::OnScanBackStatusSelChange},
    {.control = kRecovery,
     .coding = Coding::Index,
     .after = kShowGlobal,
     .unstored = 0u,
     .storeIf = &V::OnRecoveryModeSelChange},
};

// The position k in this table is also the index into limits_. OnVfoLimitKillFocus indexes limits_
// by the VfoLimit value, so the enum's values must follow this table's order, 0 through 3.
constexpr struct {
    int id;
    VfoLimit which;
} kLimitEdits[] = {{kVhfLow, VfoLimit::VhfLow},
                   {kVhfHigh, VfoLimit::VhfHigh},
                   {kUhfLow, VfoLimit::UhfLow},
                   {kUhfHigh, VfoLimit::UhfHigh}};

}  // namespace

// The base builds the template and the shared controls. bindMembers then ties the grids to the
// scan lists, offers channels as candidates, and reloads the channel editor page after a list
// change.
CScanView::CScanView(PageContext& ctx)
    : CMemberPageView(ctx, kScanTemplate,
                      {.ids = kShape.ids, .nameBytes = kNameBytes, .own = ownControls()}) {
    bindMembers({.list = ListId::ScanLists,
                 .members = &kScanListMembers,
                 .candidates = GroupCandidates::Channels,
                 .repair = &CDMRDoc::FixScanListMembers,
                 .headerSection = "Scan_List",
                 .rowHeight = 18,
                 .headerHeight = 20,
                 .refresh = {PageId::ChannelEditor},
                 .memberColumnWidth = 140});

    ctcssMode_ = form_.item<QComboBox>(kCtcss);
    txMode_ = form_.item<QComboBox>(kTxMode);
    designated_ = form_.item<QComboBox>(kDesignated);
    priority1_ = form_.item<QComboBox>(kPriority1);
    priority2_ = form_.item<QComboBox>(kPriority2);
    dwell_ = form_.item<CSpanEdit>(kDwell);
    sweep_ = form_.item<QComboBox>(kSweep);
    backStatus_ = form_.item<QComboBox>(kBackStatus);
    recovery_ = form_.item<QComboBox>(kRecovery);

    // Only the user's choices store: filling the lists changes nothing.
    binder_.connect(form_, kRows);

    // One validator serves all four limit edits. Its parent is the page, so Qt deletes it with the
    // page. It accepts only digits, and it also accepts empty text. Installing the page as event
    // filter lets eventFilter see each edit's focus loss.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 0; k < 4; ++k) {
        limits_[k] = form_.item<QLineEdit>(kLimitEdits[k].id);
        limits_[k]->setValidator(digits);
        limits_[k]->installEventFilter(this);
    }
}

CScanView::~CScanView() = default;

// The record follows the current list, so it is looked up on every call rather than kept. Through
// fieldBase this is also where the binder writes.
std::uint8_t* CScanView::record() const {
    return scanListRecord(doc(), currentList());
}

// The option lists and the dwell range are set before LoadList. Loading the list shows the
// members, and that fills the settings, which select entries in these lists.
void CScanView::OnUpdate() {
    CPageView::OnUpdate();
    fillComboFromLanguage(ctcssMode_, "CTCSSScanModel");
    fillComboFromLanguage(txMode_, "ScanTXMode");
    dwell_->m_nMin = kDwellMinTenths;
    dwell_->m_nMax = kDwellMaxTenths;
    dwell_->m_nStep = kDwellStepTenths;
    dwell_->m_bWrap = 1;
    sweep_->clear();
    for (int k = 0; k < kSweepTimeCount; ++k) sweep_->addItem(qtext(sweepTimeText(k)));
    fillComboFromLanguage(backStatus_, "ScanBackStatus");
    fillComboFromLanguage(recovery_, "SacnRecoveryMode");
    LoadList();
}

void CScanView::LoadList() {
    list().LoadList();  // grid, rows, Add/Delete, current row; shows the current list
    // The shared VFO settings do not depend on which list is current, so they are read here and
    // not with each member display.
    ShowGlobalScanSettings();
}

void CScanView::OnMembersShown() {
    loadSettings();
}

void CScanView::loadSettings() {
    std::uint8_t* r = record();
    binder_.showFields();  // CTCSS scan mode, TX mode, sweep time, channel mark, talk back
    // The TX mode comes from the record, not from the box, so the designated list's enable state
    // follows the stored value.
    const int txMode = static_cast<int>(get(r, ScanListRecord::ScanTxMode));

    designated_->setEnabled(txMode == kDesignatedTxMode);
    designated_->clear();
    for (int ch = 0, n = doc().channelCount(); ch < n; ++ch)
        designated_->addItem(qtext(doc().GetChannelName(ch)));
    // The stored designated channel is one above the entry index. For example, stored 3 selects
    // entry 2, and stored 0 gives -1, which shows no selection.
    showEntry(designated_, get(r, ScanListRecord::DesignatedChannel) - 1);

    LoadPriorityLists();

    dwell_->m_nKind = kSpanTenths;
    dwell_->setTextBytes(dwellTimeText(get(r, ScanListRecord::DwellTime)));
    // The scan back status is read from the document rather than from the current list's record.
    showEntry(backStatus_, scanBackStatusEntry(doc()));
}

void CScanView::LoadPriorityLists() {
    // The entries are kept in members so that a later pick can map its position back to the entry
    // shown there. Channel entries are numbered from 1, so channel 5 shows the name of channel
    // index 4.
    const PriorityLists lists = cw::LoadPriorityLists(doc(), currentList());
    m_Priority1Items = lists.first;
    m_Priority2Items = lists.second;
    const auto fill = [this](QComboBox* box, const std::vector<PriorityEntry>& items, int sel) {
        box->clear();
        for (const PriorityEntry& e : items) {
            switch (e.kind) {
                case kPriorityNone:
                    box->addItem(qtext(g_Setting.GetLangString("IDS_NONE")));
                    break;
                case kPrioritySelected:
                    box->addItem(qtext(g_Setting.GetLangString("IDS_SelectedChannel")));
                    break;
                default:
                    box->addItem(qtext(doc().GetChannelName(e.channel - 1)));
                    break;
            }
        }
        box->setCurrentIndex(sel);
    };
    fill(priority1_, m_Priority1Items, lists.firstSelection);
    fill(priority2_, m_Priority2Items, lists.secondSelection);
    // The entries for priority 2 are filled even when the rules leave it disabled.
    priority2_->setEnabled(lists.secondEnabled);
}

void CScanView::ShowGlobalScanSettings() {
    // The recovery mode is one byte at a fixed document position that all lists share. A value
    // beyond the entries shows blank.
    showEntry(recovery_, *doc().at(kScanRecoveryModeAt));
    for (int k = 0; k < 4; ++k)
        limits_[k]->setText(qtext(vfoLimitText(doc(), kLimitEdits[k].which)));
}

bool CScanView::OnDesignatedChannelSelChange(int, const form::Value& v) {
    setDesignatedChannel(doc(), currentList(), v.number);
    return true;
}

// The chosen position maps to the entry shown at that position, so position 0 stores whichever
// entry was listed first. A position outside the entries, such as -1 for no selection, stores
// nothing and returns false.
bool CScanView::OnPrioritySelChange(int control, const form::Value& v) {
    const std::vector<PriorityEntry>& items =
        control == kPriority1 ? m_Priority1Items : m_Priority2Items;
    if (v.number < 0 || v.number >= static_cast<int>(items.size())) return false;
    setPriority(doc(), currentList(), control == kPriority1 ? 1 : 2,
                items[static_cast<std::size_t>(v.number)]);
    return true;
}

// v.number carries the up-down's step direction, which is 0 on leaving the edit. dwellTimeFromText
// combines it with the text, and the result is kept to one byte.
bool CScanView::OnDwellTimeCommit(int, const form::Value& v) {
    set(record(), ScanListRecord::DwellTime,
        static_cast<std::uint8_t>(dwellTimeFromText(v.text, v.number)));
    return true;
}

bool CScanView::OnScanBackStatusSelChange(int, const form::Value& v) {
    // The current list is not passed, because the scan back status is kept in the document rather
    // than in the list's record.
    setScanBackStatus(doc(), v.number);
    return true;
}

bool CScanView::OnRecoveryModeSelChange(int, const form::Value& v) {
    // With no selection nothing is stored. Otherwise the position is written as is, so the entry
    // order of the recovery list is the stored value.
    if (v.number < 0) return false;
    *doc().at(kScanRecoveryModeAt) = static_cast<std::uint8_t>(v.number);
    return true;
}

// The steps run in a fixed order: members, then priority lists, then the global settings. The
// flags combine, so kLoadMembers | kLoadPriorityLists, which is 3, runs the first two.
void CScanView::runAfter(unsigned steps) {
    if (steps & kLoadMembers) LoadMembers();
    if (steps & kLoadPriorityLists) LoadPriorityLists();
    if (steps & kShowGlobal) ShowGlobalScanSettings();
}

void CScanView::OnVfoLimitKillFocus(VfoLimit which) {
    // After the commit all four edits are reread, so the edit shows the limit as stored rather
    // than as typed.
    commitVfoLimit(doc(), which, gbkText(limits_[static_cast<int>(which)]->text()));
    ShowGlobalScanSettings();
}

bool CScanView::eventFilter(QObject* watched, QEvent* e) {
    // Every focus loss commits a limit, whether or not its text changed: a stored limit out
    // of range is corrected then too.
    if (e->type() == QEvent::FocusOut)
        for (int k = 0; k < 4; ++k)
            if (watched == limits_[k]) OnVfoLimitKillFocus(kLimitEdits[k].which);
    // The base filter still gets every event, so focus loss is only observed here and never
    // consumed.
    return CPageView::eventFilter(watched, e);
}

}  // namespace cw
