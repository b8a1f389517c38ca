/*
 * Implements the model, table view, headers and delegate that sit inside CGridCtrl. The model's
 * rows are the grid's window of rows on the screen, and each index maps through the grid's cellOf
 * to a grid cell whose looks come from the cell source through roleOf. The delegate and the
 * headers paint those answers directly, and the delegate leaves the edit cell unpainted. The view
 * hands keys to the grid's handleKey first, turns a press and release on one cell into the focus
 * cell and a requestEdit, and turns wheel notches into a new first row only after
 * endEditBeforeMoving lets the grid move.
 */
#include "widgets/grid_model.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "widgets/edit_base.h"

namespace cw {

// Once the model is detached (grid_ null), it reports no rows or columns, so any view that still
// asks sees an empty table.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->windowRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->dataCols();
}

// Translates one role of a source cell for Qt; roles the grid does not use get an empty answer.
QVariant GridModel::roleOf(const GridCell& cell, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return qtext(cell.text);
        case Qt::TextAlignmentRole:
            // A wrapping cell carries its wrap as Qt::TextWordWrap inside the alignment it
            // reports.
            return QVariant::fromValue(cell.wrap ? Qt::Alignment(cell.align | Qt::TextWordWrap)
                                                 : cell.align);
        case Qt::BackgroundRole:
            // An invalid colour gives an empty QVariant, so the view falls back to its own default
            // brush.
            return cell.background.isValid() ? QVariant(QBrush(cell.background)) : QVariant();
        case Qt::ForegroundRole:
            return cell.foreground.isValid() ? QVariant(QBrush(cell.foreground)) : QVariant();
        default:
            return {};
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !grid_) return {};
    // Model indexes count only window rows and data columns; cellOf turns them into the grid's row
    // and column numbers.
    const GridCellId id = grid_->cellOf(index.row(), index.column());
    return roleOf(grid_->cell(id.row, id.col), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_) return {};
    // A horizontal section s is data column s, which is grid column s + fixedCols_ in fixed row 0.
    // With a fixed column, section 0 reads cell (0, 1).
    if (orientation == Qt::Horizontal) {
        if (grid_->fixedRows_ == 0) return {};
        return roleOf(grid_->cell(0, section + grid_->fixedCols_), role);
    }
    if (grid_->fixedCols_ == 0) return {};
    // A vertical section is a window row; cellOf gives its grid row, read in fixed column 0.
    return roleOf(grid_->cell(grid_->cellOf(section, 0).row, 0), role);
}

