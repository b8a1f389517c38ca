/*
 * Draws a grid whose cells come from a source callback, keeping only a window of rows in its table
 * model (the whole rows on screen plus one) and scrolling through the data with its own vertical
 * bar, whose value is first_, the first data row shown. The optional fixed row and fixed column
 * (zero or one each) are the view's horizontal and vertical headers, so data model columns start
 * after the fixed column. Each column shows the larger of the width the page set and the width its
 * texts were measured to need. The page opens an editor on beginEdit and reports it through
 * setEditCell; cellsMoved keeps the editor over its cell or ends it when the cell leaves the view.
 * Presses and wheel turns on either scroll bar wait until an open editor has ended and its value
 * was not refused.
 */
#include "widgets/grid_ctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "widgets/edit_base.h"
#include "widgets/grid_model.h"
#include "widgets/qt_text.h"

namespace cw {

CGridCtrl::CGridCtrl(QWidget* parent)
    : QWidget(parent),
      view_(new GridView(this)),
      model_(new GridModel(this)),
      vbar_(new QScrollBar(Qt::Vertical, this)) {
    view_->setModel(model_);
    view_->setItemDelegate(new GridDelegate(this));
    // Every window row is rowHeight_ tall; fullRowsOnScreen divides the viewport by the same
    // height, so the two must change together (see setDataRowHeight).
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(vbar_);
    // The bar stays hidden with an empty range until updateWindow finds more data rows than whole
    // rows on screen.
    vbar_->setRange(0, 0);
    vbar_->hide();
    // updateWindow sets the value with signals blocked, so this reacts to the user's scrolling and
    // to scrollToFirst, never to a resize.
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != first_) setFirst(v);
    });
    // The sideways offset is the view's own scroll bar's; a column's width moves the cells
    // right of it. Whatever else lays out the cells' view (its bars and header) resizes the
    // view, which passes through updateWindow.
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { cellsMoved(); });
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { cellsMoved(); });
    setFocusProxy(view_);
    for (QScrollBar* bar : {vbar_, view_->horizontalScrollBar()}) {
        // A press on a scroll bar takes the focus from an open editor, which ends as a click
        // elsewhere ends it, before the bar moves; the grid then keeps the focus.
        bar->setFocusPolicy(Qt::ClickFocus);
        bar->installEventFilter(this);
    }
    // The corner cell (fixed row, fixed column) is a button of the view; paint its text.
    if (auto* corner = view_->findChild<QAbstractButton*>()) corner->installEventFilter(this);
    // Brings the headers and the window model in line with the present counts before any rows are
    // set.
    relayout();
}

CGridCtrl::~CGridCtrl() {
    model_->detach();
}

QWidget* CGridCtrl::tableView() const {
    return view_;
}

void CGridCtrl::setCellSource(GridCellSource source) {
    source_ = std::move(source);
    redrawAll();
}

GridCell CGridCtrl::cell(int row, int col) const {
    GridCell c;
    if (row < fixedRows_) c.align = Qt::AlignCenter;
    // Cells outside the grid, or any cell while no source is set, come back as a default cell;
    // fixed-row cells start centred and the source may change that.
    if (source_ && row >= 0 && col >= 0 && row < rows_ && col < cols_) source_(row, col, c);
    return c;
}

GridCellId CGridCtrl::cellOf(int modelRow, int modelCol) const {
    // With one fixed row and first_ = 40, model row 0 is grid row 41; model columns skip the fixed
    // column, which is the vertical header.
    return {fixedRows_ + first_ + modelRow, fixedCols_ + modelCol};
}

int CGridCtrl::modelRowOf(int row) const {
    const int m = row - fixedRows_ - first_;
    // Fixed rows and rows outside the window give -1; with one fixed row and first_ = 40, grid row
    // 41 gives 0.
    return m >= 0 && m < windowRows_ ? m : -1;
}

int CGridCtrl::fullRowsOnScreen() const {
    // At least one, so even a viewport shorter than a row scrolls and pages by one row; a
    // 230-pixel viewport with 22-pixel rows holds 10.
    return std::max(1, view_->viewport()->height() / rowHeight_);
}

int CGridCtrl::visibleRowCount() const {
    return std::min(fullRowsOnScreen(), dataRows());
}

