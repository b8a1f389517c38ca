#include "shell/page_registry.h"

#include "shell/dmr_app.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"

namespace cw {

void RegisterPageClass(int page, PageFactory create, PageReload reload) {
    if (page < 0 || page >= kPageCount) return;
    CPageTemplate& t = theApp.m_PageTemplates[static_cast<std::size_t>(page)];
    t.create = std::move(create);
    t.reload = std::move(reload);
}

void ClearWindowClasses() {
    for (std::size_t i = 0; i < theApp.m_PageTemplates.size(); ++i)
        theApp.m_PageTemplates[i] = CPageTemplate{&PageTable[i], {}, {}};
    serviceDialogs() = ServiceDialogs{};
}

CPageView* CreatePageView(int page) {
    if (page < 0 || page >= kPageCount) return nullptr;
    if (page == kStartPage) return new CFirstView;
    const CPageTemplate& t = theApp.m_PageTemplates[static_cast<std::size_t>(page)];
    CPageView* view = t.create ? t.create() : new CGenericPageView(page);
    if (view) view->setPage(page);
    return view;
}

ServiceDialogs& serviceDialogs() {
    static ServiceDialogs dialogs;
    return dialogs;
}

}  // namespace cw
