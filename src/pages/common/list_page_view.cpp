#include "pages/common/list_page_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <utility>

#include "widgets/edit_base.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// The grid and the name editor, then the page's own controls.
ControlFactory withListControls(const ListControls& lc, ControlFactory own) {
    return [lc, own = std::move(own)](const ControlSpec& c, QWidget* host) -> QWidget* {
        if (c.id == lc.grid) return new CGridCtrl(host);
        if (lc.nameEdit && c.id == lc.nameEdit) {
            auto* e = new CHyEdit(host);
            e->setTextLimit(lc.nameBytes);
            return e;
        }
        return own ? own(c, host) : nullptr;
    };
}

}  // namespace

CListPageView::CListPageView(PageContext& ctx, const DialogTemplate& tmpl,
                             const ListControls& controls, const ControlFactory& own)
    : CPageView(ctx, tmpl, withListControls(controls, own)), controls_(controls) {}

CListPageView::~CListPageView() = default;

void CListPageView::bindList(std::unique_ptr<ListBinding> binding, ListPageSpec spec) {
    binding_ = std::move(binding);
    list_ = new ListPage(this, std::move(spec), *binding_);
    auto* grid = form_.item<CGridCtrl>(controls_.grid);
    list_->attach(grid, form_.item<QAbstractButton>(controls_.add),
                  form_.item<QAbstractButton>(controls_.del));
    list_->setRefreshPage(pageRefresh());
    QWidget* background = form_.item(controls_.background);
    list_->setBackgroundFocus(background);
    background->setFocusPolicy(Qt::ClickFocus);
    // Enter and Escape in an editor hand the focus to the grid, which commits the editor.
    for (const ListColumn& c : list_->spec().columns)
        if (c.control) c.control->setFocusOwner(grid);
}

void CListPageView::OnUpdate() {
    CPageView::OnUpdate();
    fillLists();
    LoadList();
}

void CListPageView::LoadList() {
    list_->LoadList();
}

void CListPageView::fillItems(int control, const std::vector<std::string>& items) const {
    auto* box = form_.item<QComboBox>(control);
    box->clear();
    for (const std::string& s : items) box->addItem(qtext(s));
}

bool CListPageView::accepted(const char* messageKey) {
    if (messageKey) ctx().messageBoxKey(this, messageKey);
    return messageKey == nullptr;
}

ListColumn CListPageView::nameColumn(ListColumn column) const {
    column.editor = CellEditor::Text;
    column.control = form_.item<CHyEdit>(controls_.nameEdit);
    return column;
}

}  // namespace cw