void CGridCtrl::relayout() {
    QHeaderView* h = view_->horizontalHeader();
    h->setVisible(fixedRows_ > 0);
    h->setFixedHeight(fixedRows_ > 0 ? headerHeight_ : 0);
    QHeaderView* v = view_->verticalHeader();
    v->setVisible(fixedCols_ > 0);
    // The row header takes column 0's shown width, which is why applyColumnWidth relays out for
    // the fixed column.
    v->setFixedWidth(fixedCols_ > 0 ? shownColumnWidth(0) : 0);
    updateWindow();
}

// Sizes the window model to the screen and the scroll bar to the data rows. Only the window
// (some tens of rows) is ever laid out, whatever the row count.
void CGridCtrl::updateWindow() {
    const int full = fullRowsOnScreen();
    // With 100 data rows and 10 whole rows on screen the bar ranges over 0..90, and a first_ of 95
    // left after the data shrank is pulled back to 90.
    const int maxFirst = std::max(0, dataRows() - full);
    const int first = std::clamp(first_, 0, maxFirst);
    // Blocked so the bar's valueChanged does not call setFirst before the model has its new row
    // count; setFirst runs once below.
    vbar_->blockSignals(true);
    vbar_->setRange(0, maxFirst);
    vbar_->setPageStep(full);
    vbar_->setSingleStep(1);
    vbar_->setValue(first);
    vbar_->blockSignals(false);
    vbar_->setVisible(maxFirst > 0);
    // One row more than fit whole, so a partly shown last row is drawn, but no more than the data
    // rows from first on: 100 rows, first 90, 10 on screen gives 10.
    model_->setWindowRows(windowRows_, std::min(dataRows() - first, full + 1));
    setFirst(first);
}

void CGridCtrl::scrollToFirst(int first) {
    vbar_->setValue(first);
}

void CGridCtrl::setFirst(int first) {
    // The model rows stay; only the grid rows they stand for change, so repainting and moving the
    // editor are enough.
    first_ = first;
    redrawAll();
    cellsMoved();
}

void CGridCtrl::cellsMoved() {
    // ending_ keeps a move caused while the editor is being ended (by the focus change or the
    // page's response) from ending it a second time.
    if (editCell_.row < 0 || !editor_ || ending_) return;
    const QRect r = cellRect(editCell_.row, editCell_.col);
    // While the cell is still wholly shown the editor only follows it.
    if (!r.isEmpty() && shownWhole(r)) {
        const QRect over = cellRectFor(editor_, editCell_.row, editCell_.col);
        if (editor_->geometry() != over) editor_->setGeometry(over);
        return;
    }
    // The cell has left the view: the editor ends as a click elsewhere ends it, storing into
    // the record it was opened on. When the focus is not in it, the page ends it itself.
    ending_ = true;
    const QWidget* focus = QApplication::focusWidget();
    // Taking the focus from the editor lets it commit as on any focus loss; if the edit cell is
    // still set afterwards, the page is asked to end it.
    if (focus && (focus == editor_ || editor_->isAncestorOf(focus)))
        view_->setFocus(Qt::OtherFocusReason);
    if (editCell_.row >= 0) emit editorMustEnd();
    ending_ = false;
}

bool CGridCtrl::shownWhole(const QRect& r) const {
    const QWidget* vp = view_->viewport();
    const QRect area(vp->mapTo(this, QPoint(0, 0)), vp->size());
    const bool rows = r.top() >= area.top() && r.bottom() <= area.bottom();
    // A cell wider than the viewport counts as whole when its left edge sits at the viewport's
    // left, so a wide column's editor is not ended for its width alone.
    const bool cols =
        r.left() >= area.left() &&
        (r.right() <= area.right() || (r.width() > area.width() && r.left() == area.left()));
    return rows && cols;
}

void CGridCtrl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    updateWindow();
}

void CGridCtrl::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // cellRectFor maps through global coordinates, so an editor parented outside the grid must
    // follow the grid's own moves too.
    cellsMoved();
}

void CGridCtrl::setRowCount(int rows) {
    // Counts include the fixed row; a focus on a row that no longer exists is dropped.
    rows = std::max(rows, 0);
    if (rows == rows_) return;
    rows_ = rows;
    if (focus_.row >= rows_) focus_ = {};
    updateWindow();
}

void CGridCtrl::setColumnCount(int cols) {
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    cols_ = cols;
    // Columns that stay keep their widths; new ones start at the view's default.
    widths_.resize(static_cast<std::size_t>(cols_),
                   view_->horizontalHeader()->defaultSectionSize());
    // New columns measure zero until the next fit, so they show their set width.
    textWidths_.resize(static_cast<std::size_t>(cols_), 0);
    if (focus_.col >= cols_) focus_ = {};
    resetColumns();
}

