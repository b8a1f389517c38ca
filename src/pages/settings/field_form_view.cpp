/*
 * Builds the binder rows of a settings form from the field-table entries of its dialog template,
 * then adds one check-box row for each control that only reloads, and connects them all to the
 * form. Every row asks for the reload step, and runAfter answers that step by calling LoadPage.
 * LoadPage silences commits while beforeShow, showFields and afterShow run. fieldBase gives the
 * binder the start of the document's image, which the field offsets count from. The helpers fill
 * drop-down lists, set up spin edits and toggle controls, and a mouse release moves the focus to
 * the background-focus control.
 */
#include "pages/settings/field_form_view.h"

#include <QComboBox>
#include <QMouseEvent>

#include "image/dmr_doc.h"
#include "rules/settings/settings_fields.h"
#include "rules/settings/settings_form_rules.h"
#include "shell/page_ops.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// The only step bit the rows carry. runAfter tests it and reloads the page when it is set.
constexpr unsigned kReload = 1;

// The four flag-like codings show as check boxes and a scaled value shows as a number. Every other
// coding, including any added later, falls to the default and shows as a list position.
form::Coding codingOf(const SettingsField& f) {
    switch (f.coding) {
        case FieldCoding::Flag:
        case FieldCoding::FlagA5:
        case FieldCoding::ByteBool:
        case FieldCoding::NibbleA:
            return form::Coding::Check;
        case FieldCoding::Scaled:
            return form::Coding::Int;
        default:
            return form::Coding::Index;
    }
}

}  // namespace

CFieldFormView::CFieldFormView(const DialogTemplate& tmpl, const ControlFactory& factory,
                               PageContext& ctx, int backgroundFocus,
                               std::span<const int> reloadOnly)
    : CPageView(ctx, tmpl, factory), backgroundFocus_(backgroundFocus) {
    // The rows keep pointers into the field table (.field = &f), so the table entries must outlive
    // the view.
    for (const SettingsField& f : settingsFieldsOf(dialog()))
        rows_.push_back({.control = f.control,
                         .coding = codingOf(f),
                         .upDown = f.upDown,
                         .field = &f,
                         .after = kReload});
    // These rows carry no field, only the reload step, so a click on such a control only reloads
    // the page.
    for (int id : reloadOnly)
        rows_.push_back({.control = id, .coding = form::Coding::Check, .after = kReload});
    binder_.connect(form_, rows_);
    // Click focus keeps the background control out of the Tab order; mouseReleaseEvent is what
    // gives it the focus.
    if (QWidget* w = form_.item(backgroundFocus_)) w->setFocusPolicy(Qt::ClickFocus);
}

std::uint16_t CFieldFormView::dialog() const {
    return static_cast<std::uint16_t>(templateId());
}

void CFieldFormView::LoadPage() {
    // The Filling guard spans the whole reload, so the values written into the controls are not
    // taken as user commits.
    form::Binder<CFieldFormView>::Filling filling(binder_);
    beforeShow();
    showFields();
    afterShow();
}

void CFieldFormView::showFields() {
    binder_.showFields();
}

std::uint8_t* CFieldFormView::fieldBase() {
    return doc().image().data();
}

void CFieldFormView::runAfter(unsigned steps) {
    if (steps & kReload) LoadPage();
}

void CFieldFormView::fillList(int control, const std::vector<std::string>& entries) {
    // Clearing and refilling a combo changes its selection, so the refill runs under the same
    // guard as a reload.
    form::Binder<CFieldFormView>::Filling filling(binder_);
    auto* combo = form_.item<QComboBox>(control);
    // Repainting is held off until every entry is added, so the list is redrawn once.
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (const std::string& e : entries) combo->addItem(qtext(e));
    combo->setUpdatesEnabled(true);
}

void CFieldFormView::setUpSpin(const FormSpin& spin) {
    auto* edit = form_.item<CSpanEdit>(spin.edit);
    edit->m_nMin = spin.min;
    edit->m_nMax = spin.max;
    edit->m_nStep = 1;
    edit->m_bWrap = 1;
    edit->m_bSpecialOn = 0;
    edit->setTextLimit(spin.chars);
}

void CFieldFormView::setSpinRange(int control, int min, int max) {
    auto* edit = form_.item<CSpanEdit>(control);
    edit->m_nMin = min;
    edit->m_nMax = max;
}

void CFieldFormView::setEnabled(std::initializer_list<int> controls, bool enabled) {
    for (int id : controls) form_.item(id)->setEnabled(enabled);
}

void CFieldFormView::mouseReleaseEvent(QMouseEvent* e) {
    // Before the base class handles the release, the focus moves to the background control, which
    // takes it away from whichever edit held it.
    if (QWidget* w = form_.item(backgroundFocus_)) w->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
