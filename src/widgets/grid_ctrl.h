#pragma once
// CGridCtrl: the grid of every list page. It keeps no cell texts: whenever it paints a cell
// it asks its cell source (the page) for the cell's text and looks. Its table view holds only
// the rows that fit on the screen, and its own scroll bar chooses which data rows those are,
// so setting up, scrolling and painting a grid of 500,000 rows costs what a grid of 50 does.
//
// Cells are addressed as the pages count them: row 0 is the fixed header row (when the grid
// has one), column 0 the fixed column (when it has one); data rows and columns follow.
//
// The grid never edits a cell. A click on a cell that is neither fixed nor read-only (or
// Enter or F2 on the focus cell) emits beginEdit with the cell's row, column and rectangle,
// and the page lays its own editor over the cell. While the page keeps an edit cell set,
// the grid leaves that cell out of its painting so that it never paints over the editor.
//
// An open editor is never drawn over any cell but the one it stores into. Whatever moves the
// cells (the first row or the sideways offset changed, the grid resized or moved, a column
// widened, the row count changed) passes through one place,
// cellsMoved, which lays the page's editor over its cell again, or ends it as a click
// elsewhere does (the page stores what it shows into the record it was opened on) once the
// cell has left the view. Moves by the user's hand (the wheel over the cells or over either
// scroll bar, a click or drag on a scroll bar) first take the focus, which ends the editor
// the same way, and only then move; when the page refuses the value, the grid stays where it
// was for that input.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QScrollBar;
class QWheelEvent;

namespace cw {

class GridModel;
class GridView;

// What a cell shows. Texts are GBK bytes.
struct GridCell {
    std::string text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;      // break the text into lines at word boundaries
    QColor background;      // invalid: the grid's default
    QColor foreground;      // invalid: the grid's default
    bool readOnly = false;  // no begin-edit for this cell
};

// Fills `cell` for (row, col); `cell` arrives holding the defaults (header cells centred).
using GridCellSource = std::function<void(int row, int col, GridCell& cell)>;

struct GridCellId {
    int row = -1;
    int col = -1;
    bool operator==(const GridCellId&) const = default;
};

class CGridCtrl : public QWidget {
    Q_OBJECT

  public:
    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    void setCellSource(GridCellSource source);

    // Sizes, counting the fixed row and column. Fixed counts are 0 or 1.
    void setRowCount(int rows);
    int rowCount() const { return rows_; }
    void setColumnCount(int cols);
    int columnCount() const { return cols_; }
    void setFixedRowCount(int n);
    int fixedRowCount() const { return fixedRows_; }
    void setFixedColumnCount(int n);
    int fixedColumnCount() const { return fixedCols_; }

    // Widths and heights in pixels; every data row has the same height. columnWidth is the
    // width the page set; a column shows at least as wide as its texts once fitted (below).
    void setColumnWidth(int col, int width);
    int columnWidth(int col) const;
    int shownColumnWidth(int col) const;

    // The page's widths are counted in another font's pixels: fitColumnsToTexts measures the
    // texts of the fixed row and of the rows on the screen (wrapped cells aside) and keeps each
    // column at least as wide as its widest text from now on, whatever width the page sets,
    // until the next measure. The form fit calls it whenever it lays the form out.
    void fitColumnsToTexts();
    // The pixels the columns lack, together, to show their texts as they are now.
    int columnTextShortfall() const;
    // The width of the grid that shows every column whole at its present width (frame and
    // scroll bar included).
    int widthForColumns() const;
    void setHeaderRowHeight(int height);
    void setDataRowHeight(int height);
    int headerRowHeight() const { return headerHeight_; }
    int dataRowHeight() const { return rowHeight_; }

    // Switches painting off during a rebuild; switching it on repaints once.
    void setRedraw(bool on);
    void redrawRow(int row);
    void redrawAll();

    // Selection off and no focus cell.
    void DisableGridSelection();
    void setFocusCell(int row, int col);
    GridCellId focusCell() const { return focus_; }
    // Scrolls so that the row is on the screen (the column too, unless it is fixed).
    void ensureVisible(int row, int col);
    // The first data row on the screen, and how many rows fit.
    int topRow() const { return fixedRows_ + first_; }
    int visibleRowCount() const;

