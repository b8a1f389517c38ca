#pragma once
// CPageView: the base of every page. A page is one form (form_builder.h) shown in its own
// child frame on the one document. The page machinery creates it through the page's
// registered class (page_registry.h), shows it, runs OnInitialUpdate once and OnUpdate at
// every update of all views; RefreshPage runs its registered reload operation.
//
// A page:
//
//   class CZoneView : public cw::CPageView {
//     public:
//       explicit CZoneView(cw::PageContext& ctx) : CPageView(ctx, kZoneTemplate) {}
//       void OnUpdate() override {                       // set-up: texts, lists, values
//           CPageView::OnUpdate();                       // SetWindowLang of the template
//           ...fill lists with GetLangItem, then LoadCurrentZones(); LoadMembers();
//       }
//       void LoadCurrentZones();
//       void LoadMembers();
//   };
//   // in apps/chanwright_pages.cpp:
//   cw::RegisterPage<CZoneView>(cw::PageId::Zones, &CZoneView::LoadCurrentZones,
//                               &CZoneView::LoadMembers);

#include <QWidget>
#include <functional>

#include "image/page_id.h"
#include "shell/page_context.h"
#include "widgets/form_builder.h"

namespace cw {

class CDMRDoc;

class CPageView : public QWidget {
    Q_OBJECT

  public:
    // `ctx` is how the page reaches the document and the other pages (page_context.h).
    CPageView(PageContext& ctx, const DialogTemplate& tmpl, const ControlFactory& factory = {},
              QWidget* parent = nullptr);

    const Form& form() const { return form_; }
    // GetDlgItem: the control of the page's template with this id, or null.
    QWidget* GetDlgItem(int id) const { return form_.item(id); }
    int templateId() const { return form_.dialogTemplate()->id; }

    PageContext& ctx() const { return *ctx_; }
    // The context's page refresh, for a list page's refreshes (ListPage::setRefreshPage).
    std::function<void(PageId)> pageRefresh() const {
        return [c = ctx_](PageId page) { c->refreshPage(page); };
    }
    // The one document, through the page's context (GetDoc).
    CDMRDoc* GetDocument() const { return ctx_->document(); }
    CDMRDoc& doc() const { return *ctx_->document(); }

    // The page (set when the page machinery makes the page; PageId::Count before).
    PageId page() const { return page_; }
    void setPage(PageId page) { page_ = page; }

    // Once, when the frame is first shown: OnUpdate, then the frame fits the form.
    virtual void OnInitialUpdate();
    // The page's set-up from the language file and the image; runs again at every update of
    // all views (file open, File New, radio read, language switch). The base applies the
    // template's language texts (SetWindowLang).
    virtual void OnUpdate();
    // WM_SYNC_CHANNEL: move to `channel` (0..1,023, 1,024 VFO A, 1,025 VFO B). Only the
    // channel list and the channel editor act on it; the base does nothing.
    virtual void OnSyncChannel(int channel);

    // Sizes the frame around the page to the form's size.
    void ResizeParentToFit();
    QSize sizeHint() const override;  // the template's size

  protected:
    Form form_;

  private:
    PageContext* ctx_;
    PageId page_ = PageId::Count;
};

// Page 0, the start page: made with every document and only ever hidden, so the document
// lives while the other pages come and go.
class CFirstView : public CPageView {
    Q_OBJECT

  public:
    explicit CFirstView(PageContext& ctx);
    void OnInitialUpdate() override;
};

// The stand-in for a page whose class has not been registered: an empty form that shows
// the page's caption.
class CGenericPageView : public CPageView {
    Q_OBJECT

  public:
    CGenericPageView(PageContext& ctx, PageId page);
    void OnUpdate() override;
};

}  // namespace cw
