// A grid that moves while an in-place editor lies over one of its cells: the wheel over the
// cells or over a scroll bar, a click on a scroll bar's page area or a drag of its handle
// first ends the editor as a click elsewhere ends it, so that what it shows goes to the record
// it was opened on and nowhere else; the focus goes to the grid, on the cell it was on; then
// the grid moves as far as the same input moves it without an editor. A refused value keeps
// the grid where it was. Pages: Local Contacts (a typed name, a taken name, the call type with
// and without a pick) and the zones' available channels (the read-only highlight).
//
// Whatever else moves or resizes the cells (the window around the page made larger, its tool
// bar hidden, the page resized, entries removed, a column widened, a scroll the program makes)
// moves the editor with its cell and leaves it open, or ends it once its cell has left the
// view; either way only the record it was opened on changes.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/channels/zone_view.h"
#include "pages/contacts/lcontact_view.h"
#include "support/channel_page_fixture.h"
#include "support/grid_edit_steps.h"
#include "support/patience.h"
#include "support/window_wheel.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

enum class Way {
    WheelUp,          // two notches over the cells
    WheelDown,        // one notch over the cells
    WheelOverBar,     // one notch up over the vertical scroll bar
    BarPageClick,     // a click on the vertical bar above its handle
    BarDrag,          // its handle dragged up
    WheelSideways,    // one notch to the right over the cells
    SideBarPageClick  // a click on the horizontal bar right of its handle
};

struct ScrollCase {
    std::string name;
    GridEdit edit;
    Way way;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

// Where the grid stands: its first data row and its sideways offset.
struct GridPlace {
    int top = 0;
    int side = 0;
    bool operator==(const GridPlace&) const = default;
};

void PrintTo(const GridPlace& p, std::ostream* os) {
    *os << "top row " << p.top << ", offset " << p.side;
}

// The rectangle of one part of a scroll bar, as its style lays it out.
QRect barPart(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, bar);
}

// The two pages, their grids and where the grids stand.
class GridEditorPage : public ChannelPageTest {
  protected:
    // Shows the page and runs its set-up.
    virtual void showPage(CPageView* view) { open(view); }

    // The page the edit is made on, with a grid that scrolls.
    void openFor(GridEdit edit) {
        if (edit == GridEdit::ZoneHighlight)
            openZones();
        else
            openLocalContacts();
        ASSERT_GT(grid->verticalBar()->maximum(), 3) << "the grid scrolls itself";
    }

    // 30 contacts "Contact n" on IDs 1 to 30, all group calls; the edited one is Contact 25.
    void openLocalContacts() {
        for (int k = 0; k < 30; ++k) {
            doc->SetLocalContactName(k, "Contact " + std::to_string(k + 1));
            doc->SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
            doc->SetLocalContactCallType(k, 1);
        }
        setU32le(doc->at(kLocalContactCountAt), 30);
        auto view = std::make_unique<CLContactView>(ctx);
        showPage(view.get());
        grid = view->form().item<CGridCtrl>(CLContactView::kGrid);
        page = std::move(view);
        startAtTheEnd();
        editRow = 25;
    }

    // 60 channels; zone 1 holds channel 1, so the available grid lists the other 59.
    void openZones() {
        doc->setChannelCount(60);
        for (int i = 0; i < 60; ++i) {
            doc->InitChannel(i);
            doc->SetChannelName(i, "Ch " + std::to_string(i + 1));
        }
        auto view = std::make_unique<CZoneView>(ctx);
        showPage(view.get());
        grid = view->form().item<CGridCtrl>(CZoneView::kAvailGrid);
        page = std::move(view);
        startAtTheEnd();
        editRow = grid->topRow() + 3;
    }

    // Three rows short of the grid's last place, so that it can move either way.
    void startAtTheEnd() {
        start = {grid->verticalBar()->maximum() - 3, 0};
        goTo(start);
    }
    void goTo(GridPlace p) {
        grid->verticalBar()->setValue(p.top);
        horizontalBar()->setValue(p.side);
        QCoreApplication::processEvents();
    }
    GridPlace place() const { return {grid->verticalBar()->value(), horizontalBar()->value()}; }
    QScrollBar* horizontalBar() const {
        return qobject_cast<QAbstractScrollArea*>(grid->tableView())->horizontalScrollBar();
    }
    QWidget* cells() const {
        return qobject_cast<QAbstractScrollArea*>(grid->tableView())->viewport();
    }