void CGridCtrl::resetColumns() {
    // After the model is rebuilt each data column gets its shown width again; the fixed column is
    // the row header, sized in relayout.
    model_->reset();
    for (int c = fixedCols_; c < cols_; ++c)
        view_->setColumnWidth(c - fixedCols_, shownColumnWidth(c));
    relayout();
}

void CGridCtrl::setFixedRowCount(int n) {
    // Clamped to one: the fixed row is the single horizontal header.
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    relayout();
}

void CGridCtrl::setFixedColumnCount(int n) {
    n = std::clamp(n, 0, 1);
    if (n == fixedCols_) return;
    fixedCols_ = n;
    // The fixed column count shifts every data column's model index, so the columns are rebuilt
    // rather than only relaid out.
    resetColumns();
}

void CGridCtrl::setColumnWidth(int col, int width) {
    width = std::max(width, 0);
    if (col < 0 || col >= cols_) return;
    widths_[static_cast<std::size_t>(col)] = width;
    applyColumnWidth(col);
}

void CGridCtrl::applyColumnWidth(int col) {
    if (col < fixedCols_)
        relayout();
    else
        view_->setColumnWidth(col - fixedCols_, shownColumnWidth(col));
}

int CGridCtrl::columnWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    return widths_[static_cast<std::size_t>(col)];
}

int CGridCtrl::shownColumnWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    const auto c = static_cast<std::size_t>(col);
    // A set width of 60 with texts needing 85 shows 85; widths_ keeps 60, so shorter texts after a
    // later fit shrink the column back.
    return std::max(widths_[c], textWidths_[c]);
}

std::vector<int> CGridCtrl::measureColumnTexts() const {
    // A cell's text is painted 3 pixels in from either side of its rectangle, and the grid
    // line takes one more.
    constexpr int kPadding = 7;
    std::vector<int> need(static_cast<std::size_t>(cols_), 0);
    const QFontMetrics fixedFont = view_->horizontalHeader()->fontMetrics();
    const QFontMetrics dataFont = view_->fontMetrics();
    auto measure = [&](int row) {
        for (int col = 0; col < cols_; ++col) {
            const GridCell c = cell(row, col);
            // Wrapped texts may break over lines, so their one-line width sets no need.
            if (c.text.empty() || c.wrap) continue;
            const bool fixed = row < fixedRows_ || col < fixedCols_;
            // Fixed cells are painted by the headers, hence the header's font for them.
            const int w = (fixed ? fixedFont : dataFont).horizontalAdvance(qtext(c.text));
            int& n = need[static_cast<std::size_t>(col)];
            n = std::max(n, w + kPadding);
        }
    };
    if (fixedRows_ > 0) measure(0);
    // Only the header row and the window's rows are measured, so the widths follow the rows in the
    // window, not every data row; window rows past the data yield empty default cells.
    for (int m = 0; m < windowRows_; ++m) measure(cellOf(m, 0).row);
    return need;
}

void CGridCtrl::fitColumnsToTexts() {
    std::vector<int> need = measureColumnTexts();
    // An unchanged measurement costs no relayout, so repeated fits stay cheap.
    if (need == textWidths_) return;
    textWidths_ = std::move(need);
    for (int c = fixedCols_; c < cols_; ++c)
        view_->setColumnWidth(c - fixedCols_, shownColumnWidth(c));
    relayout();
}

int CGridCtrl::columnTextShortfall() const {
    const std::vector<int> need = measureColumnTexts();
    int lack = 0;
    for (int c = 0; c < cols_; ++c)
        lack += std::max(need[static_cast<std::size_t>(c)] - shownColumnWidth(c), 0);
    return lack;
}

int CGridCtrl::widthForColumns() const {
    // The frame on both sides, every shown width (column 0's included, which is the row header's
    // width when fixed), and the vertical bar when it shows.
    int width = 2 * view_->frameWidth();
    for (int c = 0; c < cols_; ++c) width += shownColumnWidth(c);
    if (!vbar_->isHidden()) width += vbar_->sizeHint().width();
    return width;
}

void CGridCtrl::setHeaderRowHeight(int height) {
    headerHeight_ = std::max(height, 0);
    relayout();
}

void CGridCtrl::setDataRowHeight(int height) {
    // At least one pixel, since fullRowsOnScreen divides by it.
    rowHeight_ = std::max(height, 1);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    updateWindow();
}

