// The list grid: cells come from the page's source and only the shown ones are asked for;
// begin-edit instead of editing; the edit-exclusion cell; scrolling a very long list;
// fixed row and column; widths that survive row-count changes; the wheel at the grid's ends
// going on to the page the grid lies on.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>

#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "support/window_wheel.h"
#include "widgets/grid_ctrl.h"

namespace {

// Only data cells (row > 0, col > 0) get this colour, so a pixel test can tell a painted cell from
// one left unpainted.
constexpr QColor kCellColour(200, 40, 40);

class GridTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        // 500000 data rows under one header row, with column widths 60, 70, 80 and 90. Column 3 is
        // read-only. Each call to the cell source counts in asked, which is how the tests see what
        // the grid fetches.
        grid = std::make_unique<cw::CGridCtrl>();
        grid->resize(400, 300);
        grid->setCellSource([this](int row, int col, cw::GridCell& c) {
            ++asked;
            c.text = "r" + std::to_string(row) + "c" + std::to_string(col);
            if (row > 0 && col > 0) c.background = kCellColour;
            if (col == 3) c.readOnly = true;
        });
        grid->setRowCount(1 + 500000);
        grid->setColumnCount(4);
        grid->setFixedRowCount(1);
        grid->setFixedColumnCount(1);
        for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, 60 + 10 * c);
        grid->setHeaderRowHeight(30);
        grid->setDataRowHeight(20);
        grid->show();
        // Geometry and rendering checks need the window to be laid out and exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get(), cw::test::kPatienceMs));
    }

    // tableView is cast to QTableView for the header and model checks.
    QTableView* view() const { return qobject_cast<QTableView*>(grid->tableView()); }
    QWidget* viewport() const { return view()->viewport(); }
    void click(int row, int col) {
        // cellRect is in grid coordinates; mouse events go to the viewport, hence the mapping.
        const QPoint p = viewport()->mapFrom(grid.get(), grid->cellRect(row, col).center());
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, p);
    }
    QImage render() {
        // A white fill beneath means every pixel checked comes from the grid's own painting.
        QImage img(grid->size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        grid->render(&p);
        return img;
    }

    std::unique_ptr<cw::CGridCtrl> grid;
    int asked = 0;
};

TEST_F(GridTest, HoldsOnlyTheShownRowsAndAsksOnlyForThem) {
    // 300 pixels less a 30-pixel header hold about 13 rows of 20: the model keeps a window.
    EXPECT_LE(view()->model()->rowCount(), grid->visibleRowCount() + 1);
    // Three columns, not four: the fixed column is shown as the vertical header, not as a model
    // column.
    EXPECT_EQ(view()->model()->columnCount(), 3);
    EXPECT_EQ(view()->verticalHeader()->count(), view()->model()->rowCount());
    asked = 0;
    render();
    EXPECT_GT(asked, 0);
    // Every cell of the window, the header row and the fixed column, a few times at most.
    EXPECT_LT(asked, 3 * (grid->visibleRowCount() + 2) * 4);
}

TEST_F(GridTest, ScrollsTheWindowOverTheWholeList) {
    // Only a window of rows is held, so model row numbers are offsets from topRow. Grid row 400000
    // is model row 400000 - topRow.
    grid->ensureVisible(400000, 1);
    EXPECT_LE(grid->topRow(), 400000);
    EXPECT_GT(grid->topRow() + grid->visibleRowCount(), 400000);
    const QRect r = grid->cellRect(400000, 1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(grid->cellAt(r.center()), (cw::GridCellId{400000, 1}));
    EXPECT_TRUE(grid->cellRect(1, 1).isEmpty());  // off the screen
    EXPECT_EQ(view()->model()->headerData(400000 - grid->topRow(), Qt::Vertical).toString(),
              "r400000c0");
    // At the bar's maximum, the last shown row is the last data row, 500000.
    grid->verticalBar()->setValue(grid->verticalBar()->maximum());
    EXPECT_EQ(grid->topRow() + grid->visibleRowCount() - 1, 500000);
}

TEST_F(GridTest, ClickBeginsAnEditExceptOnFixedAndReadOnlyCells) {
    QSignalSpy spy(grid.get(), &cw::CGridCtrl::beginEdit);
    click(2, 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    EXPECT_EQ(spy[0][2].toRect(), grid->cellRect(2, 1));
    EXPECT_EQ(grid->focusCell(), (cw::GridCellId{2, 1}));
    click(3, 3);  // read-only
    EXPECT_EQ(spy.count(), 1);
    // The point (5, 25) in the vertical header is in the fixed column, which never begins an edit.
    QTest::mouseClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {}, {5, 25});
    EXPECT_EQ(spy.count(), 1);  // fixed column
    grid->setFocusCell(4, 2);
    // F2 begins an edit on the focus cell set just before, row 4.
    QTest::keyClick(view(), Qt::Key_F2);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 4);
}