    // The whole image is `expected`; on the zone page, "->" then takes in `channel`.
    void expectImageAndMoveIn(const std::vector<std::uint8_t>& expected, GridEdit edit,
                              const std::string& channel) {
        expectWholeImage(doc->at(0), expected.data());
        if (edit != GridEdit::ZoneHighlight) return;
        click(page->form().item<QPushButton>(CZoneView::kMoveIn));
        ASSERT_EQ(doc->GetZoneMemberCount(0), 2);
        EXPECT_EQ(doc->GetChannelName(doc->GetZoneMember(0, 1) - 1), channel);
    }

    std::unique_ptr<CPageView> page;
    CGridCtrl* grid = nullptr;
    GridPlace start;
    int editRow = 0;
};

class GridEditorScroll : public GridEditorPage, public ::testing::WithParamInterface<ScrollCase> {
  protected:
    void SetUp() override { openFor(GetParam().edit); }

    // The input, as the user gives it; over the cells the pointer rests on the top row, away
    // from the editor. `firstNotchOut`: a wheel without its first notch, and no click at all.
    void move(Way way, bool firstNotchOut = false) {
        QScrollBar* bar = grid->verticalBar();
        const QRect topCell = grid->cellRect(grid->topRow(), gridEditColumn(GetParam().edit));
        const QPoint overCells = cells()->mapFrom(grid, topCell.center());
        const int out = firstNotchOut ? 1 : 0;
        switch (way) {
            case Way::WheelUp:
                wheelAt(cells(), overCells, 2 - out);
                break;
            case Way::WheelDown:
                wheelAt(cells(), overCells, -1 + out);
                break;
            case Way::WheelOverBar:
                wheelAt(bar, bar->rect().center(), 1 - out);
                break;
            case Way::BarPageClick:
                if (firstNotchOut) break;
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  barPart(bar, QStyle::SC_ScrollBarSubPage).center());
                break;
            case Way::BarDrag: {
                if (firstNotchOut) break;
                const QPoint handle = barPart(bar, QStyle::SC_ScrollBarSlider).center();
                QTest::mousePress(bar, Qt::LeftButton, {}, handle);
                QTest::mouseMove(bar, handle - QPoint(0, 40));
                QTest::mouseRelease(bar, Qt::LeftButton, {}, handle - QPoint(0, 40));
                break;
            }
            case Way::WheelSideways:
                wheelAt(cells(), overCells, -1 + out, Qt::Horizontal);
                break;
            case Way::SideBarPageClick:
                if (firstNotchOut) break;
                QTest::mouseClick(horizontalBar(), Qt::LeftButton, {},
                                  barPart(horizontalBar(), QStyle::SC_ScrollBarAddPage).center());
                break;
        }
        QCoreApplication::processEvents();
    }
};

TEST_P(GridEditorScroll, TheEditorEndsOnItsRecordAndThenTheGridMoves) {
    const ScrollCase& c = GetParam();
    MessageBoxRecorder boxes;

    // How far the input moves the grid without an editor; after a refused value, the notch or
    // click that ended the editor moves nothing.
    const bool refused = c.edit == GridEdit::TakenName;
    move(c.way);
    ASSERT_NE(place(), start) << "the input moves the grid";
    GridPlace moved = place();
    goTo(start);
    if (refused) {
        move(c.way, true);
        moved = place();
        goTo(start);
    }

    // The whole image, in a buffer the rows share (46 MB each would cost more than the row).
    static std::vector<std::uint8_t> expected;
    expected.assign(doc->at(0), doc->at(0) + IMAGE_SIZE);
    const auto contact = [&] { return expected.data() + localContactAddress(editRow - 1); };
    const int col = gridEditColumn(c.edit);
    clickCell(grid, editRow, col);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid->tableView());
    ASSERT_EQ(grid->editCell(), (GridCellId{editRow, col}));
    typeGridEdit(c.edit, editor, contact());

    move(c.way);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->editCell(), GridCellId{});
    EXPECT_EQ(place(), moved);
    EXPECT_EQ(QApplication::focusWidget(), grid->tableView());
    EXPECT_EQ(grid->focusCell(), (GridCellId{editRow, col}));
    ASSERT_EQ(boxes.shown().size(), refused ? 1u : 0u);
    if (refused) {
        EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    }
    // The highlighted channel is still the one "->" takes in.
    expectImageAndMoveIn(expected, c.edit, grid->cell(editRow, 0).text);
}