void GridModel::setWindowRows(int& current, int rows) {
    // The count has to change between the begin and end calls. Example: current 10, rows 14
    // inserts window rows 10 to 13; rows 6 removes rows 6 to 9.
    if (rows > current) {
        beginInsertRows({}, current, rows - 1);
        current = rows;
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows({}, rows, current - 1);
        current = rows;
        endRemoveRows();
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Cells are enabled but neither selectable nor editable, so the view never selects or edits by
    // itself.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

GridHeader::GridHeader(Qt::Orientation orientation, CGridCtrl* grid)
    : QHeaderView(orientation), grid_(grid) {}

void GridHeader::paintFixedCell(QPainter* p, const QRect& rect, const GridCell& cell,
                                const QPalette& palette) {
    // Draws the right and bottom edges in the Mid colour as grid lines. An empty text returns
    // after the edges are drawn.
    p->fillRect(rect, cell.background.isValid() ? QBrush(cell.background) : palette.button());
    p->setPen(palette.color(QPalette::Mid));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (cell.text.empty()) return;
    p->setPen(cell.foreground.isValid() ? cell.foreground : palette.color(QPalette::ButtonText));
    const int flags =
        static_cast<int>(cell.align) | (cell.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // Uses the same 3-by-1 pixel inset as GridDelegate::paint, so fixed and data texts line up.
    p->drawText(rect.adjusted(3, 1, -3, -1), flags, qtext(cell.text));
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    if (orientation() == Qt::Horizontal) {
        paintFixedCell(painter, rect, grid_->cell(0, logicalIndex + grid_->fixedCols_), palette());
        return;
    }
    // logicalIndex is a window row; the fixed cell shown is that row's cell in grid column 0.
    const int row = grid_->cellOf(logicalIndex, 0).row;
    paintFixedCell(painter, rect, grid_->cell(row, 0), palette());
    // The fixed cell of the focus row shows where the focus is, also when the focus cell
    // itself lies in the fixed column.
    if (row == grid_->focus_.row) {
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

GridView::GridView(CGridCtrl* grid) : QTableView(grid), grid_(grid) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, grid));
    setVerticalHeader(new GridHeader(Qt::Vertical, grid));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's own scroll bar picks the rows, so the view's vertical bar stays off. Sideways
    // scrolling stays with the view, by pixel.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setSectionResizeMode(QHeaderView::Fixed);
        // The grid sets the widths; a minimum of 0 stops the header from raising a narrow width
        // that the grid asked for.
        h->setMinimumSectionSize(0);
        h->setTextElideMode(Qt::ElideNone);
    }
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (index.isValid()) ensureColumnVisible(index.column());
}

void GridView::ensureColumnVisible(int modelCol) {
    // A column index outside the model does nothing.
    if (modelCol < 0 || modelCol >= model()->columnCount()) return;
    const int x = columnViewportPosition(modelCol);
    const int w = columnWidth(modelCol);
    const int vw = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    // Scrolls by the smaller of the overflow and x. With a viewport of 300 and a column at x 250:
    // a width of 100 scrolls 50 to show its right edge, while a width of 400 scrolls 250 to put
    // its left edge at the view's left.
    if (x < 0)
        bar->setValue(bar->value() + x);
    else if (x + w > vw)
        bar->setValue(bar->value() + std::min(x, x + w - vw));
}

void GridView::keyPressEvent(QKeyEvent* e) {
    if (!grid_->handleKey(e)) QTableView::keyPressEvent(e);
}

void GridView::mousePressEvent(QMouseEvent* e) {
    // The grid keeps its own focus cell; the view's current index and selection stay unused.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(e->position().toPoint());
    // Cleared first, so a press off the cells or with another button leaves no pending edit for
    // the release.
    grid_->pressed_ = {};
    if (e->button() == Qt::LeftButton && at.isValid()) {
        const GridCellId id = grid_->cellOf(at.row(), at.column());
        grid_->pressed_ = id;
        grid_->setFocusCell(id.row, id.col);
        ensureColumnVisible(at.column());
    }
    e->accept();
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(e->position().toPoint());
    const GridCellId pressed = grid_->pressed_;
    grid_->pressed_ = {};
    // An edit is requested only when the release lands on the same cell as the press.
    if (!at.isValid() || grid_->cellOf(at.row(), at.column()) != pressed) return;
    grid_->requestEdit(pressed.row, pressed.col);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click counts as a fresh press, so its release can also request an edit.
    mousePressEvent(e);
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
    // Accepted and unused: the base class's drag selection and autoscroll never run.
    e->accept();
}

void GridView::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    if (delta.y() == 0 || std::abs(delta.x()) > std::abs(delta.y())) {
        // Sideways: the horizontal scroll bar takes it (and ends an open editor first).
        QTableView::wheelEvent(e);
        return;
    }
    // At its end in the wheel's direction, or with nothing to scroll, the grid has no use for
    // the wheel: ignored, it goes on to the page, which scrolls instead.
    const QScrollBar* bar = grid_->vbar_;
    // Also clears the remainder, so part-notches do not carry over into the next scroll.
    if (delta.y() > 0 ? grid_->first_ <= bar->minimum() : grid_->first_ >= bar->maximum()) {
        wheelRemainder_ = 0;
        e->ignore();
        return;
    }
    e->accept();
    // Keeps part-notches from high-resolution wheels. Two deltas of 60 make one notch of 120; a
    // notch that ends in a refusal drops the remainder.
    wheelRemainder_ += delta.y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0) return;
    // An editor open over a cell ends before the rows move; a refused value keeps them.
    if (!grid_->endEditBeforeMoving()) {
        wheelRemainder_ = 0;
        return;
    }
    // A positive delta (up) lowers the first row: one notch with 3 wheel lines moves it from 20 to
    // 17.
    grid_->scrollToFirst(grid_->first_ - notches * QApplication::wheelScrollLines());
}

void GridView::resizeEvent(QResizeEvent* e) {
    // The view lays out its bars and header first; the cells have moved once the window of
    // rows fits the new size.
    QTableView::resizeEvent(e);
    grid_->updateWindow();
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const GridCellId id = grid_->cellOf(index.row(), index.column());
    // The page's editor lies here, so nothing is painted, not even the background or the focus
    // frame.
    if (id == grid_->editCell_) return;  // the page's editor lies here
    const GridCell c = grid_->cell(id.row, id.col);
    // With no colour of its own, the cell keeps the background the view already painted.
    if (c.background.isValid()) painter->fillRect(option.rect, c.background);
    if (!c.text.empty()) {
        painter->setPen(c.foreground.isValid() ? c.foreground
                                               : option.palette.color(QPalette::Text));
        const int flags =
            static_cast<int>(c.align) | (c.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter->drawText(option.rect.adjusted(3, 1, -3, -1), flags, qtext(c.text));
    }
    // The focus cell gets a 2-pixel frame in the Highlight colour, inset by 1 pixel, drawn over
    // the text.
    if (id == grid_->focus_) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The width is the one the page set, and the height is the shared data-row height.
    return {grid_->columnWidth(grid_->cellOf(index.row(), index.column()).col), grid_->rowHeight_};
}

}  // namespace cw
