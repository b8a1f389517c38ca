#pragma once
// The list editing that every list page shares: the list grid and its reload (LoadList),
// refilling one entry's row (FillRow), editing a cell through one of the page's hidden
// controls, Add and Delete with the deleted-index marker around the reference fix-ups,
// unique names, paging of long lists, the refresh of the pages that show the list, and the
// background click that commits an open editor.
//
// A page describes its list once as data (ListPageSpec: header section, columns, heights,
// capacity rules, marker, pages to refresh) and binds it to the image through a ListBinding
// (counts, cell texts, editors, commits, the record moves of Add and Delete). The framework
// never keeps a copy of an entry: every cell is read from the binding when it is painted.
//
//   class CQuickTextBinding : public cw::ListBinding { ... };       // the page's own rules
//   list_ = new cw::ListPage(this, kQuickTextList, binding_);
//   list_->attach(grid, addButton, deleteButton);
//   list_->setBackgroundFocus(invisibleStatic);
//   list_->LoadList();
//
// Entries are counted from 0; grid row r (1 and up) shows entry r - 1, or on paged lists
// entry page * rowsPerPage + r - 1. Column 0 shows the entry's number from 1 ("%d"), centred;
// the binding answers for the other columns.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/setting.h"
#include "widgets/grid_ctrl.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace cw {

class InPlaceEditor;

struct ListColumn {
    int width = 80;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;              // break the cell text into lines at word boundaries
    bool uniqueName = false;        // commits are refused ("IDS_NAME_EXIST") when another entry
                                    // of the list already has exactly this text
    std::vector<int> refresh = {};  // pages refreshed after a value of this column is stored
};

struct ListPageSpec {
    const char* headerSection = "";  // language list of the header texts (entry c: column c)
    std::vector<ListColumn> columns = {};
    bool fixedNumberColumn = false;  // column 0 is a fixed column
    int headerHeight = 20;
    int rowHeight = 18;
    bool headerWrap = false;                // header texts may take two lines
    int rowsPerPage = 0;                    // 0: one row per entry; otherwise paged
    bool mayBeEmpty = false;                // Delete works down to no entry (else down to one)
    int initialCurrent = 0;                 // the current index when the page is created
    std::optional<MarkedList> marker = {};  // the list's deleted-index marker, if it has one
    std::vector<int> refreshOnAddDelete = {};
    // Commits that store a value refill every row instead of the edited one (lists whose
    // cells show something of the current entry, such as its highlight).
    bool refillAllOnCommit = false;
};

// What the editor held when it lost the focus.
struct EditValue {
    std::string text;    // GBK bytes
    int selection = -1;  // drop-down lists: the selected position, -1 none
};

// The page's list in the image and its own rules. Only count, capacity, cellText and
// commit must be given; the rest have the defaults of the common list.
class ListBinding {
  public:
    virtual ~ListBinding() = default;

    // The entry count, read from the image and repaired as the page's rules say.
    virtual int count() = 0;
    virtual int capacity() = 0;

    // What entry `index` shows in column `col` (1 and up; GBK bytes), and its looks
    // (read-only state, colours; column 0 too). Called while painting: read only, never
    // write the image here.
    virtual std::string cellText(int index, int col) = 0;
    virtual void cellLook(int /*index*/, int /*col*/, GridCell& /*cell*/) {}
    // Refilling a row: anything the page does to an entry when its row is filled (repairs
    // that write the image) belongs here; the grid then repaints the row from cellText.
    virtual void fillRow(int /*index*/) {}

    // Begin-edit of column `col` of entry `index`: returns the hidden control that edits
    // it, made ready (a drop-down filled), or null when the column has no editor. A column
    // that acts instead of editing (opening another page) acts here and returns null.
    virtual InPlaceEditor* editorFor(int /*index*/, int /*col*/) { return nullptr; }
    // The text the editor opens with; the cell's text by default.
    virtual std::string editorText(int index, int col) { return cellText(index, col); }
    // Stores an edited value; returns true when something was stored. A refused value
    // shows its own message here and returns false.
    virtual bool commit(int index, int col, const EditValue& value) = 0;

