// The channel editor's commits: one binder row per control notice, made from the editor's
// handler table. A list or check box with a coded field stores it into the current channel's
// record on the binder's own path; a list with a rule of the editor rules stores through
// them; a control with a rule of the page's own names its commit function. After a commit the
// row's steps follow (show or reload, sync the channel list, refresh other pages).

#include <QComboBox>

#include "image/dmr_doc.h"
#include "pages/channels/dch_edit_view.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using namespace dch;
using V = CDchEditView;

// The commits with a rule of their own, by the handler row they serve. A spin edit's rows
// name the edit whose value their commit takes (the edit itself, or the edit of an up-down).
struct OwnCommit {
    int control;
    Notice notice;
    form::Coding coding;
    int edit;  // the spin edit an up-down steps; 0 for the control itself
    form::Row<V, AfterSteps>::StoreIf commit;
};

constexpr OwnCommit kOwnCommits[] = {
    {kSelector, Notice::SelChange, form::Coding::Index, 0, &V::OnChannelSelChange},
    {kAlias, Notice::KillFocus, form::Coding::Text, 0, &V::OnNameCommit},
    {kRxFreq, Notice::KillFocus, form::Coding::Text, 0, &V::OnRxFreqCommit},
    {kTxFreq, Notice::KillFocus, form::Coding::Text, 0, &V::OnTxFreqCommit},
    {kOffsetFreq, Notice::KillFocus, form::Coding::Text, 0, &V::OnOffsetFreqCommit},
    {kColorCode, Notice::KillFocus, form::Coding::Int, 0, &V::OnColorCodeCommit},
    {kColorCodeSpin, Notice::DeltaPos, form::Coding::Int, kColorCode, &V::OnColorCodeCommit},
    {kAutoResetTime, Notice::KillFocus, form::Coding::Int, 0, &V::OnAutoResetTimeCommit},
    {kAutoResetTimeSpin, Notice::DeltaPos, form::Coding::Int, kAutoResetTime,
     &V::OnAutoResetTimeCommit},
    {kCallAnswerTime, Notice::KillFocus, form::Coding::Int, 0, &V::OnCallAnswerTimeCommit},
    {kCallAnswerTimeSpin, Notice::DeltaPos, form::Coding::Int, kCallAnswerTime,
     &V::OnCallAnswerTimeCommit},
    {kDecodeTone, Notice::KillFocus, form::Coding::Text, 0, &V::OnDecodeToneCommit},
    {kEncodeTone, Notice::KillFocus, form::Coding::Text, 0, &V::OnEncodeToneCommit},
    {kTxContact, Notice::SelChange, form::Coding::Index, 0, &V::OnTxContactSelChange},
    {kEncryptKey, Notice::SelChange, form::Coding::Index, 0, &V::OnEncryptKeySelChange},
    {kMonitorSquelchMode, Notice::SelChange, form::Coding::Index, 0,
     &V::OnMonitorSquelchModeSelChange},
};

const OwnCommit* findOwn(const DchHandler& h) {
    for (const OwnCommit& o : kOwnCommits)
        if (o.control == h.control && o.notice == h.notice) return &o;
    return nullptr;
}

form::Notice formNotice(Notice n) {
    switch (n) {
        case Notice::SelChange:
            return form::Notice::SelChange;
        case Notice::Clicked:
            return form::Notice::Clicked;
        case Notice::KillFocus:
            return form::Notice::KillFocus;
        case Notice::DeltaPos:
            return form::Notice::DeltaPos;
    }
    return form::Notice::Any;
}

form::Row<V, AfterSteps> rowOf(const DchHandler& h) {
    form::Row<V, AfterSteps> row{
        .control = h.control,
        .coding = h.notice == Notice::Clicked ? form::Coding::Check : form::Coding::Index,
        .commitOn = formNotice(h.notice),
        .after = h.after};
    if (const OwnCommit* own = findOwn(h)) {
        row.coding = own->coding;
        row.storeIf = own->commit;
        row.unstored = kAfterNothing;  // a refused name keeps what was typed
        if (own->edit) {               // the up-down's steps commit the edit's stepped value
            row.control = own->edit;
            row.upDown = h.control;
        }
    } else {
        if (h.field) row.field = &*h.field;
        // A list or check box that stores nothing (no selection, a position that does not
        // fit) shows the record again.
        row.unstored = kAfterShow;
    }
    return row;
}

}  // namespace

void CDchEditView::connectHandlers() {
    for (const DchHandler& h : DchHandlers()) rows_.push_back(rowOf(h));
    binder_.connect(form_, rows_);
}

std::uint8_t* CDchEditView::fieldBase() {
    return doc().channelRecord(m_nChannel);
}

bool CDchEditView::store(int control, const form::Value& v) {
    return StoreChannelPosition(doc(), m_nChannel, control, v.number);
}

bool CDchEditView::OnChannelSelChange(int, const form::Value& v) {
    m_nChannel = SelectorChannel(doc().channelCount(), v.number);
    return true;
}

bool CDchEditView::OnNameCommit(int, const form::Value& v) {
    switch (CommitChannelName(doc(), m_nChannel, v.text, context())) {
        case NameCommit::Ignored:
            return false;
        case NameCommit::Exists:
            // Nothing stored and no reload: the edit keeps what was typed.
            ctx().messageBoxKey(this, "IDS_NAME_EXIST", {}, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        case NameCommit::Stored:
            break;
    }
    return true;
}

bool CDchEditView::OnRxFreqCommit(int, const form::Value& v) {
    CommitChannelFreq(doc(), m_nChannel, true, v.text);
    return true;
}

bool CDchEditView::OnTxFreqCommit(int, const form::Value& v) {
    CommitChannelFreq(doc(), m_nChannel, false, v.text);
    return true;
}

bool CDchEditView::OnOffsetFreqCommit(int, const form::Value& v) {
    CommitOffsetFreq(doc(), m_nChannel, v.text);
    return true;
}

bool CDchEditView::OnColorCodeCommit(int, const form::Value& v) {
    CommitColorCode(doc(), m_nChannel, v.number);
    return true;
}

bool CDchEditView::OnAutoResetTimeCommit(int, const form::Value& v) {
    CommitAutoResetTime(doc(), m_nChannel, v.number);
    return true;
}

bool CDchEditView::OnCallAnswerTimeCommit(int, const form::Value& v) {
    CommitCallAnswerTime(doc(), m_nChannel, v.number);
    return true;
}

bool CDchEditView::OnDecodeToneCommit(int, const form::Value& v) {
    CommitDecodeTone(doc(), m_nChannel, v.text);
    return true;
}

bool CDchEditView::OnEncodeToneCommit(int, const form::Value& v) {
    CommitEncodeTone(doc(), m_nChannel, v.text);
    return true;
}

bool CDchEditView::OnTxContactSelChange(int, const form::Value& v) {
    CommitTxContact(doc(), m_nChannel, v.number);
    return true;
}

bool CDchEditView::OnEncryptKeySelChange(int, const form::Value& v) {
    if (v.number >= 0 && v.number < static_cast<int>(m_KeyTable.size()))
        CommitEncryptKey(doc(), m_nChannel, m_KeyTable[static_cast<std::size_t>(v.number)]);
    return true;
}

bool CDchEditView::OnMonitorSquelchModeSelChange(int, const form::Value& v) {
    auto* combo = form_.item<QComboBox>(kMonitorSquelchMode);
    if (v.number >= 0)
        CommitMonitorSquelchText(doc(), m_nChannel, gbkText(combo->itemText(v.number)), context());
    return true;
}

}  // namespace cw
