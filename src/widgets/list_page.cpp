/*
 * Drives a page's list grid from a ListBinding: LoadList counts the entries, clamps the current
 * one, works out its page and rows, sizes the grid and refills the rows, while the grid paints
 * every cell by calling back into cell(), which reads the column callbacks and the binding. A
 * begin-edit makes its row current, picks an in-place editor and lays it over the cell.
 * commitOpenEditor, reached from the editor's kill-focus, a background click, the next begin-edit,
 * Add or Delete, stores the value through the column or binding, then refills one row, every row
 * or the whole list. ListPage and ListBinding point at each other, and each one clears the other's
 * pointer when it is destroyed.
 */
#include "widgets/list_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "rules/common/list_paging.h"
#include "widgets/edit_base.h"
#include "widgets/edit_combo.h"
#include "widgets/form_fit.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

// Every ListPage method checks binding_ for null, so a page outliving its binding paints blank
// rows and stores nothing.
ListBinding::~ListBinding() {
    if (list_) list_->binding_ = nullptr;
}

// While attached, a column's own text callback wins over cellText, so the editor opens with what
// the cell shows.
std::string ListBinding::editorText(int index, int col) {
    return list_ ? list_->textOf(index, col) : cellText(index, col);
}

// An exact byte comparison against every other entry, one name() call each; the entry being edited
// is skipped, so keeping its own name is never refused.
bool ListBinding::nameTaken(int index, std::string_view text) {
    const int n = count();
    for (int j = 0; j < n; ++j)
        if (j != index && name(j) == text) return true;
    return false;
}

void ListBinding::refuseTakenName(QWidget* page) {
    MessageBoxKey(page, "IDS_NAME_EXIST", {}, MsgButtons::Ok, MsgIcon::Warning);
}

// The page widget is the QObject parent, so the list is deleted with the page.
ListPage::ListPage(QWidget* page, ListPageSpec spec, ListBinding& binding)
    : QObject(page),
      page_w_(page),
      spec_(std::move(spec)),
      binding_(&binding),
      current_(spec_.initialCurrent) {
    binding.list_ = this;
}

ListPage::~ListPage() {
    if (binding_) binding_->list_ = nullptr;
    // Editors whose widgets are already gone are skipped; the rest lose their handler so that a
    // later focus loss does not call into this deleted object.
    for (auto& [editor, widget] : hooked_)
        if (widget) editor->setKillFocusHandler({});
}

void ListPage::attach(CGridCtrl* grid, QAbstractButton* add, QAbstractButton* del) {
    grid_ = grid;
    setStretchControl(grid_);  // the list takes the room a larger window gives
    add_ = add;
    del_ = del;
    // The grid keeps no cell data: each paint asks cell() for it.
    grid_->setCellSource([this](int row, int col, GridCell& c) { cell(row, col, c); });
    connect(grid_, &CGridCtrl::beginEdit, this, &ListPage::onBeginEdit);
    connect(grid_, &CGridCtrl::editorMustEnd, this, &ListPage::commitOpenEditor);
    if (add_) connect(add_, &QAbstractButton::clicked, this, &ListPage::OnAdd);
    if (del_) connect(del_, &QAbstractButton::clicked, this, &ListPage::OnDelete);
}

void ListPage::setEditor(CellEditor kind, InPlaceEditor* editor) {
    // Indexed by the CellEditor value; the array has one place for each of the five kinds.
    editors_[static_cast<std::size_t>(kind)] = editor;
}

const ListColumn* ListPage::column(int col) const {
    return col >= 0 && col < static_cast<int>(spec_.columns.size()) ? &spec_.columns[col] : nullptr;
}

std::string ListPage::textOf(int index, int col) const {
    const ListColumn* c = column(col);
    if (c && c->text) return c->text(index);
    // Without a binding the cell is blank.
    return binding_ ? binding_->cellText(index, col) : std::string();
}

