#pragma once
// The pieces inside CGridCtrl: a model that holds only the window of rows on the screen and
// answers every question about a cell by asking the grid's cell source, the table view that
// shows that window (its own vertical scrolling switched off: the grid's scroll bar moves
// the window instead), and a delegate that paints a cell straight from the source's answer.
// Fixed cells are the view's header sections: the fixed row is the horizontal header, the
// fixed column the vertical one.

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "widgets/grid_ctrl.h"

namespace cw {

class GridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit GridModel(CGridCtrl* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column changes go through a reset (the grid puts the widths back); the window's rows
    // grow and shrink through inserts and removals, which leave the columns alone.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void setWindowRows(int& current, int rows);
    // The grid is going: whatever still asks hears of no cell (a grid that is a window of its
    // own is closed after its destructor, and hiding the view asks the header texts). No reset:
    // that would move the view and end an open editor while the grid goes.
    void detach() { grid_ = nullptr; }

    // A cell's answer for one role.
    static QVariant roleOf(const GridCell& cell, int role);

  private:
    CGridCtrl* grid_;
};

class GridView : public QTableView {
    Q_OBJECT

  public:
    explicit GridView(CGridCtrl* grid);
    // Only ever scrolls sideways: which rows are shown is the grid's business.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void ensureColumnVisible(int modelCol);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    CGridCtrl* grid_;
    int wheelRemainder_ = 0;
};

// The fixed row and column: flat cells in the button colour with the source's texts, as
// cheap to paint as the data cells.
class GridHeader : public QHeaderView {
    Q_OBJECT

  public:
    GridHeader(Qt::Orientation orientation, CGridCtrl* grid);
    // Paints fixed cell (row, col) into `rect`.
    static void paintFixedCell(QPainter* p, const QRect& rect, const GridCell& cell,
                               const QPalette& palette);

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    CGridCtrl* grid_;
};

class GridDelegate : public QAbstractItemDelegate {
    Q_OBJECT

  public:
    explicit GridDelegate(CGridCtrl* grid) : QAbstractItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    CGridCtrl* grid_;
};

}  // namespace cw