TEST_F(GridTest, KeysMoveTheFocusCellAndScrollAtTheEdge) {
    grid->setFocusCell(1, 1);
    const int shown = grid->visibleRowCount();
    // Starting at row 1, `shown` presses reach row 1 + shown, one past the last shown row, so
    // topRow moves by exactly one, from 1 to 2.
    for (int i = 0; i < shown; ++i) QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(grid->focusCell(), (cw::GridCellId{1 + shown, 1}));
    EXPECT_EQ(grid->topRow(), 2);  // scrolled by one row
    QTest::keyClick(view(), Qt::Key_Left);
    EXPECT_EQ(grid->focusCell().col, 1);  // never into the fixed column
    // Ctrl+End goes to the last data row and column; Ctrl+Home goes back to the first data cell
    // and scrolls to the top.
    QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->focusCell(), (cw::GridCellId{500000, 3}));
    QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->focusCell(), (cw::GridCellId{1, 1}));
    EXPECT_EQ(grid->topRow(), 1);
}

TEST_F(GridTest, LeavesTheEditCellOutOfItsPainting) {
    const QPoint edited = grid->cellRect(2, 1).center();
    const QPoint other = grid->cellRect(2, 2).center();
    QImage before = render();
    EXPECT_EQ(before.pixelColor(edited), kCellColour);
    // The cell under edit is left unpainted, while its neighbour keeps its colour; clearEditCell
    // paints it again.
    grid->setEditCell(2, 1);
    QImage during = render();
    EXPECT_NE(during.pixelColor(edited), kCellColour);
    EXPECT_EQ(during.pixelColor(other), kCellColour);
    grid->clearEditCell();
    EXPECT_EQ(render().pixelColor(edited), kCellColour);
}

TEST_F(GridTest, WidthsSurviveRowCountChangesAndFixedColumnIsTheHeader) {
    // 500001 is the set-up's count again, so the checks cover shrinking, growing and going back.
    for (int rows : {3, 1, 40, 500001}) {
        grid->setRowCount(rows);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->columnWidth(c), 60 + 10 * c) << rows;
        // View column 0 is grid column 1 (width 70); grid column 0 (width 60) is the vertical
        // header.
        EXPECT_EQ(view()->columnWidth(0), 70) << rows;
        EXPECT_EQ(view()->verticalHeader()->width(), 60) << rows;
    }
    grid->setRowCount(3);
    // Three rows less one fixed header row leave 2 model rows. The header row's texts come from
    // source row 0 ("r0c1").
    EXPECT_EQ(view()->model()->rowCount(), 2);
    EXPECT_EQ(view()->horizontalHeader()->height(), 30);
    EXPECT_EQ(view()->model()->headerData(0, Qt::Horizontal).toString(), "r0c1");
    // With no fixed column, all 4 columns are in the model, grid column 0 is view column 0 at 60,
    // and the vertical header is hidden.
    grid->setFixedColumnCount(0);
    EXPECT_EQ(view()->model()->columnCount(), 4);
    EXPECT_EQ(view()->columnWidth(0), 60);
    EXPECT_FALSE(view()->verticalHeader()->isVisible());
    EXPECT_EQ(grid->cell(1, 0).text, "r1c0");
}

// A grid of 100 rows on a page taller than its window, the page scrolled to the middle with the
// grid in view. The case is the wheel's way: 1 up, -1 down.
class GridOnPage : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        // The page is 900 high inside a 240-high area, with the grid at 300 to 600. Scrolled to
        // 250, the page shows only part of the grid.
        auto* page = new QWidget;
        page->setFixedSize(420, 900);
        grid = new cw::CGridCtrl(page);
        grid->setGeometry(10, 300, 400, 300);
        grid->setRowCount(1 + 100);
        grid->setColumnCount(3);
        grid->setFixedRowCount(1);
        area = std::make_unique<QScrollArea>();
        area->setWidget(page);
        area->resize(440, 240);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get(), cw::test::kPatienceMs));
        area->verticalScrollBar()->setValue(250);
    }

    std::unique_ptr<QScrollArea> area;
    cw::CGridCtrl* grid = nullptr;
};

TEST_P(GridOnPage, ScrollsItselfToItsEndAndThenThePage) {
    const int way = GetParam();
    QScrollBar* rows = grid->verticalBar();
    QScrollBar* page = area->verticalScrollBar();
    const int end = way < 0 ? rows->maximum() : 0;
    // One step short of the grid's end in the wheel's direction: the bottom when going down, row 0
    // when going up.
    rows->setValue(end + way);  // one row short of its end
    const int pageAt = page->value();
    QWidget* cells = qobject_cast<QAbstractItemView*>(grid->tableView())->viewport();
    // The wheel must land on the visible part of the cells, since part of the grid lies outside
    // the area.
    const QPoint at = cells->visibleRegion().boundingRect().center();

    // The first turn ends the grid's own scrolling and leaves the page still. Only the second
    // turn, with the grid already at its end, moves the page, in the same direction.
    cw::test::wheelAt(cells, at, way);
    EXPECT_EQ(rows->value(), end);
    EXPECT_EQ(page->value(), pageAt);
    cw::test::wheelAt(cells, at, way);
    EXPECT_EQ(rows->value(), end);
    if (way < 0) {
        EXPECT_GT(page->value(), pageAt);
    } else {
        EXPECT_LT(page->value(), pageAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GridOnPage, testing::Values(1, -1),
                         [](const testing::TestParamInfo<int>& info) {
                             // The test names come from the direction, not the raw 1 and -1.
                             return std::string(info.param > 0 ? "Up" : "Down");
                         });

}  // namespace