void ListPage::attachPager(QAbstractButton* first, QAbstractButton* prev, QAbstractButton* next,
                           QAbstractButton* last, QLineEdit* pageNumber, QLabel* pageCount) {
    first_ = first;
    prev_ = prev;
    next_ = next;
    last_ = last;
    pageNumber_ = pageNumber;
    pageCountLabel_ = pageCount;
    if (first_) connect(first_, &QAbstractButton::clicked, this, &ListPage::OnFirstPage);
    if (prev_) connect(prev_, &QAbstractButton::clicked, this, &ListPage::OnPrevPage);
    if (next_) connect(next_, &QAbstractButton::clicked, this, &ListPage::OnNextPage);
    if (last_) connect(last_, &QAbstractButton::clicked, this, &ListPage::OnLastPage);
    if (pageNumber_) pageNumber_->installEventFilter(this);
}

void ListPage::setBackgroundFocus(QWidget* target) {
    backgroundFocus_ = target;
    // The filter on the page widget is what lets eventFilter see background clicks.
    page_w_->installEventFilter(this);
}

void ListPage::blockPaste(std::initializer_list<QWidget*> edits) {
    for (QWidget* w : edits) blockPasting(w);
}

// Row 0 is the header. Example: rowsPerPage 50 on page 2, row 1 is entry 100; rows past rows_
// answer -1.
int ListPage::entryOfRow(int row) const {
    if (row < 1 || row > rows_) return -1;
    return (spec_.rowsPerPage > 0 ? page_ * spec_.rowsPerPage : 0) + row - 1;
}

// The inverse: with rowsPerPage 50 on page 2, entry 120 is row 21, and entry 20, being on page 0,
// answers -1.
int ListPage::rowOfEntry(int index) const {
    if (index < 0) return -1;
    const int r = index - (spec_.rowsPerPage > 0 ? page_ * spec_.rowsPerPage : 0) + 1;
    return r >= 1 && r <= rows_ ? r : -1;
}

void ListPage::cell(int row, int col, GridCell& c) const {
    if (row == 0) {
        if (col < static_cast<int>(headers_.size())) c.text = headers_[col];
        c.wrap = spec_.headerWrap;
        return;
    }
    const int index = entryOfRow(row);
    // Rows past the entry count stay blank.
    if (!binding_ || index < 0 || index >= count_) return;
    if (col == 0) {
        const ListColumn* label = column(0);
        c.text = label && label->text ? label->text(index) : std::to_string(index + 1);
        c.align = Qt::AlignCenter;
    } else if (!binding_->recordOf(index)) {
        return;
    } else {
        c.text = textOf(index, col);
        if (const ListColumn* column = this->column(col)) {
            c.align = column->align;
            c.wrap = column->wrap;
        }
    }
    // The column's look runs first, so the binding's cellLook can override it.
    if (const ListColumn* column = this->column(col); column && column->look)
        column->look(index, c);
    binding_->cellLook(index, col, c);
}

void ListPage::buildGrid(int rowCount) {
    // Only a change of row count reshapes the grid; a reload with the same number of rows keeps
    // its widths and heights.
    if (grid_->rowCount() == rowCount) return;
    const int cols = static_cast<int>(spec_.columns.size());
    grid_->setRowCount(rowCount);
    grid_->setColumnCount(cols);
    grid_->setFixedRowCount(1);
    grid_->setFixedColumnCount(spec_.fixedNumberColumn ? 1 : 0);
    grid_->DisableGridSelection();
    for (int c = 0; c < cols; ++c) grid_->setColumnWidth(c, spec_.columns[c].width);
    grid_->setHeaderRowHeight(spec_.headerHeight);
    grid_->setDataRowHeight(spec_.rowHeight);
}

