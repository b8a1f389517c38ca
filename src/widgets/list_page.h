#pragma once
// The list editing that every list page shares: the list grid and its reload (LoadList),
// refilling one entry's row (FillRow), editing a cell through one of the page's hidden
// controls, Add and Delete (through the binding: the document's list operations run the
// deleted-index marker and the reference repairs, never the page), unique names, paging of long
// lists, the refresh of the pages that show the list, and the background click that commits an open
// editor.
//
// A page describes its list once as data (ListPageSpec: header section, columns, heights,
// capacity rules, pages to refresh) and binds it to the image through a ListBinding
// (counts, cell texts, editors, commits, Add and Delete). The framework
// never keeps a copy of an entry: every cell is read from the binding when it is painted.
//
//   class CQuickTextBinding : public cw::ListBinding { ... };       // the page's own rules
//   list_ = new cw::ListPage(this, kQuickTextList, binding_);
//   list_->attach(grid, addButton, deleteButton);
//   list_->setBackgroundFocus(invisibleStatic);
//   list_->LoadList();
//
// Entries are counted from 0; grid row r (1 and up) shows entry r - 1, or on paged lists
// entry page * rowsPerPage + r - 1. Column 0 shows the entry's number from 1 ("%d"), centred,
// unless its row gives a text (a fixed list's row labels); the binding answers for the other
// columns.

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/page_id.h"
#include "settings/setting.h"
#include "widgets/grid_ctrl.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace cw {

class InPlaceEditor;
class ListPage;

// What a list cell is edited with: one of the page's hidden controls, handed to the list
// once per kind (ListPage::setEditor). A List editor is filled from the column's items
// when the edit begins, a Tone editor with the tone list.
enum class CellEditor : std::uint8_t { None, Text, Freq, List, Tone };

// What the editor held when it lost the focus.
struct EditValue {
    std::string text;    // GBK bytes
    int selection = -1;  // drop-down lists: the selected position, -1 none
};

// One column of a list: everything about it in one row, written with designated
// initializers so that every field reads by name:
//
//   {.width = 130, .text = nameOf, .editor = CellEditor::Text, .commit = commitName,
//    .uniqueName = true, .refresh = {PageId::RoamZones}},
//
// The callbacks take the entry's index; `text` and `look` run while the grid paints and
// must not write the image. A column without `text` asks the binding (ListBinding), as one
// without `commit` does; a column that acts instead of editing (opening another page) has
// `action`.
struct ListColumn {
    int width = 80;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;  // break the cell text into lines at word boundaries
    std::function<std::string(int index)> text = {};
    std::function<void(int index, GridCell& cell)> look = {};  // read-only state, colours
    CellEditor editor = CellEditor::None;
    // The hidden control of this column, for a page with more than one control of a kind;
    // without it the column uses the one set for its kind (ListPage::setEditor).
    InPlaceEditor* control = nullptr;
    std::function<std::vector<std::string>(int index)> items = {};  // a List editor's entries
    // A List editor whose entries need not hold the cell's value: it opens on no entry, the
    // cell's text as its placeholder, and stores only an entry the user picks (in the open
    // list, or Down or the wheel on the closed box); left any other way, Escape after a pick
    // too, it stores nothing.
    bool storesOnlyAPick = false;
    // Readies the editor for entry `index` before it opens (a mode or limit by entry).
    std::function<void(int index, InPlaceEditor& editor)> setUp = {};
    // Stores an edited value; true when something was stored. A refused value shows its own
    // message here and answers false.
    std::function<bool(int index, const EditValue& value)> commit = {};
    std::function<void(int index)> action = {};
    bool uniqueName = false;           // commits are refused ("IDS_NAME_EXIST") when another entry
                                       // of the list already has exactly this text
    std::vector<PageId> refresh = {};  // pages refreshed after a value of this column is stored
};

