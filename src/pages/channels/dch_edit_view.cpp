// The channel editor's set-up, loading and showing: the fixed lists and number edits once per
// update of all views, the image lists on every load, and the values of one record on every
// show, all computed by the editor rules and moved into the widgets here.

#include "pages/channels/dch_edit_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <cstdlib>

#include "image/dmr_doc.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

using namespace dch;

// The lists that the set-up fills from the language file: a fixed number of items (missing
// ones give empty entries), or items up to the first empty one, at most `count`.
struct FixedList {
    int control;
    const char* section;
    int count;
    bool untilEmpty;
};

constexpr FixedList kFixedLists[] = {
    {kBandwidth, "WN", 2, false},
    {kTxMode, "DATxMode", 256, true},
    {kSlot, "DCh_SlotOperation", 2, true},
    {kPower, "DCh_PowerLevel", 256, true},
    {kDigitalAdmit, "DCh_Admit", 256, true},
    {kAccessPolicy, "AccessPolicy", 256, true},
    {kAnalogAdmit, "Ch_Admit", 4, true},
    {kPrivateCall, "PrivateCallConfirmed", 256, true},
    {kShortDataBit, "ShortDataSignificanceBit", 256, true},
    {kChannelChangeSquelch, "ChannelChangeSquelchMode", 256, true},
    {kTalkAroundStatus, "TalkAroundStatus", 256, true},
    {kSquelch, "Squelch", 2, false},
    {kAprsReportMode, "APRSReportingMode", 256, true},
    {kOffsetDirection, "DifferentialDirection", 256, true},
};

// A position beyond the list's entries shows no selection.
void selectPosition(QComboBox* combo, int position) {
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

void setSpanRange(CSpanEdit* edit, int min, int max, int chars) {
    edit->m_nMin = min;
    edit->m_nMax = max;
    edit->m_nStep = 1;
    edit->m_bWrap = 1;
    edit->setMaxLength(chars);
}

}  // namespace

CDchEditView::CDchEditView(PageContext& ctx) : CPageView(ctx, kDchEditTemplate, DchEditControls()) {
    // The background click hands the focus to the "Channel" label, which must be able to
    // take it for the edit that held it to commit.
    form_.item<QLabel>(kChannelLabel)->setFocusPolicy(Qt::ClickFocus);
    connectHandlers();
}

CDchEditView::~CDchEditView() = default;

ChannelEditorContext& CDchEditView::context() {
    if (!context_ || contextDoc_ != GetDocument()) {
        context_ = std::make_unique<DocChannelEditorContext>(doc());
        contextDoc_ = GetDocument();
    }
    return *context_;
}

void CDchEditView::OnUpdate() {
    m_nChannel = 0;
    {
        Binder::Filling filling(binder_);
        for (const FixedList& l : kFixedLists) {
            fillCombo(form_.item<QComboBox>(l.control),
                      l.untilEmpty ? LangListUntilEmpty(context(), l.section, l.count)
                                   : LangListFixed(context(), l.section, l.count));
        }
        setSpanRange(form_.item<CSpanEdit>(kColorCode), 0, 15, 2);
        FillToneList(form_.item<CCodeBox>(kDecodeTone));
        FillToneList(form_.item<CCodeBox>(kEncodeTone));
        setSpanRange(form_.item<CSpanEdit>(kAutoResetTime), 1, 255, 3);
        setSpanRange(form_.item<CSpanEdit>(kCallAnswerTime), 1, 255, 3);
        std::vector<std::string> numbers, freqs{context().GetLangString("IDS_Current")};
        for (int n = 1; n <= 8; ++n) {
            numbers.push_back(std::to_string(n));
            freqs.push_back(std::to_string(n));
        }
        fillCombo(form_.item<QComboBox>(kAprsChannel), numbers);
        fillCombo(form_.item<QComboBox>(kAprsFreq), freqs);
    }
    LoadPage();
}

void CDchEditView::OnSyncChannel(int channel) {
    m_nChannel = channel;
    LoadPage();
}

void CDchEditView::LoadPage() {
    {
        Binder::Filling filling(binder_);
        SetWindowLang(form_);
        const ChannelEditorLists lists = LoadChannelEditorLists(doc(), m_nChannel, context());
        auto* selector = form_.item<QComboBox>(kSelector);
        fillCombo(selector, lists.selector);
        selectPosition(selector, lists.selectorPosition);
        for (const auto& [control, entries] : lists.lists)
            fillCombo(form_.item<QComboBox>(control), entries);
        m_KeyTable.assign(1, 0);
        for (int p = 1; p <= lists.keyCount; ++p) m_KeyTable.push_back(p);
    }
    ShowValues(m_nChannel);
}

void CDchEditView::ShowValues(int channel) {
    Binder::Filling filling(binder_);
    applyShow(
        ShowChannelValues(doc(), channel, context(), static_cast<int>(m_KeyTable.size()) - 1));
}

void CDchEditView::applyShow(const ChannelShow& show) {
    for (const ControlShow& c : show.controls) {
        QWidget* w = form_.item(c.id);
        if (!w) continue;
        if (auto* code = qobject_cast<CCodeBox*>(w)) {
            // A tone box: its text, remembered so that Escape brings it back.
            const std::string text = c.text.value_or(std::string());
            if (c.maxLength > 0) code->lineEdit()->setMaxLength(c.maxLength);
            code->setEditText(qtext(text));
            code->m_strShown = text;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (c.entries) fillCombo(combo, *c.entries);
            selectPosition(combo, c.position);
        } else if (auto* span = qobject_cast<CSpanEdit*>(w)) {
            span->SetInt(0, std::atoi(c.text.value_or("0").c_str()));
        } else if (auto* freq = qobject_cast<CFreqEdit*>(w)) {
            if (c.maxLength > 0) freq->setMaxLength(c.maxLength);
            freq->setTextBytes(c.text.value_or(std::string()));
            freq->m_strShown = c.text.value_or(std::string());
        } else if (auto* edit = qobject_cast<CLineEditBase*>(w)) {
            edit->setTextBytes(c.text.value_or(std::string()));
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(c.position == 1);
        }
        w->setEnabled(c.enabled);
    }
    // Only the DTMF system list and its label come and go; the controls the template keeps
    // hidden are never shown.
    for (int id : {kDtmfSystemLabel, kDtmfSystem}) {
        if (const ControlShow* c = show.find(id)) form_.item(id)->setVisible(c->visible);
    }
}

void CDchEditView::mouseReleaseEvent(QMouseEvent* e) {
    form_.item(kChannelLabel)->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

void CDchEditView::runAfter(const AfterSteps& steps) {
    for (AfterStep step : steps) {
        switch (step) {
            case AfterStep::None:
                break;
            case AfterStep::Show:
                ShowValues(m_nChannel);
                break;
            case AfterStep::Reload:
                LoadPage();
                break;
            case AfterStep::Sync:
                ctx().syncChannel(this, m_nChannel);
                break;
            case AfterStep::RefreshZones:
                ctx().refreshPage(PageId::Zones);
                break;
            case AfterStep::RefreshDmrEmergency:
                ctx().refreshPage(PageId::DmrEmergency);
                break;
            case AfterStep::RefreshScanLists:
                ctx().refreshPage(PageId::ScanLists);
                break;
        }
    }
}

}  // namespace cw