void ListPage::LoadList() {
    if (!grid_ || !binding_) return;
    headers_.clear();
    for (int c = 0; c < static_cast<int>(spec_.columns.size()); ++c)
        headers_.push_back(g_Setting.GetLangItem(spec_.headerSection, c));

    const int n = binding_->count();
    count_ = n;
    // An empty list has no current entry; once it has entries again (a read from the radio
    // while the page is open) the first one is current.
    if (emptied_ && n > 0 && current_ < 0) current_ = 0;
    emptied_ = n == 0;
    // On an empty list this sets current_ to -1.
    if (current_ > n - 1) current_ = n - 1;

    const int rpp = spec_.rowsPerPage;
    // A list shorter than one page is one page; n equal to rowsPerPage takes the paged branch and
    // also yields one full page. Example: n 120, rowsPerPage 50, current 110: 3 pages, page 2,
    // rows 120 - 100 = 20.
    if (rpp <= 0 || n < rpp) {
        pages_ = 1;
        page_ = 0;
        rows_ = n;
    } else {
        pages_ = (n + rpp - 1) / rpp;
        page_ = std::clamp(std::max(current_, 0) / rpp, 0, pages_ - 1);
        rows_ = page_ == pages_ - 1 ? n - (pages_ - 1) * rpp : rpp;
    }

    // One more row for the header.
    buildGrid(rows_ + 1);
    if (add_) add_->setEnabled(n < binding_->capacity());
    // Delete is enabled above zero entries, or above one unless mayBeEmpty.
    if (del_) del_->setEnabled(n > (spec_.mayBeEmpty ? 0 : 1));
    updatePager();
    FillRows();

    const int r = rowOfEntry(current_);
    if (r > 0) {
        grid_->setFocusCell(r, 0);
        grid_->ensureVisible(r, 0);
    } else {
        // With no current row on this page the focus goes to the header's corner.
        grid_->setFocusCell(0, 0);
    }
    binding_->showCurrent(current_);
}

void ListPage::FillRow(int index) {
    const int r = rowOfEntry(index);
    if (!grid_ || !binding_ || r < 0 || index >= count_) return;
    binding_->fillRow(index);
    // An editor lying over this row is detached from the grid before the row repaints.
    if (grid_->editCell().row == r) grid_->clearEditCell();
    grid_->redrawRow(r);
}

void ListPage::FillRows() {
    if (!grid_ || !binding_) return;
    for (int r = 1; r <= rows_; ++r) {
        const int index = entryOfRow(r);
        if (index < count_) binding_->fillRow(index);
    }
    grid_->redrawAll();
}

// An open editor is committed first, so its value is stored for its own entry before the current
// one changes.
void ListPage::onBeginEdit(int row, int col, const QRect&) {
    const int index = entryOfRow(row);
    if (!binding_ || index < 0 || index >= count_) return;
    if (open_.editor) commitOpenEditor();
    if (index != current_) {
        current_ = index;
        binding_->showCurrent(index);
        // Delete is enabled above zero entries, or above one unless mayBeEmpty.
        grid_->redrawAll();  // rows may show which entry is current
    }
    if (!binding_->recordOf(index)) return;
    const ListColumn* column = this->column(col);
    if (column && column->action) column->action(index);
    binding_->cellPicked(index, col);
    InPlaceEditor* editor = nullptr;
    if (column && column->editor != CellEditor::None) {
        editor =
            column->control ? column->control : editors_[static_cast<std::size_t>(column->editor)];
        if (column->editor == CellEditor::List) {
            // Only a CAddBox is cleared and refilled; any other editor of the List kind opens as
            // it was left.
            if (auto* box = dynamic_cast<CAddBox*>(editor)) {
                box->clear();
                box->setPlaceholderText({});
                if (column->items)
                    for (const std::string& item : column->items(index)) box->addItemBytes(item);
                if (column->storesOnlyAPick) {
                    // UniqueConnection keeps repeated edits from stacking up connections and
                    // duplicate picked signals.
                    connect(box, &QComboBox::activated, this, &ListPage::onListPicked,
                            Qt::UniqueConnection);
                    box->installEventFilter(this);  // Escape takes a pick back
                }
            }
        } else if (column->editor == CellEditor::Tone) {
            if (auto* box = dynamic_cast<CCodeBox*>(editor)) FillToneList(box);
        }
        if (editor && column->setUp) column->setUp(index, *editor);
    } else if (!column || !column->action) {
        editor = binding_->editorFor(index, col);
    }
    if (!editor) return;
    // Each editor is hooked once, however many cells it edits.
    if (std::none_of(hooked_.begin(), hooked_.end(),
                     [editor](const auto& h) { return h.first == editor; })) {
        editor->setKillFocusHandler([this, editor] {
            // Only the open editor commits, so a late focus loss of one already closed does
            // nothing.
            if (open_.editor == editor) commitOpenEditor();
        });
        hooked_.emplace_back(editor, editor->editorWidget());
    }
    open_ = {editor, index, col, false, {}};
    QWidget* w = editor->editorWidget();
    grid_->setEditCell(row, col, w);  // the grid keeps the editor over its cell
    const std::string text = binding_->editorText(index, col);
    editor->ShowEditor(text, grid_->cellRectFor(w, row, col));
    if (column && column->storesOnlyAPick) {
        if (auto* box = dynamic_cast<QComboBox*>(w)) {
            box->setCurrentIndex(-1);
            box->setPlaceholderText(qtext(text));
        }
    }
    // Taken after ShowEditor, so it is what the user saw; commitOpenEditor compares against it to
    // tell a refusal from an unchanged value.
    open_.shown = {editor->editorText(), editor->editorSelection()};
}