    // The current entry changed (begin-edit on another row) or the list was reloaded:
    // the page's detail controls show entry `index` (-1: none).
    virtual void showCurrent(int /*index*/) {}

    // Names, for the unique-name rule: the name of entry `index`, and whether a text is
    // taken by another entry than `index` (all entries 0 to count - 1 by default).
    virtual std::string name(int /*index*/) { return {}; }
    virtual bool nameTaken(int index, std::string_view text);

    // Add: entry `index` (the old count) becomes a new entry with its defaults and default
    // name, and the count grows; returns the index that becomes current.
    virtual int addEntry(int index);
    // Delete: entry `index` of `count` leaves the list: the later records move down one
    // place and the count shrinks.
    virtual void removeEntry(int index, int count);
    // The record that entry `index` (its grid row) shows: the entry itself on most lists.
    // A list kept in fixed slots answers the slot its display order puts on that row, and
    // nothing for a row whose slot is not in use: such a row shows only its number and
    // opens no editor. Called while painting: read only.
    virtual std::optional<int> recordOf(int index) { return index; }
    // The marker value that names entry `index` while the fix-ups run: its record.
    virtual int markerValue(int index) { return recordOf(index).value_or(index); }
    // The document's fix-ups of the references to this list; run during a delete while
    // the marker names the deleted entry.
    virtual void fixReferences() {}

    // The pieces of the default addEntry and removeEntry.
    virtual void setCount(int /*count*/) {}
    virtual void initEntry(int /*index*/) {}
    virtual void copyNext(int /*index*/) {}  // record index := record index + 1
};

class ListPage : public QObject {
    Q_OBJECT

  public:
    ListPage(QWidget* page, ListPageSpec spec, ListBinding& binding);
    ~ListPage() override;

    // The list's controls: the grid, and the Add and Delete buttons when the page has them.
    void attach(CGridCtrl* grid, QAbstractButton* add = nullptr, QAbstractButton* del = nullptr);
    // Paged lists: first, previous, next and last page, the page-number edit and the
    // "/%d" label of the page count (any may be null).
    void attachPager(QAbstractButton* first, QAbstractButton* prev, QAbstractButton* next,
                     QAbstractButton* last, QLineEdit* pageNumber, QLabel* pageCount);
    // A left-button release on the page background gives `target` the focus, so that an
    // open editor loses it and commits.
    void setBackgroundFocus(QWidget* target);
    // How the list tells the pages named in its spec that it changed. The owning page hands
    // in its program's refresh (chanwright's RefreshPage); without one nothing is refreshed.
    void setRefreshPage(std::function<void(int page)> refresh) {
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

    CGridCtrl* grid() const { return grid_; }
    const ListPageSpec& spec() const { return spec_; }

  signals:
    // After a value was stored, an entry added or deleted.
    void listChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void onBeginEdit(int row, int col, const QRect& rect);
    void cell(int row, int col, GridCell& c) const;
    void buildGrid(int rowCount);
    void updatePager();
    void refresh(const std::vector<int>& pages) const;
    void goToPage(int page);

    QWidget* page_w_;
    ListPageSpec spec_;
    ListBinding& binding_;
    QPointer<CGridCtrl> grid_;
    QPointer<QAbstractButton> add_;
    QPointer<QAbstractButton> del_;
    QPointer<QAbstractButton> first_, prev_, next_, last_;
    QPointer<QLineEdit> pageNumber_;
    QPointer<QLabel> pageCountLabel_;
    QPointer<QWidget> backgroundFocus_;
    std::vector<std::string> headers_;
    std::function<void(int)> refreshPage_;

    int current_;
    int page_ = 0;
    int pages_ = 1;
    int rows_ = 0;
    int count_ = 0;

    struct OpenEditor {
        InPlaceEditor* editor = nullptr;
        int index = -1;
        int col = -1;
    };
    OpenEditor open_;
    // Editors whose kill-focus this list handles, with a guard on their widgets (an editor
    // may go before the list does).
    std::vector<std::pair<InPlaceEditor*, QPointer<QWidget>>> hooked_;
};

}  // namespace cw