struct ListPageSpec {
    const char* headerSection = "";  // language list of the header texts (entry c: column c)
    std::vector<ListColumn> columns = {};
    bool fixedNumberColumn = false;  // column 0 is a fixed column
    int headerHeight = 20;
    int rowHeight = 18;
    bool headerWrap = false;  // header texts may take two lines
    int rowsPerPage = 0;      // 0: one row per entry; otherwise paged
    bool mayBeEmpty = false;  // Delete works down to no entry (else down to one)
    int initialCurrent = 0;   // the current index when the page is created
    std::vector<PageId> refreshOnAddDelete = {};
    // Commits that store a value refill every row instead of the edited one (lists whose
    // cells show something of the current entry, such as its highlight).
    bool refillAllOnCommit = false;
};

// The page's list in the image and its own rules. Only count, capacity, cellText and
// commit must be given; the rest have the defaults of the common list.
class ListBinding {
  public:
    // A binding that goes before its list (a page's member, destroyed before the page's
    // child widgets) leaves the list without one: its grid then shows nothing.
    virtual ~ListBinding();

    // The entry count, read from the image and repaired as the page's rules say.
    virtual int count() = 0;
    virtual int capacity() = 0;

    // What entry `index` shows in column `col` (1 and up; GBK bytes), and its looks
    // (read-only state, colours; column 0 too). Called while painting: read only, never
    // write the image here.
    virtual std::string cellText(int /*index*/, int /*col*/) { return {}; }
    virtual void cellLook(int /*index*/, int /*col*/, GridCell& /*cell*/) {}
    // Refilling a row: anything the page does to an entry when its row is filled (repairs
    // that write the image) belongs here; the grid then repaints the row from cellText.
    virtual void fillRow(int /*index*/) {}

    // Begin-edit of column `col` of entry `index`: returns the hidden control that edits
    // it, made ready (a drop-down filled), or null when the column has no editor. A column
    // that acts instead of editing (opening another page) acts here and returns null.
    virtual InPlaceEditor* editorFor(int /*index*/, int /*col*/) { return nullptr; }
    // The text the editor opens with; the cell's text by default.
    virtual std::string editorText(int index, int col);
    // Stores an edited value; returns true when something was stored. A refused value
    // shows its own message here and returns false.
    virtual bool commit(int /*index*/, int /*col*/, const EditValue& /*value*/) { return false; }
    // A cell of entry `index` was picked for editing (after its column's action, before its
    // editor opens).
    virtual void cellPicked(int /*index*/, int /*col*/) {}

    // The current entry changed (begin-edit on another row) or the list was reloaded:
    // the page's detail controls show entry `index` (-1: none).
    virtual void showCurrent(int /*index*/) {}

    // Names, for the unique-name rule: the name of entry `index`, and whether a text is
    // taken by another entry than `index` (all entries 0 to count - 1 by default).
    virtual std::string name(int /*index*/) { return {}; }
    virtual bool nameTaken(int index, std::string_view text);
    // The rule refused a text: the page says so ("IDS_NAME_EXIST"). The pages' bindings show
    // the box through their page context; a binding without one shows it directly.
    virtual void refuseTakenName(QWidget* page);

    // Add: a new entry joins the list with its defaults; returns its index, which becomes
    // current, or nothing when the list is full.
    virtual std::optional<int> addEntry() = 0;
    // Delete: entry `index` leaves the list, the references to it repaired as the list's
    // delete does (the document's list operations run the whole protocol); returns the
    // entry current afterwards, or nothing when nothing was deleted.
    virtual std::optional<int> deleteEntry(int index) = 0;
    // The record that entry `index` (its grid row) shows: the entry itself on most lists.
    // A list kept in fixed slots answers the slot its display order puts on that row, and
    // nothing for a row whose slot is not in use: such a row shows only its number and
    // opens no editor. Called while painting: read only.
    virtual std::optional<int> recordOf(int index) { return index; }

  private:
    friend class ListPage;
    ListPage* list_ = nullptr;  // the list page using this binding
};

class ListPage : public QObject {
    Q_OBJECT

  public:
    ListPage(QWidget* page, ListPageSpec spec, ListBinding& binding);
    ~ListPage() override;