void ListPage::onListPicked() {
    // Activations from any box other than the open editor's widget are ignored.
    if (open_.editor && sender() == open_.editor->editorWidget()) open_.picked = true;
}

void ListPage::commitOpenEditor() {
    if (!open_.editor) return;
    // open_ is copied and cleared before the editor closes, so a kill-focus raised while it closes
    // finds no open editor and returns without committing twice.
    const OpenEditor o = open_;
    open_ = {};
    // The value is read before CloseEditor, while the editor still holds it.
    const EditValue value{o.editor->editorText(), o.editor->editorSelection()};
    if (grid_) grid_->clearEditCell();
    o.editor->CloseEditor();

    // Cleared here so that only an entriesMoved call made by this commit counts.
    moved_ = false;
    movedCurrent_.reset();
    bool stored = false;
    bool refused = false;
    const ListColumn* column =
        o.col < static_cast<int>(spec_.columns.size()) ? &spec_.columns[o.col] : nullptr;
    // A list editor with no selection, or a pick-only column without a pick, stores nothing and is
    // not counted as refused.
    if (!binding_) {
        // The page is going: nothing is stored.
    } else if (o.editor->isListEditor() &&
               (value.selection < 0 || (column && column->storesOnlyAPick && !o.picked))) {
        // Nothing chosen: nothing is stored.
    } else if (column && column->uniqueName && !value.text.empty() &&
               binding_->nameTaken(o.index, value.text)) {
        binding_->refuseTakenName(page_w_);
        refused = true;
    } else {
        stored = column && column->commit ? column->commit(o.index, value)
                                          : binding_->commit(o.index, o.col, value);
        // A value the user changed that was not stored was refused (with the page's message
        // or without one).
        refused = !stored && (value.text != o.shown.text || value.selection != o.shown.selection);
    }
    if (refused && grid_) grid_->editRefused();
    // A move reloads the whole list, since rows and the current entry may have shifted; otherwise
    // one row is refilled, or all when the spec asks.
    if (moved_) {
        moved_ = false;
        if (movedCurrent_) current_ = *movedCurrent_;
        LoadList();
    } else if (stored && spec_.refillAllOnCommit) {
        FillRows();
    } else {
        FillRow(o.index);
    }
    // Pages are refreshed and listChanged emitted only after a value was stored.
    if (stored) {
        if (column) refresh(column->refresh);
        emit listChanged();
    }
}

