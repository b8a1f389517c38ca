// The channel editor's handlers: each control's notification reads the control, stores into
// the current channel through the editor rules, then takes the steps its row of the handler
// table names (show or reload, sync the channel list, refresh other pages).

#include <QCheckBox>
#include <QComboBox>

#include "image/dmr_doc.h"
#include "pages/channels/dch_edit_view.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using namespace dch;

const AfterSteps& after(int control, Notice notice) {
    return FindDchHandler(control, notice)->after;
}

}  // namespace

void CDchEditView::connectHandlers() {
    for (const DchHandler& h : DchHandlers()) {
        const int id = h.control;
        QWidget* w = form_.item(id);
        switch (h.notice) {
            case Notice::SelChange: {
                // Only a choice the user makes: filling and selecting from code is silent.
                auto* combo = qobject_cast<QComboBox*>(w);
                void (CDchEditView::*handler)(int) = nullptr;
                switch (id) {
                    case kSelector:
                        handler = &CDchEditView::OnChannelSelChange;
                        break;
                    case kTxContact:
                        handler = &CDchEditView::OnTxContactSelChange;
                        break;
                    case kEncryptKey:
                        handler = &CDchEditView::OnEncryptKeySelChange;
                        break;
                    case kMonitorSquelchMode:
                        handler = &CDchEditView::OnMonitorSquelchModeSelChange;
                        break;
                    default:
                        break;
                }
                connect(combo, &QComboBox::activated, this, [this, id, handler](int position) {
                    if (filling_) return;
                    if (handler)
                        (this->*handler)(position);
                    else
                        OnFieldChange(id, position);
                });
                break;
            }
            case Notice::Clicked:
                connect(qobject_cast<QCheckBox*>(w), &QCheckBox::clicked, this,
                        [this, id](bool checked) {
                            if (!filling_) OnFieldChange(id, checked ? 1 : 0);
                        });
                break;
            case Notice::KillFocus: {
                void (CDchEditView::*handler)() = nullptr;
                switch (id) {
                    case kAlias:
                        handler = &CDchEditView::OnNameKillFocus;
                        break;
                    case kRxFreq:
                        handler = &CDchEditView::OnRxFreqKillFocus;
                        break;
                    case kTxFreq:
                        handler = &CDchEditView::OnTxFreqKillFocus;
                        break;
                    case kOffsetFreq:
                        handler = &CDchEditView::OnOffsetFreqKillFocus;
                        break;
                    case kColorCode:
                        handler = &CDchEditView::OnColorCodeKillFocus;
                        break;
                    case kAutoResetTime:
                        handler = &CDchEditView::OnAutoResetTimeKillFocus;
                        break;
                    case kCallAnswerTime:
                        handler = &CDchEditView::OnCallAnswerTimeKillFocus;
                        break;
                    case kDecodeTone:
                        handler = &CDchEditView::OnDecodeToneKillFocus;
                        break;
                    case kEncodeTone:
                        handler = &CDchEditView::OnEncodeToneKillFocus;
                        break;
                    default:
                        break;
                }
                auto run = [this, handler] {
                    if (!filling_ && handler) (this->*handler)();
                };
                if (auto* edit = qobject_cast<CLineEditBase*>(w))
                    connect(edit, &CLineEditBase::killFocus, this, run);
                else if (auto* code = qobject_cast<CCodeBox*>(w))
                    connect(code, &CCodeBox::killFocus, this, run);
                break;
            }
            case Notice::DeltaPos: {
                void (CDchEditView::*handler)(int) = nullptr;
                switch (id) {
                    case kColorCodeSpin:
                        handler = &CDchEditView::OnColorCodeDeltaPos;
                        break;
                    case kAutoResetTimeSpin:
                        handler = &CDchEditView::OnAutoResetTimeDeltaPos;
                        break;
                    case kCallAnswerTimeSpin:
                        handler = &CDchEditView::OnCallAnswerTimeDeltaPos;
                        break;
                    default:
                        break;
                }
                connect(qobject_cast<CUpDown*>(w), &CUpDown::stepped, this,
                        [this, handler](int direction) {
                            if (!filling_ && handler) (this->*handler)(direction);
                        });
                break;
            }
        }
    }
}

void CDchEditView::OnFieldChange(int control, int position) {
    runAfter(CommitChannelPosition(doc(), m_nChannel, control, position));
}

void CDchEditView::OnChannelSelChange(int position) {
    m_nChannel = SelectorChannel(doc().channelCount(), position);
    runAfter(after(kSelector, Notice::SelChange));
}