void CGridCtrl::setRedraw(bool on) {
    view_->setUpdatesEnabled(on);
    if (on) redrawAll();
}

void CGridCtrl::redrawRow(int row) {
    // The fixed row is the horizontal header, repainted as a whole; a data row outside the window
    // has nothing on screen to repaint.
    if (row < fixedRows_) {
        view_->horizontalHeader()->viewport()->update();
        return;
    }
    const int m = modelRowOf(row);
    if (m < 0) return;
    QWidget* vp = view_->viewport();
    vp->update(QRect(0, view_->rowViewportPosition(m), vp->width(), rowHeight_));
    if (fixedCols_ > 0) view_->verticalHeader()->viewport()->update();
}

void CGridCtrl::redrawAll() {
    view_->viewport()->update();
    view_->horizontalHeader()->viewport()->update();
    view_->verticalHeader()->viewport()->update();
}

void CGridCtrl::DisableGridSelection() {
    setFocusCell(-1, -1);
}

void CGridCtrl::setFocusCell(int row, int col) {
    GridCellId next{row, col};
    // Any cell outside the grid clears the focus; the old and the new rows are both repainted.
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) next = {};
    const GridCellId old = focus_;
    focus_ = next;
    if (old.row >= 0) redrawRow(old.row);
    if (next.row >= 0) redrawRow(next.row);
}

void CGridCtrl::ensureVisible(int row, int col) {
    if (row >= fixedRows_ && row < rows_) {
        const int d = row - fixedRows_;
        const int full = fullRowsOnScreen();
        // Scrolls only as far as needed: with first_ = 40 and 10 whole rows, data row 55 becomes
        // the last whole row with first 46; the bar clamps the value to its range and its signal
        // calls setFirst.
        if (d < first_)
            scrollToFirst(d);
        else if (d >= first_ + full)
            scrollToFirst(d - full + 1);
    }
    if (col >= fixedCols_ && col < cols_) view_->ensureColumnVisible(col - fixedCols_);
}

void CGridCtrl::setEditCell(GridCellId cell, QWidget* editor) {
    const GridCellId old = editCell_;
    editCell_ = cell;
    editor_ = cell.row >= 0 ? editor : nullptr;
    if (old.row >= 0 && cell.row < 0) {
        // The editor ends (the page may say next that it refused the value), most often
        // because the focus left it: for where, see the scroll bars' presses.
        endedTowards_ = QApplication::focusWidget();
        // Each ending starts as accepted; only a refusal reported afterwards holds the scroll bars
        // back.
        refused_ = false;
    }
    if (old.row >= 0) redrawRow(old.row);
    if (cell.row >= 0) redrawRow(cell.row);
}

// In this widget's coordinates; empty for cells outside the grid and rows outside the window,
// which cellsMoved treats as having left the view.
QRect CGridCtrl::cellRect(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return {};
    const QHeaderView* hh = view_->horizontalHeader();
    const QHeaderView* vh = view_->verticalHeader();
    const QWidget* vp = view_->viewport();
    int x = 0;
    int w = 0;
    if (col < fixedCols_) {
        x = vh->mapTo(this, QPoint(0, 0)).x();
        w = vh->width();
    } else {
        const int c = col - fixedCols_;
        x = vp->mapTo(this, QPoint(view_->columnViewportPosition(c), 0)).x();
        w = view_->columnWidth(c);
    }
    int y = 0;
    int h = 0;
    if (row < fixedRows_) {
        y = hh->mapTo(this, QPoint(0, 0)).y();
        h = hh->height();
    } else {
        const int m = modelRowOf(row);
        if (m < 0) return {};
        y = vp->mapTo(this, QPoint(0, view_->rowViewportPosition(m))).y();
        h = rowHeight_;
    }
    return QRect(x, y, w, h);
}

QRect CGridCtrl::cellRectFor(const QWidget* w, int row, int col) const {
    const QRect r = cellRect(row, col);
    const QWidget* parent = w->parentWidget();
    if (!parent || r.isEmpty()) return r;
    // Through global coordinates, so an editor whose parent is not the grid lands over the cell.
    return QRect(parent->mapFromGlobal(mapToGlobal(r.topLeft())), r.size());
}

GridCellId CGridCtrl::cellAt(const QPoint& p) const {
    const QWidget* vp = view_->viewport();
    const QModelIndex at = view_->indexAt(vp->mapFrom(this, p));
    // Positions over the headers or beyond the last cell give an empty id.
    return at.isValid() ? cellOf(at.row(), at.column()) : GridCellId{};
}

