#pragma once
// The page templates: for each of the 44 pages its PageTable row, the class that makes its
// view on a page context (page_context.h) and its reload operation. The program registers its
// pages' classes in RegisterWindowClasses (apps/chanwright_pages.cpp), one line each; a page
// without a registered class opens as the generic empty page.

#include <functional>

#include "shell/page_context.h"
#include "shell/page_table.h"

namespace cw {

class CPageView;

using PageFactory = std::function<CPageView*(PageContext& ctx)>;
using PageReload = std::function<void(CPageView&)>;

struct CPageTemplate {
    const PageTableRow* row = nullptr;
    PageFactory create;  // empty: the generic page
    PageReload reload;   // run by RefreshPage when the row has a reload operation
};

// Registers the class of a page. `reload` is the page's reload operation(s); RefreshPage
// runs it only for pages whose PageTable row names one.
void RegisterPageClass(PageId page, PageFactory create, PageReload reload = {});

// The same for a view class made on a page context, and its reload members in order:
//   RegisterPage<CDchView>(PageId::ChannelList, &CDchView::LoadList);
template <class View, class... Ops>
void RegisterPage(PageId page, Ops... reloadOps) {
    PageReload reload;
    if constexpr (sizeof...(Ops) > 0)
        reload = [=](CPageView& v) { (((static_cast<View&>(v)).*reloadOps)(), ...); };
    RegisterPageClass(
        page, [](PageContext& ctx) { return new View(ctx); }, std::move(reload));
}

// Forgets every registration; InitInstance clears them before it runs the application's
// registrar (CDMRApp::registerWindowClasses).
void ClearWindowClasses();

// Makes the view of a page on `ctx`: its registered class, or the generic page. Null when
// the registered factory fails.
CPageView* CreatePageView(PageId page, PageContext& ctx = programContext());

}  // namespace cw