std::vector<ScrollCase> scrollCases() {
    const struct {
        const char* name;
        GridEdit edit;
    } edits[] = {{"TypedName", GridEdit::TypedName},
                 {"TakenName", GridEdit::TakenName},
                 {"CallTypePicked", GridEdit::CallTypePicked},
                 {"CallTypeNotPicked", GridEdit::CallTypeNotPicked},
                 {"ZoneChannelHighlight", GridEdit::ZoneHighlight}};
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"WheelUp", Way::WheelUp},
                {"WheelDown", Way::WheelDown},
                {"WheelOverBar", Way::WheelOverBar},
                {"BarPageClick", Way::BarPageClick},
                {"BarDrag", Way::BarDrag},
                {"WheelSideways", Way::WheelSideways},
                {"SideBarPageClick", Way::SideBarPageClick}};
    std::vector<ScrollCase> cases;
    for (const auto& e : edits)
        for (const auto& w : ways) {
            // The zone's channel grid is one column wide: it never scrolls sideways.
            const bool sideways = w.way == Way::WheelSideways || w.way == Way::SideBarPageClick;
            if (e.edit == GridEdit::ZoneHighlight && sideways) continue;
            // The horizontal bar lies inside the cells' view, which a press on it has always
            // given the focus: only a refused value has anything to show there.
            if (w.way == Way::SideBarPageClick && e.edit != GridEdit::TakenName) continue;
            cases.push_back({std::string(e.name) + w.name, e.edit, w.way});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, GridEditorScroll, ::testing::ValuesIn(scrollCases()),
                         [](const ::testing::TestParamInfo<ScrollCase>& i) {
                             return i.param.name;
                         });

// --- what else moves the cells ----------------------------------------------------------------

enum class Cause {
    ToolBarHidden,  // the page fills a main window whose tool bar is hidden: the grid grows
    WindowTaller,   // that window made taller by its border
    WindowWider,    // that window made wider, the grid scrolled sideways
    PageTaller,     // the page's own frame made taller
    WindowShorter,  // the window made so short that the cell leaves the view
    RowsRemoved,    // the last entries removed and every page set up again
    ColumnWidened,  // the first column widened
    ShownByProgram  // the program shows the first row: the cell leaves the view
};

struct MovedCase {
    std::string name;
    GridEdit edit;
    Cause cause;
};

void PrintTo(const MovedCase& c, std::ostream* os) {
    *os << c.name;
}

class GridEditorMoved : public GridEditorPage, public ::testing::WithParamInterface<MovedCase> {
  protected:
    void SetUp() override { openFor(GetParam().edit); }
    ~GridEditorMoved() override {
        if (window) window->takeCentralWidget();  // the page is the fixture's
    }

    // The page fills a main window with a tool bar, as in the program.
    void showPage(CPageView* view) override {
        window = std::make_unique<QMainWindow>();
        toolBar = window->addToolBar(QStringLiteral("bar"));
        toolBar->addAction(QStringLiteral("Tool"));
        window->setCentralWidget(view);
        window->resize(view->sizeHint().width() + 40,
                       view->sizeHint().height() + toolBar->sizeHint().height());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), cw::test::kPatienceMs));
        view->OnInitialUpdate();
    }

    void cause(Cause c) {
        switch (c) {
            case Cause::ToolBarHidden:
                toolBar->hide();
                break;
            case Cause::WindowTaller:
                window->resize(window->width(), window->height() + 3 * grid->dataRowHeight());
                break;
            case Cause::WindowWider:
                window->resize(window->width() + 400, window->height());
                break;
            case Cause::PageTaller:
                page->resize(page->width(), page->height() + 3 * grid->dataRowHeight());
                break;
            case Cause::WindowShorter:
                window->resize(window->width(), window->height() - 8 * grid->dataRowHeight());
                break;
            case Cause::RowsRemoved:
                setU32le(doc->at(kLocalContactCountAt), 27);
                page->OnUpdate();
                break;
            case Cause::ColumnWidened:
                grid->setColumnWidth(0, grid->columnWidth(0) + 30);
                break;
            case Cause::ShownByProgram:
                grid->ensureVisible(grid->fixedRowCount(), 0);
                break;
        }
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QMainWindow> window;
    QToolBar* toolBar = nullptr;
};