void CGridCtrl::requestEdit(int row, int col) {
    // Fixed and read-only cells never open an editor; scrolling first makes the rectangle sent a
    // cell on screen.
    if (row < fixedRows_ || col < fixedCols_ || row >= rows_ || col >= cols_) return;
    if (cell(row, col).readOnly) return;
    ensureVisible(row, col);
    emit beginEdit(row, col, cellRect(row, col));
}

bool CGridCtrl::endEditBeforeMoving() {
    if (editCell_.row < 0) return true;
    // The page's editor commits and closes on losing the focus, and clears the edit cell.
    view_->setFocus(Qt::MouseFocusReason);
    // True when no editor was open, or the editor closed and its value was not refused.
    return editCell_.row < 0 && !refused_;
}

bool CGridCtrl::wheelMovesBar(const QScrollBar& bar, const QWheelEvent& e) {
    // As the scroll bar reads the wheel: by its larger delta, a vertical turn moving a
    // horizontal bar only when it comes alone; a turn away from the user goes towards the
    // minimum.
    const QPoint d = e.angleDelta();
    const bool sideways = std::abs(d.x()) > std::abs(d.y());
    if (!sideways && d.x() != 0 && bar.orientation() == Qt::Horizontal) return false;
    const int turn = sideways ? d.x() : d.y();
    // A wheel that cannot move the bar (at its end, or a vertical turn with a sideways part on a
    // horizontal bar) returns false so it ends no editor: delta (0, -120) on a vertical bar at 5
    // of 0..90 gives true.
    return turn > 0 ? bar.value() > bar.minimum() : turn < 0 && bar.value() < bar.maximum();
}

bool CGridCtrl::barEvent(QScrollBar* bar, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The press gave the bar the focus on its way here, and an open editor ended then.
            const bool endedHere = endedTowards_ == bar;
            endedTowards_ = nullptr;
            // If the editor already ended as this press took the focus, its refusal decides;
            // otherwise it is ended now.
            const bool stay = endedHere ? refused_ : !endEditBeforeMoving();
            // The grid takes the focus back from the bar, whose ClickFocus would otherwise keep
            // it.
            view_->setFocus(Qt::MouseFocusReason);
            return stay;
        }
        case QEvent::Wheel:
            // Wheel turns pass untouched while no editor is open.
            return editCell_.row >= 0 && wheelMovesBar(*bar, *static_cast<QWheelEvent*>(e)) &&
                   !endEditBeforeMoving();
        default:
            return false;
    }
}

bool CGridCtrl::handleKey(QKeyEvent* e) {
    const int key = e->key();
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) &&
        mods == Qt::NoModifier) {
        if (focus_.row >= 0) requestEdit(focus_.row, focus_.col);
        return true;
    }
    if (dataRows() == 0 || dataCols() == 0) return false;
    // Without a focus cell, moves start from the first row shown and the first data column.
    int row = focus_.row >= fixedRows_ ? focus_.row : fixedRows_ + first_;
    int col = focus_.col >= fixedCols_ ? focus_.col : fixedCols_;
    const int page = fullRowsOnScreen();
    switch (key) {
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_PageUp:
            row -= page;
            break;
        case Qt::Key_PageDown:
            row += page;
            break;
        case Qt::Key_Home:
            if (mods & Qt::ControlModifier) row = fixedRows_;
            col = fixedCols_;
            break;
        case Qt::Key_End:
            if (mods & Qt::ControlModifier) row = rows_ - 1;
            col = cols_ - 1;
            break;
        default:
            return false;
    }
    // Clamping keeps the focus on data cells: PageDown near the end lands on the last row, Up from
    // the first data row stays there.
    row = std::clamp(row, fixedRows_, rows_ - 1);
    col = std::clamp(col, fixedCols_, cols_ - 1);
    setFocusCell(row, col);
    ensureVisible(row, col);
    return true;
}

bool CGridCtrl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == vbar_ || watched == view_->horizontalScrollBar()) {
        // A refused value keeps the grid where it is: the input goes nowhere.
        if (barEvent(static_cast<QScrollBar*>(watched), e)) {
            e->accept();
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    // The corner button is drawn as the fixed cell (0, 0) only when both a fixed row and a fixed
    // column exist; otherwise it paints as usual.
    if (corner && e->type() == QEvent::Paint && fixedRows_ > 0 && fixedCols_ > 0) {
        QPainter p(corner);
        GridHeader::paintFixedCell(&p, corner->rect(), cell(0, 0), palette());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace cw
