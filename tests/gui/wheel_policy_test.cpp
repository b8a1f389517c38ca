// The wheel over the programs' drop-downs and grids, delivered as the window system delivers
// it: a drop-down without the focus keeps its value and the focus stays where it was, while
// the page under it scrolls; with the focus it steps; a grid at its end passes the wheel on to
// its page.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "image/dmr_doc.h"
#include "link/gui/port_dlg.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "rules/channels/channel_editor_rules.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_view.h"
#include "support/program_in_language.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "support/window_wheel.h"
#include "widgets/grid_ctrl.h"

namespace {

using cw::PageId;
using cw::theApp;
using cw::test::pump;
using cw::test::wheelAt;

// A drop-down in the window it lies on, as a case opened it.
struct Place {
    QComboBox* box = nullptr;
    QScrollArea* page = nullptr;    // the page's scroll area, when the box lies on a page
    std::shared_ptr<void> keep;     // what holds the window open (a dialog, the record program)
    bool storesOnTheWheel = false;  // a step is stored in the document at once
};

// The page's window, low enough that the page scrolls, with the box near its top and room to
// scroll down. `stores`: the page stores a step at once (else when the box loses the focus).
Place onPage(PageId id, int boxId, bool stores = true) {
    theApp.mainFrame()->OnOpenPage(id);
    pump();
    cw::CChildFrame* frame = theApp.pageFrame(id);
    Place p;
    p.page = qobject_cast<QScrollArea*>(frame->widget());
    p.box = frame->view()->form().item<QComboBox>(boxId);
    p.storesOnTheWheel = stores;
    frame->resize(frame->width(), 220);
    pump();
    const QPoint top = p.box->mapTo(p.page->widget(), QPoint(0, 0));
    p.page->verticalScrollBar()->setValue(top.y() - 20);
    pump();
    return p;
}

Place recordWindow() {
    struct Record {
        cw::test::RecordProgramFolder folder;
        cw::test::FixedWallClock clock{cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
        std::unique_ptr<cw::CRecordApp> app;
    };
    auto record = std::make_shared<Record>();
    record->app = std::make_unique<cw::CRecordApp>(record->folder.options(&record->clock));
    if (!record->app->InitInstance()) return {};
    cw::CRecordDlg* window = record->app->dialog();
    window->show();
    Place p;
    p.box = window->form().item<QComboBox>(cw::CRecordDlg::kWayList);
    p.keep = record;
    return p;
}

Place portDialog() {
    auto dialog = std::make_shared<cw::CPortDlg>(theApp.mainFrame());
    dialog->show();
    Place p;
    p.box = dialog->form().item<QComboBox>(cw::CPortDlg::kLinkTypeId);
    p.keep = dialog;
    return p;
}

// Another control of the box's page or window that takes the focus from the keyboard.
QWidget* elsewhere(const Place& p) {
    const QWidget* root = p.page ? p.page->widget() : p.box->window();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w == p.box || p.box->isAncestorOf(w) || qobject_cast<QComboBox*>(w)) continue;
        if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == p.box->window()) return w;
    }
    return nullptr;
}