    // The edit-exclusion cell, kept by the page while its editor lies over the cell. Given
    // the editor (a widget beside the grid, laid over the cell in its parent's coordinates),
    // the grid keeps it over the cell while the cells move, and asks for its end
    // (editorMustEnd) should the cell leave the view while the focus is elsewhere.
    void setEditCell(int row, int col, QWidget* editor = nullptr) {
        setEditCell(GridCellId{row, col}, editor);
    }
    void setEditCell(GridCellId cell, QWidget* editor = nullptr);
    void clearEditCell() { setEditCell(GridCellId{}); }
    GridCellId editCell() const { return editCell_; }
    // Said by the page while its editor ends: the value the editor held was refused, so the
    // input that ended it does not move the grid.
    void editRefused() { refused_ = true; }

    // The rectangle of a cell in this widget's coordinates; empty when it is off the screen.
    QRect cellRect(int row, int col) const;
    // The same rectangle in the coordinates of `w`'s parent, where a page's editor lies.
    QRect cellRectFor(const QWidget* w, int row, int col) const;
    // The cell at a point of this widget, or none.
    GridCellId cellAt(const QPoint& p) const;

    // What the source says about a cell.
    GridCell cell(int row, int col) const;

    // The table view inside (for tests and for style).
    QWidget* tableView() const;
    QScrollBar* verticalBar() const { return vbar_; }

  signals:
    void beginEdit(int row, int col, QRect cellRect);
    // The open editor's cell has left the view and the editor kept its place: end it as a
    // click elsewhere would.
    void editorMustEnd();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    friend class GridModel;
    friend class GridView;
    friend class GridDelegate;
    friend class GridHeader;

    int dataRows() const { return std::max(0, rows_ - fixedRows_); }
    int dataCols() const { return std::max(0, cols_ - fixedCols_); }
    // Rows wholly on the screen, and the rows the window model holds (one more, partly shown).
    int fullRowsOnScreen() const;
    void relayout();
    void updateWindow();
    void scrollToFirst(int first);
    // Every change of the first data row on the screen.
    void setFirst(int first);
    // The one place that keeps an open editor over its cell, after whatever moved the cells.
    void cellsMoved();
    // Whether the cell at `r` (grid coordinates) lies in the cells' view, as an editor opened
    // on it needs: wholly, or from its left edge when it is wider than the view.
    bool shownWhole(const QRect& r) const;
    void resetColumns();
    void requestEdit(int row, int col);
    // Before the grid moves: an open editor ends as a click elsewhere ends it. False when the
    // grid must stay: the page refused the editor's value, or the editor kept the focus.
    bool endEditBeforeMoving();
    static bool wheelMovesBar(const QScrollBar& bar, const QWheelEvent& e);
    // An input on one of the scroll bars: true when it must go nowhere (a refused value).
    bool barEvent(QScrollBar* bar, QEvent* e);
    // What each column's texts need now, in pixels (0 for a column without texts).
    std::vector<int> measureColumnTexts() const;
    void applyColumnWidth(int col);
    bool handleKey(QKeyEvent* e);
    // Model index <-> grid cell.
    GridCellId cellOf(int modelRow, int modelCol) const;
    int modelRowOf(int row) const;

    GridView* view_;
    GridModel* model_;
    QScrollBar* vbar_;
    GridCellSource source_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int headerHeight_ = 20;
    int rowHeight_ = 18;
    std::vector<int> widths_;      // per grid column, the fixed one included
    std::vector<int> textWidths_;  // what each column's texts needed at the last fit
    int first_ = 0;                // data row index shown on the first window row
    int windowRows_ = 0;           // rows the model holds
    GridCellId focus_;
    GridCellId editCell_;
    QPointer<QWidget> editor_;               // the page's editor over editCell_, if given
    bool ending_ = false;                    // an editor that left the view is ending
    bool refused_ = false;                   // the page refused the last editor's value
    const QObject* endedTowards_ = nullptr;  // where the focus went when it ended
    GridCellId pressed_;
};

}  // namespace cw