void CDchEditView::OnNameKillFocus() {
    const std::string text = form_.item<CHyEdit>(kAlias)->textBytes();
    switch (CommitChannelName(doc(), m_nChannel, text, context())) {
        case NameCommit::Ignored:
            break;
        case NameCommit::Exists:
            // Nothing stored and no reload: the edit keeps what was typed.
            ctx().messageBoxKey(this, "IDS_NAME_EXIST");
            break;
        case NameCommit::Stored:
            runAfter(after(kAlias, Notice::KillFocus));
            break;
    }
}

void CDchEditView::OnRxFreqKillFocus() {
    CommitChannelFreq(doc(), m_nChannel, true, form_.item<CFreqEdit>(kRxFreq)->textBytes());
    runAfter(after(kRxFreq, Notice::KillFocus));
}

void CDchEditView::OnTxFreqKillFocus() {
    CommitChannelFreq(doc(), m_nChannel, false, form_.item<CFreqEdit>(kTxFreq)->textBytes());
    runAfter(after(kTxFreq, Notice::KillFocus));
}

void CDchEditView::OnOffsetFreqKillFocus() {
    CommitOffsetFreq(doc(), m_nChannel, form_.item<CFreqEdit>(kOffsetFreq)->textBytes());
    runAfter(after(kOffsetFreq, Notice::KillFocus));
}

void CDchEditView::OnColorCodeKillFocus() {
    CommitColorCode(doc(), m_nChannel, form_.item<CSpanEdit>(kColorCode)->StepInt(0));
    runAfter(after(kColorCode, Notice::KillFocus));
}

void CDchEditView::OnColorCodeDeltaPos(int direction) {
    CommitColorCode(doc(), m_nChannel, form_.item<CSpanEdit>(kColorCode)->StepInt(direction));
    runAfter(after(kColorCodeSpin, Notice::DeltaPos));
}

void CDchEditView::OnAutoResetTimeKillFocus() {
    CommitAutoResetTime(doc(), m_nChannel, form_.item<CSpanEdit>(kAutoResetTime)->StepInt(0));
    runAfter(after(kAutoResetTime, Notice::KillFocus));
}

void CDchEditView::OnAutoResetTimeDeltaPos(int direction) {
    CommitAutoResetTime(doc(), m_nChannel,
                        form_.item<CSpanEdit>(kAutoResetTime)->StepInt(direction));
    runAfter(after(kAutoResetTimeSpin, Notice::DeltaPos));
}

void CDchEditView::OnCallAnswerTimeKillFocus() {
    CommitCallAnswerTime(doc(), m_nChannel, form_.item<CSpanEdit>(kCallAnswerTime)->StepInt(0));
    runAfter(after(kCallAnswerTime, Notice::KillFocus));
}

void CDchEditView::OnCallAnswerTimeDeltaPos(int direction) {
    CommitCallAnswerTime(doc(), m_nChannel,
                         form_.item<CSpanEdit>(kCallAnswerTime)->StepInt(direction));
    runAfter(after(kCallAnswerTimeSpin, Notice::DeltaPos));
}

void CDchEditView::OnDecodeToneKillFocus() {
    CommitDecodeTone(doc(), m_nChannel, form_.item<CCodeBox>(kDecodeTone)->editorText());
    runAfter(after(kDecodeTone, Notice::KillFocus));
}

void CDchEditView::OnEncodeToneKillFocus() {
    CommitEncodeTone(doc(), m_nChannel, form_.item<CCodeBox>(kEncodeTone)->editorText());
    runAfter(after(kEncodeTone, Notice::KillFocus));
}

void CDchEditView::OnTxContactSelChange(int position) {
    CommitTxContact(doc(), m_nChannel, position);
    runAfter(after(kTxContact, Notice::SelChange));
}

void CDchEditView::OnEncryptKeySelChange(int position) {
    if (position >= 0 && position < static_cast<int>(m_KeyTable.size()))
        CommitEncryptKey(doc(), m_nChannel, m_KeyTable[static_cast<std::size_t>(position)]);
    runAfter(after(kEncryptKey, Notice::SelChange));
}

void CDchEditView::OnMonitorSquelchModeSelChange(int position) {
    auto* combo = form_.item<QComboBox>(kMonitorSquelchMode);
    if (position >= 0)
        CommitMonitorSquelchText(doc(), m_nChannel, gbkText(combo->itemText(position)), context());
    runAfter(after(kMonitorSquelchMode, Notice::SelChange));
}

}  // namespace cw