void ListPage::entriesMoved(std::optional<int> current) {
    // Only recorded here; commitOpenEditor acts on it after the commit callback returns.
    moved_ = true;
    movedCurrent_ = current;
}

void ListPage::OnAdd() {
    // The open edit is stored first, so Add and Delete never lose it.
    commitOpenEditor();
    if (!binding_) return;
    const std::optional<int> added = binding_->addEntry();
    if (!added) return;
    current_ = *added;
    LoadList();
    refresh(spec_.refreshOnAddDelete);
    if (add_) add_->setFocus(Qt::OtherFocusReason);
    emit listChanged();
}

void ListPage::OnDelete() {
    commitOpenEditor();
    if (!binding_) return;
    const int n = binding_->count();
    // Nothing happens at the spec's minimum count or with no current entry; std::min covers a
    // current index past the end.
    if (n <= (spec_.mayBeEmpty ? 0 : 1) || current_ < 0) return;
    const std::optional<int> next = binding_->deleteEntry(std::min(current_, n - 1));
    if (!next) return;
    current_ = *next;
    LoadList();
    refresh(spec_.refreshOnAddDelete);
    if (del_) del_->setFocus(Qt::OtherFocusReason);
    emit listChanged();
}

void ListPage::goToPage(int page) {
    // The page is set through current_, and LoadList derives it from there. Example: page 2 with
    // rowsPerPage 50 makes entry 100 current; max keeps unpaged lists at the page number.
    current_ = page * std::max(spec_.rowsPerPage, 1);
    LoadList();
}

void ListPage::OnFirstPage() {
    if (page_ > 0) goToPage(0);
}

void ListPage::OnPrevPage() {
    if (page_ > 0) goToPage(page_ - 1);
}

void ListPage::OnNextPage() {
    if (page_ < pages_ - 1) goToPage(page_ + 1);
}

void ListPage::OnLastPage() {
    if (page_ < pages_ - 1) goToPage(pages_ - 1);
}

void ListPage::OnPageNumberKillFocus() {
    if (!pageNumber_) return;
    // p counts pages from 0, as page_ does; the box is reset to p shown from 1.
    const int p = typedPage(gbkText(pageNumber_->text()), pages_);
    pageNumber_->setText(QString::number(p + 1));
    if (p != page_) goToPage(p);
}

void ListPage::updatePager() {
    // The number is shown from 1; the buttons are enabled only when there is a page in their
    // direction.
    if (pageNumber_) pageNumber_->setText(QString::number(page_ + 1));
    if (pageCountLabel_) pageCountLabel_->setText(QStringLiteral("/%1").arg(pages_));
    for (QAbstractButton* b : {first_.data(), prev_.data()})
        if (b) b->setEnabled(page_ > 0);
    for (QAbstractButton* b : {next_.data(), last_.data()})
        if (b) b->setEnabled(page_ < pages_ - 1);
}

void ListPage::refresh(const std::vector<PageId>& pages) const {
    // Nothing is refreshed until setRefreshPage has been given a callback.
    if (!refreshPage_) return;
    for (PageId p : pages) refreshPage_(p);
}

// The watched controls may be on their way out (a page closing): an event is told by its type
// before any control is asked, and the page-number box by a cast, which finds none once the
// box's QLineEdit part is gone (its last focus-out must not read it or move the list).
bool ListPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == page_w_ && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The focus moves first, then the open editor is committed, so no editor is left open by
        // the click.
        if (backgroundFocus_) backgroundFocus_->setFocus(Qt::MouseFocusReason);
        commitOpenEditor();
    } else if (e->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && open_.editor &&
               watched == open_.editor->editorWidget()) {
        // Escape withdraws a pick, so a pick-only column then stores nothing; the key still goes
        // on to the editor.
        open_.picked = false;
    } else if (e->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box == pageNumber_)
            OnPageNumberKillFocus();
    }
    // Every event is passed on; none is consumed here.
    return QObject::eventFilter(watched, e);
}

}  // namespace cw