TEST_P(GridEditorMoved, TheEditorStaysOverItsCellOrEndsOnItsRecord) {
    const MovedCase& c = GetParam();
    const int col = gridEditColumn(c.edit);
    const bool leavesTheView = c.cause == Cause::WindowShorter || c.cause == Cause::ShownByProgram;
    // Growing moves the rows only at the grid's end; sideways, only from an offset.
    if (c.cause == Cause::ToolBarHidden || c.cause == Cause::WindowTaller ||
        c.cause == Cause::PageTaller || c.cause == Cause::RowsRemoved)
        goTo({grid->verticalBar()->maximum(), 0});
    if (c.cause == Cause::WindowWider) goTo({place().top, 60});
    if (c.cause == Cause::WindowShorter) {
        // Larger first, the edited row at the bottom of the view.
        window->resize(window->width(), window->height() + 8 * grid->dataRowHeight());
        QCoreApplication::processEvents();
        editRow = grid->topRow() + grid->visibleRowCount() - 2;
    }
    if (c.edit == GridEdit::ZoneHighlight) editRow = grid->topRow() + grid->visibleRowCount() - 2;

    static std::vector<std::uint8_t> expected;
    expected.assign(doc->at(0), doc->at(0) + IMAGE_SIZE);
    const auto contact = [&] { return expected.data() + localContactAddress(editRow - 1); };
    const std::string opened = grid->cell(editRow, 0).text;
    clickCell(grid, editRow, col);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid->tableView());
    ASSERT_EQ(grid->editCell(), (GridCellId{editRow, col}));
    const QRect before = editor->geometry();
    const GridPlace was = place();
    typeGridEdit(c.edit, editor, contact());

    cause(c.cause);
    if (leavesTheView) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), GridCellId{});
    } else {
        // Something moved: the rows, the offset or the cell's rectangle.
        ASSERT_TRUE(place() != was || grid->cellRectFor(editor, editRow, col) != before)
            << "the cause moves the cells";
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), (GridCellId{editRow, col}));
        EXPECT_EQ(editor->geometry(), grid->cellRectFor(editor, editRow, col));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        if (c.edit == GridEdit::TypedName) QTest::keyClick(editor, 'Y');  // goes on into it
    }
    if (c.edit == GridEdit::TypedName && !leavesTheView)
        contact()[LocalContactRecord::Name.offset + 1] = 'Y';
    if (c.cause == Cause::RowsRemoved) setU32le(expected.data() + kLocalContactCountAt, 27);

    grid->tableView()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    // The channel "->" takes in is the one the highlight was opened on.
    expectImageAndMoveIn(expected, c.edit, opened);
}

std::vector<MovedCase> movedCases() {
    const struct {
        const char* name;
        GridEdit edit;
    } edits[] = {{"TypedName", GridEdit::TypedName},
                 {"CallTypePicked", GridEdit::CallTypePicked},
                 {"ZoneChannelHighlight", GridEdit::ZoneHighlight}};
    const struct {
        const char* name;
        Cause cause;
    } causes[] = {
        {"ToolBarHidden", Cause::ToolBarHidden}, {"WindowTaller", Cause::WindowTaller},
        {"WindowWider", Cause::WindowWider},     {"PageTaller", Cause::PageTaller},
        {"WindowShorter", Cause::WindowShorter}, {"RowsRemoved", Cause::RowsRemoved},
        {"ColumnWidened", Cause::ColumnWidened}, {"ShownByProgram", Cause::ShownByProgram}};
    std::vector<MovedCase> cases;
    for (const auto& e : edits)
        for (const auto& k : causes) {
            // The zone's channel grid keeps its size and holds one column: only its column's
            // width and the program's scrolls move its cells.
            if (e.edit == GridEdit::ZoneHighlight && k.cause != Cause::ColumnWidened &&
                k.cause != Cause::ShownByProgram)
                continue;
            cases.push_back({std::string(e.name) + k.name, e.edit, k.cause});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, GridEditorMoved, ::testing::ValuesIn(movedCases()),
                         [](const ::testing::TestParamInfo<MovedCase>& i) { return i.param.name; });

}  // namespace
}  // namespace cw::test
