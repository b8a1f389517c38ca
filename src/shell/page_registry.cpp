/*
 * Fills and reads theApp's page templates, which are indexed the same way as PageTable.
 * Registration stores a page's factory and reload function in its slot. Clearing resets every slot
 * to its PageTable row with empty functions, and resets the service dialog entry points.
 * CreatePageView picks the start page class, the registered factory, or the generic page.
 */
#include "shell/page_registry.h"

#include "shell/dmr_app.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"

namespace cw {

void RegisterPageClass(PageId page, PageFactory create, PageReload reload) {
    if (pageIndex(page) < 0 || page >= PageId::Count) return;
    CPageTemplate& t = theApp.m_PageTemplates[static_cast<std::size_t>(pageIndex(page))];
    t.create = std::move(create);
    t.reload = std::move(reload);
}

void ClearWindowClasses() {
    for (std::size_t i = 0; i < theApp.m_PageTemplates.size(); ++i)
        theApp.m_PageTemplates[i] = CPageTemplate{&PageTable[i], {}, {}};
    serviceDialogs() = ServiceDialogs{};
}

CPageView* CreatePageView(PageId page, PageContext& ctx) {
    if (pageIndex(page) < 0 || page >= PageId::Count) return nullptr;
    // The start page is always CFirstView, whatever was registered for it.
    if (page == PageId::Start) return new CFirstView(ctx);
    const CPageTemplate& t = theApp.m_PageTemplates[static_cast<std::size_t>(pageIndex(page))];
    CPageView* view = t.create ? t.create(ctx) : new CGenericPageView(ctx, page);
    // A factory that returns null yields null here, with no page set.
    if (view) view->setPage(page);
    return view;
}

ServiceDialogs& serviceDialogs() {
    // A function-local static, so it is created on the first call.
    static ServiceDialogs dialogs;
    return dialogs;
}

}  // namespace cw