struct WheelCase {
    const char* name;
    const char* language;
    std::function<Place()> open;
    int notches;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class DropDownWheel : public testing::TestWithParam<WheelCase> {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
};

TEST_P(DropDownWheel, StepsOnlyWithTheFocusAndElseThePageScrolls) {
    const WheelCase& c = GetParam();
    cw::test::StartedProgram program(c.language);
    ASSERT_TRUE(program.ok());
    const Place p = c.open();
    ASSERT_NE(p.box, nullptr);
    QWidget* window = p.box->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* other = elsewhere(p);
    ASSERT_NE(other, nullptr);
    other->setFocus(Qt::TabFocusReason);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), other);

    const int before = p.box->currentIndex();
    const std::uint64_t stored = theApp.document()->image().checksum();
    QScrollBar* bar = p.page ? p.page->verticalScrollBar() : nullptr;
    const int scrolled = bar ? bar->value() : 0;
    if (bar) {
        ASSERT_LT(scrolled, bar->maximum());
    }
    // Over the box (an editable box's edit part), not clicked.
    wheelAt(p.box, p.box->rect().center(), c.notches);
    pump();
    EXPECT_EQ(p.box->currentIndex(), before);
    EXPECT_EQ(theApp.document()->image().checksum(), stored);
    EXPECT_EQ(QApplication::focusWidget(), other);
    if (bar) {
        EXPECT_GT(bar->value(), scrolled) << "the page did not scroll";
    }

    // Tabbed into, it steps as before, and the page stays.
    if (bar) bar->setValue(p.box->mapTo(p.page->widget(), QPoint(0, 0)).y() - 20);
    p.box->setFocus(Qt::TabFocusReason);
    pump();
    const int pageAt = bar ? bar->value() : 0;
    wheelAt(p.box, p.box->rect().center(), c.notches);
    pump();
    EXPECT_EQ(p.box->currentIndex(), before - c.notches);
    if (p.storesOnTheWheel) {
        EXPECT_NE(theApp.document()->image().checksum(), stored);
    }
    if (bar) {
        EXPECT_EQ(bar->value(), pageAt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DropDownWheel,
    testing::Values(
        WheelCase{"AliasShowPriority", "lang_en",
                  [] { return onPage(PageId::Parameters, cw::param::kAliasPriority); }, -1},
        WheelCase{"MenuResetTime", "lang_en",
                  [] { return onPage(PageId::Menu, cw::menu::kResetTime); }, -3},
        WheelCase{"TxTimeOutInChinese", "lang_cn",
                  [] { return onPage(PageId::Parameters, cw::param::kTxTimeout); }, -2},
        WheelCase{"ChannelEditorDecodeTone", "lang_en",
                  [] { return onPage(PageId::ChannelEditor, cw::dch::kDecodeTone, false); }, -2},
        WheelCase{"PortDialogLinkType", "lang_en", portDialog, -1},
        WheelCase{"RecordCallWay", "lang_en", recordWindow, 1}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// The channel list of a full page of channels in a window lower than its grid: the grid shows
// its channels whole and has nothing to scroll, so the wheel over it scrolls the page.
TEST(GridWheel, OverAGridWithNothingToScrollThePageScrolls) {
    cw::test::shellQtApp();
    cw::test::StartedProgram program("lang_en");
    ASSERT_TRUE(program.ok());
    cw::CDMRDoc& doc = *theApp.document();
    constexpr int kChannels = 25;
    doc.setChannelCount(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        doc.InitChannel(i);
        doc.SetChannelName(i, "C" + std::to_string(i + 1));
    }
    theApp.mainFrame()->OnOpenPage(PageId::ChannelList);
    pump();
    cw::CChildFrame* frame = theApp.pageFrame(PageId::ChannelList);
    auto* page = qobject_cast<QScrollArea*>(frame->widget());
    auto* grid = frame->view()->findChild<cw::CGridCtrl*>();
    ASSERT_NE(grid, nullptr);
    frame->resize(frame->width(), 260);
    pump();
    ASSERT_EQ(grid->verticalBar()->maximum(), 0);
    QScrollBar* bar = page->verticalScrollBar();
    bar->setValue(grid->mapTo(page->widget(), QPoint(0, 0)).y());
    pump();
    const int top = bar->value();
    ASSERT_LT(top, bar->maximum());
    QWidget* cells = qobject_cast<QAbstractItemView*>(grid->tableView())->viewport();
    const QPoint at = cells->visibleRegion().boundingRect().center();

    wheelAt(cells, at, -1);
    const int down = bar->value();
    EXPECT_GT(down, top);
    wheelAt(cells, at, 1);
    EXPECT_LT(bar->value(), down);
}

}  // namespace
