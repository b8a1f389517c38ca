/*
 * Builds what every one-grid list page shares. The control factory makes the grid and the name
 * editor before the page's own controls. bindList wires the ListPage to the grid, Add, Delete, the
 * background and every column editor. The column helpers turn document names and numbers into
 * ListColumns whose commits report refusals through accepted. OnUpdate refills the page's
 * drop-downs before it reloads the list.
 */
#include "pages/common/list_page_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <utility>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "widgets/edit_base.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// The grid and the name editor, then the page's own controls.
ControlFactory withListControls(const ListControls& lc, ControlFactory own) {
    // The lambda captures the controls and the page factory by value, because it is called after
    // this function has returned.
    return [lc, own = std::move(own)](const ControlSpec& c, QWidget* host) -> QWidget* {
        if (c.id == lc.grid) return new CGridCtrl(host);
        // A zero nameEdit means the page has no name editor, so a control whose id is 0 is never
        // taken for it.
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
    // The ListPage gets a reference to the binding, and binding_ keeps that binding alive for as
    // long as the page lives.
    list_ = new ListPage(this, std::move(spec), *binding_);
    auto* grid = form_.item<CGridCtrl>(controls_.grid);
    list_->attach(grid, form_.item<QAbstractButton>(controls_.add),
                  form_.item<QAbstractButton>(controls_.del));
    list_->setRefreshPage(pageRefresh());
    QWidget* background = form_.item(controls_.background);
    list_->setBackgroundFocus(background);
    // ClickFocus lets a click on the background take the focus, which pulls it away from an open
    // editor.
    background->setFocusPolicy(Qt::ClickFocus);
    // Enter and Escape in an editor hand the focus to the grid, which commits the editor.
    for (const ListColumn& c : list_->spec().columns)
        if (c.control) c.control->setFocusOwner(grid);
}

void CListPageView::bindList(ListId list, ListPageSpec spec) {
    bindList(std::make_unique<DocListBinding>(list, ctx()), std::move(spec));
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
    if (messageKey) ctx().messageBoxKey(this, messageKey, {}, MsgButtons::Ok, MsgIcon::Warning);
    // For example, a rule that answers null shows nothing and gives true, while a key is shown as
    // a warning and gives false.
    return messageKey == nullptr;
}

ListColumn CListPageView::nameColumn(ListColumn column) const {
    // This overrides any editor and control already set in `column`.
    column.editor = CellEditor::Text;
    column.control = form_.item<CHyEdit>(controls_.nameEdit);
    return column;
}

ListColumn CListPageView::nameColumn(ListId list, const NameColumn& name,
                                     std::function<void()> stored) {
    return nameColumn({.width = name.width,
                       .align = name.align,
                       .text = [this, list](int i) { return doc().listName(list, i); },
                       .commit =
                           [this, list, store = name.store, stored = std::move(stored)](
                               int i, const EditValue& v) {
                               // Without a rule the setter stores the text and cannot refuse it.
                               // With a rule, a refused text returns false before `stored` runs.
                               if (!store)
                                   doc().setListName(list, i, v.text);
                               else if (!accepted(store(doc(), i, v.text)))
                                   return false;
                               if (stored) stored();
                               return true;
                           },
                       .uniqueName = name.uniqueName,
                       .refresh = name.refresh});
}

ListColumn CListPageView::numberEditColumn(int width, int control, std::function<int(int)> value,
                                           TextCommit store) {
    return {.width = width,
            .align = Qt::AlignCenter,
            .text = [value = std::move(value)](int i) { return std::to_string(value(i)); },
            .editor = CellEditor::Text,
            .control = dynamic_cast<InPlaceEditor*>(form_.item(control)),
            .commit =
                [this, store](int i, const EditValue& v) {
                    // store runs first, so its message shows even for an empty text. An empty text
                    // then reports false, whatever store answered.
                    return accepted(store(doc(), i, v.text)) && !v.text.empty();
                }};
}

}  // namespace cw
