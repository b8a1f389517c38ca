// Where the programs' main windows open: at their size, centred, where the screen's available
// area has room for them with their frame; over the whole area where it has not. How large a
// window whose contents scroll may be: what the area holds of it, with its scroll bars.

#include "widgets/window_place.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <ostream>
#include <string>

#include "support/shell_gui_env.h"

namespace {

struct PlaceCase {
    const char* name;
    QRect available;
    QMargins frame;
    QRect geometry;  // the window's own rectangle
    bool fills;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlace, CentredWhereItFitsElseTheWholeArea) {
    const PlaceCase& c = GetParam();
    const cw::WindowPlacement p = cw::PlaceWindow(QSize(1400, 850), c.available, c.frame);
    EXPECT_EQ(p.geometry, c.geometry);
    EXPECT_EQ(p.fillsArea, c.fills);
    // Frame and all, the window never leaves the area.
    EXPECT_TRUE(c.available.contains(p.geometry.marginsAdded(c.frame)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlace,
    testing::Values(
        PlaceCase{"FullHd", {0, 0, 1920, 1040}, {}, {260, 95, 1400, 850}, false},
        PlaceCase{"PanelOnTheLeft", {64, 0, 1856, 1080}, {}, {292, 115, 1400, 850}, false},
        PlaceCase{"FullHdWithTitleBar",
                  {0, 0, 1920, 1080},
                  cw::kAssumedFrame,
                  {260, 129, 1400, 850},
                  false},
        PlaceCase{"ExactlyItsSize", {0, 0, 1400, 850}, {}, {0, 0, 1400, 850}, false},
        // 1400 x 850 would fit, but not with the title bar above it.
        PlaceCase{
            "TitleBarTipsItOver", {0, 0, 1440, 870}, cw::kAssumedFrame, {1, 30, 1438, 839}, true},
        PlaceCase{"Laptop1366x768", {0, 32, 1366, 736}, {}, {0, 32, 1366, 736}, true},
        PlaceCase{"WideButLow", {0, 0, 2560, 800}, {}, {0, 0, 2560, 800}, true},
        PlaceCase{"HighButNarrow", {0, 0, 1280, 1024}, {}, {0, 0, 1280, 1024}, true}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    QRect available;
    QSize size;  // of a window of 1180 x 770 whose contents scroll, with 16-pixel scroll bars
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrolledWindow : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrolledWindow, KeepsWhatTheAreaHoldsWithItsFrameAndScrollBars) {
    const ScrollCase& c = GetParam();
    const QSize size = cw::ScrolledWindowSize(QSize(1180, 770), c.available, cw::kAssumedFrame, 16);
    EXPECT_EQ(size, c.size);
    EXPECT_TRUE(cw::FitsArea(size, c.available, cw::kAssumedFrame));
}

// The frame takes 2 pixels across and 31 down.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScrolledWindow,
    testing::Values(ScrollCase{"Roomy", {0, 0, 1920, 1080}, {1180, 770}},
                    ScrollCase{"ExactlyItsSizeWithFrame", {0, 0, 1182, 801}, {1180, 770}},
                    // Scrolls down: a bar down the side, which the width has room for.
                    ScrollCase{"Laptop1366x768", {0, 0, 1366, 768}, {1196, 737}},
                    ScrollCase{"PanelAtTheTop", {0, 32, 1366, 736}, {1196, 705}},
                    // The bar down the side takes room the width lacks: it scrolls across too.
                    ScrollCase{"BarTipsTheWidthOver", {0, 0, 1190, 768}, {1188, 737}},
                    // Scrolls across: a bar along the bottom, which the height has room for.
                    ScrollCase{"Narrow", {0, 0, 1024, 900}, {1022, 786}},
                    ScrollCase{"BarTipsTheHeightOver", {0, 0, 1024, 810}, {1022, 779}},
                    ScrollCase{"Small", {0, 0, 800, 600}, {798, 569}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// On the test screen (the offscreen platform's, smaller than the frame), a window too big for it
// opens maximised over the available area.
TEST(WindowPlace, AWindowTooBigForTheScreenFillsIt) {
    cw::test::shellQtApp();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget big;
    cw::PlaceMainWindow(&big, available.size() + QSize(100, 100));
    EXPECT_TRUE(big.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(big.geometry(), available);

    QWidget small;
    cw::PlaceMainWindow(&small, QSize(200, 100));
    EXPECT_FALSE(small.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(small.geometry(), QRect(available.x() + (available.width() - 200) / 2,
                                      available.y() + (available.height() - 100) / 2, 200, 100));
}

}  // namespace
