// The list grid over a very long list (the local contact list holds up to 500,000 entries):
// setting it up, changing its row count with the repaint that follows, and painting one
// screenful must cost the same whatever the row count, since the grid asks its page for the
// cells it paints and keeps none of them.
//
// Runs offscreen: QT_QPA_PLATFORM defaults to "offscreen" here.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <memory>

#include "support/bench_support.h"
#include "widgets/grid_ctrl.h"

namespace {

// A cell source doing what a page does per cell: a number, a name and an ID as text.
void fillCell(int row, int col, cw::GridCell& cell) {
    char buf[32];
    if (row == 0) {
        std::snprintf(buf, sizeof buf, "Column %d", col);
        cell.text = buf;
        return;
    }
    switch (col) {
        case 0:
            std::snprintf(buf, sizeof buf, "%d", row);
            cell.align = Qt::AlignCenter;
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "Contact %d", row);
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "%d", 1000000 + row);
            cell.align = Qt::AlignCenter;
            break;
        default:
            std::snprintf(buf, sizeof buf, "text %d.%d", row, col);
            break;
    }
    cell.text = buf;
    if (col == 3 && row % 3 == 0) cell.background = QColor(240, 240, 240);
}

constexpr int kColumns = 10;

void setUp(cw::CGridCtrl& grid, int rows) {
    grid.setRowCount(rows + 1);
    grid.setColumnCount(kColumns);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(0);
    grid.DisableGridSelection();
    for (int c = 0; c < kColumns; ++c) grid.setColumnWidth(c, c == 0 ? 90 : 120);
    grid.setHeaderRowHeight(45);
    grid.setDataRowHeight(23);
}

// Builds the grid from nothing to `rows` rows with its columns, widths and heights.
void BM_GridSetUp(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto grid = std::make_unique<cw::CGridCtrl>();
        grid->resize(1000, 700);
        grid->setCellSource(fillCell);
        setUp(*grid, rows);
        grid->setFocusCell(rows, 0);
        grid->ensureVisible(rows, 0);
        benchmark::DoNotOptimize(grid->rowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridSetUp)->Arg(50)->Arg(5000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A shown grid that is already set up, scrolled to the middle of its rows.
struct ShownGrid {
    explicit ShownGrid(int rows) {
        grid.resize(1000, 700);
        grid.setCellSource(fillCell);
        setUp(grid, rows);
        grid.show();
        grid.setFocusCell(rows / 2, 1);
        grid.ensureVisible(rows / 2, 1);
        QApplication::processEvents();
    }
    QWidget* viewport() { return qobject_cast<QTableView*>(grid.tableView())->viewport(); }
    // From now on the viewport's paints are counted.
    void countPaints() { viewport()->installEventFilter(&counter); }
    // The paints per iteration; an error when there was none.
    void reportPaints(benchmark::State& state, const char* noPaint) const {
        if (counter.paints == 0) state.SkipWithError(noPaint);
        state.counters["paints_per_change"] =
            static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
    }
    cw::CGridCtrl grid;
    PaintCounter counter;
};

// Changes the row count of a shown grid (a reload after Add or Delete) and lets the event loop
// run the relayout and repaint the change schedules, as the program's next turn of the loop
// does. Reports the paints per change, which must not be 0.
void BM_GridRowCountChange(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    ShownGrid g(rows);
    g.countPaints();
    int delta = 0;
    for (auto _ : state) {
        delta ^= 1;
        g.grid.setRowCount(rows + 1 - delta);
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.grid.rowCount());
    }
    g.reportPaints(state, "the change was never painted");
}
BENCHMARK(BM_GridRowCountChange)->Arg(50)->Arg(5000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Baseline for the above: the same shown grid repainted through the event loop without any
// change of its rows.
void BM_GridRepaintBaseline(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    ShownGrid g(rows);
    g.countPaints();
    for (auto _ : state) {
        g.viewport()->update();
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.grid.rowCount());
    }
    g.reportPaints(state, "the grid was never painted");
}
BENCHMARK(BM_GridRepaintBaseline)->Arg(50)->Arg(5000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Paints one screenful (about 28 rows of 10 columns) scrolled to the middle of the list.
void BM_GridPaintScreen(benchmark::State& state) {
    ShownGrid g(static_cast<int>(state.range(0)));
    QImage image(g.grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        g.grid.render(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GridPaintScreen)->Arg(50)->Arg(5000)->Arg(500000)->Unit(benchmark::kMillisecond);

// Scrolls down one screenful and paints what a scroll repaints: the cells and the fixed
// column (the view's viewport and its vertical header), without the frame and scroll bars.
void BM_GridScrollAndPaintCells(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    cw::CGridCtrl grid;
    grid.resize(1000, 700);
    grid.setCellSource(fillCell);
    setUp(grid, rows);
    grid.setFixedColumnCount(1);
    grid.show();
    QApplication::processEvents();
    auto* view = qobject_cast<QTableView*>(grid.tableView());
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    const int page = grid.visibleRowCount();
    int top = rows / 2;
    for (auto _ : state) {
        top = top + page < rows ? top + page : 1;
        grid.verticalBar()->setValue(top);
        QPainter p(&image);
        view->viewport()->render(&p);
        view->verticalHeader()->render(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GridScrollAndPaintCells)
    ->Arg(50)
    ->Arg(5000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