    // The list's controls: the grid, and the Add and Delete buttons when the page has them.
    void attach(CGridCtrl* grid, QAbstractButton* add = nullptr, QAbstractButton* del = nullptr);
    // The hidden control that edits the columns of one editor kind.
    void setEditor(CellEditor kind, InPlaceEditor* editor);
    // Paged lists: first, previous, next and last page, the page-number edit and the
    // "/%d" label of the page count (any may be null).
    void attachPager(QAbstractButton* first, QAbstractButton* prev, QAbstractButton* next,
                     QAbstractButton* last, QLineEdit* pageNumber, QLabel* pageCount);
    // A left-button release on the page background gives `target` the focus, so that an
    // open editor loses it and commits.
    void setBackgroundFocus(QWidget* target);
    // How the list tells the pages named in its spec that it changed. The owning page hands
    // in its program's refresh (chanwright's RefreshPage); without one nothing is refreshed.
    void setRefreshPage(std::function<void(PageId page)> refresh) {
        refreshPage_ = std::move(refresh);
    }
    // The edits into which nothing may be pasted (paste keys, context menu, middle button,
    // dropping).
    void blockPaste(std::initializer_list<QWidget*> edits);

    // Rebuilds the grid from the image (the page's reload).
    void LoadList();
    // Refills entry `index`'s row (when it is on the grid).
    void FillRow(int index);
    void FillRows();

    void OnAdd();
    void OnDelete();

    // The pager.
    void OnFirstPage();
    void OnPrevPage();
    void OnNextPage();
    void OnLastPage();
    void OnPageNumberKillFocus();

    int current() const { return current_; }
    // Makes `index` the current entry (clamped on the next reload); no reload here.
    void setCurrent(int index) { current_ = index; }
    int page() const { return page_; }
    int pageCount() const { return pages_; }
    int rowsOnPage() const { return rows_; }
    // The entry a grid row shows, and the grid row of an entry (-1 when not on this page).
    int entryOfRow(int row) const;
    int rowOfEntry(int index) const;

    // The editor lying over a cell, if any, and committing it now (also what its losing
    // the focus does).
    InPlaceEditor* openEditor() const { return open_.editor; }
    void commitOpenEditor();
    // Said by a commit that moved entries (a re-sort by ID): once the commit returns, the list
    // is loaded again instead of the edited row being refilled, and `current`, when given,
    // becomes the current entry (the moved one); without it the current entry keeps its place.
    void entriesMoved(std::optional<int> current = std::nullopt);

    CGridCtrl* grid() const { return grid_; }
    const ListPageSpec& spec() const { return spec_; }

  signals:
    // After a value was stored, an entry added or deleted.
    void listChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void onBeginEdit(int row, int col, const QRect& rect);
    void onListPicked();
    const ListColumn* column(int col) const;
    std::string textOf(int index, int col) const;
    void cell(int row, int col, GridCell& c) const;
    void buildGrid(int rowCount);
    void updatePager();
    void refresh(const std::vector<PageId>& pages) const;
    void goToPage(int page);

    QWidget* page_w_;
    ListPageSpec spec_;
    friend class ListBinding;
    ListBinding* binding_;  // null once the binding is gone
    QPointer<CGridCtrl> grid_;
    QPointer<QAbstractButton> add_;
    QPointer<QAbstractButton> del_;
    QPointer<QAbstractButton> first_, prev_, next_, last_;
    QPointer<QLineEdit> pageNumber_;
    QPointer<QLabel> pageCountLabel_;
    QPointer<QWidget> backgroundFocus_;
    std::vector<std::string> headers_;
    std::array<InPlaceEditor*, 5> editors_{};
    std::function<void(PageId)> refreshPage_;

    int current_;
    bool emptied_ = false;  // the last load found no entry
    int page_ = 0;
    int pages_ = 1;
    int rows_ = 0;
    int count_ = 0;

    struct OpenEditor {
        InPlaceEditor* editor = nullptr;
        int index = -1;
        int col = -1;
        bool picked = false;  // the user chose an entry of its list
        EditValue shown;      // what it held when it opened
    };
    OpenEditor open_;
    // What a running commit said through entriesMoved.
    bool moved_ = false;
    std::optional<int> movedCurrent_;
    // Editors whose kill-focus this list handles, with a guard on their widgets (an editor
    // may go before the list does).
    std::vector<std::pair<InPlaceEditor*, QPointer<QWidget>>> hooked_;
};

}  // namespace cw
