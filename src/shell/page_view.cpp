/*
 * Implements the page base class and its two built-in pages. The base builds its form from a
 * dialog template when it is constructed, and applies the language texts in OnUpdate.
 * OnInitialUpdate runs OnUpdate before fitting, so sizing sees the translated texts. CFirstView
 * marks hiding as pending and stores its own frame in the start page's slot. CGenericPageView
 * shows the page's caption in its one label.
 */
#include "shell/page_view.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <array>

#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "shell/page_table.h"
#include "widgets/form_fit.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

CPageView::CPageView(PageContext& ctx, const DialogTemplate& tmpl, const ControlFactory& factory,
                     QWidget* parent)
    : QWidget(parent), ctx_(&ctx) {
    // The form exists from construction onward; GetDlgItem, SetWindowLang and sizeHint all read
    // form_.
    form_ = buildForm(this, tmpl, factory);
}

void CPageView::OnInitialUpdate() {
    OnUpdate();
    // The texts are set first and the fit comes second, so the frame is sized to the translated
    // labels.
    ResizeParentToFit();
}

void CPageView::OnUpdate() {
    SetWindowLang(form_);
}

void CPageView::OnSyncChannel(int) {}

void CPageView::ResizeParentToFit() {
    fitForm(form_);
    // The frame is refitted only when the view sits in a child frame; otherwise only the form is
    // fitted.
    if (CChildFrame* frame = CChildFrame::of(this)) frame->fitToPage();
}

QSize CPageView::sizeHint() const {
    // The form's size, fitted to its texts, with room for its list's columns.
    const DialogTemplate* t = form_.dialogTemplate();
    // The template size acts as a floor in each dimension. For a 240x64 template, a preferred
    // 200x80 becomes 240x80. A template without a positive size falls back to QWidget's hint.
    if (t && t->width > 0 && t->height > 0)
        return preferredFormSize(this).expandedTo(QSize(t->width, t->height));
    return QWidget::sizeHint();
}

// --- start page ------------------------------------------------------------------------------

namespace {

constexpr ControlSpec kFirstControls[] = {
    {kNoId, ControlKind::Label, kNoText, 0, {20, 20, 200, 24}, "Welcome"},
};
// Id 254 is the templateId of the Start row in PageTable.
constexpr DialogTemplate kFirstTemplate{254, "", 240, 64, kFirstControls};

}  // namespace

CFirstView::CFirstView(PageContext& ctx) : CPageView(ctx, kFirstTemplate) {
    // A new start page is hidden by the frame's 10 ms timer once the operation that made it
    // has finished.
    g_Setting.bHidePagesPending = 1;
}

void CFirstView::OnInitialUpdate() {
    CPageView::OnInitialUpdate();
    // Stores this view's frame in the start page's slot, where UpdateAllViews and openFrame look
    // frames up.
    theApp.m_PageFrames[pageIndex(PageId::Start)] = CChildFrame::of(this);
}

// --- generic page ----------------------------------------------------------------------------

namespace {

constexpr ControlSpec kGenericControls[] = {
    {kNoId, ControlKind::Label, kNoText, 0, {16, 16, 360, 28}, ""},
};

const DialogTemplate& genericTemplate(PageId page) {
    // Built once, on the first call: one template per page, with the id taken from PageTable and
    // the same 400x120 size and single empty label for all.
    static const auto templates = [] {
        std::array<DialogTemplate, kPageCount> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = DialogTemplate{PageTable[i].templateId, "", 400, 120, kGenericControls};
        return t;
    }();
    // No range check is made here; CreatePageView checks the page before it gets this far.
    return templates[static_cast<std::size_t>(pageIndex(page))];
}

}  // namespace

CGenericPageView::CGenericPageView(PageContext& ctx, PageId page)
    : CPageView(ctx, genericTemplate(page)) {
    // The page is set in the constructor, so page() is correct even before CreatePageView sets it
    // again.
    setPage(page);
}

void CGenericPageView::OnUpdate() {
    CPageView::OnUpdate();
    // The first entry is the label from kGenericControls; if it is not a QLabel, the cast gives
    // null and the text is skipped. A generic Zones page, for example, shows entry 2 of
    // TREEMENU_ROOT.
    if (auto* label = qobject_cast<QLabel*>(form_.entries().front().widget.data()))
        label->setText(qtext(pageCaptionText(page())));
}

}  // namespace cw
