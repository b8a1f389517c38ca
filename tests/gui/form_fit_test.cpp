// Forms fit their texts: every page and dialog shows its captions and its longest list entries
// whole in both languages; the fit itself on a small form; and the page windows in the main
// window (opened inside the workspace, tiled inside it, a list growing with its window).
//
// With CW_SCREENSHOT_DIR set, the channel editor test also saves the editor as
// channel-editor-<language>.png there (the README's pictures).
#include "widgets/form_fit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/program_dialogs.h"
#include "platform/profile.h"
#include "record/gui/record_about_dlg.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_table.h"
#include "shell/page_view.h"
#include "support/program_in_language.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "widgets/combo_fill.h"
#include "widgets/form_builder.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"
#include "widgets/window_lang.h"
#include "widgets/window_place.h"

namespace {

using cw::theApp;

using cw::test::pump;

// Every control placed on `host` by its template that shows a caption or a list and lacks
// room for it, as "<where> <id> <class> lacks WxH".
std::vector<std::string> clippedControls(const QWidget* host, const std::string& where) {
    std::vector<std::string> clipped;
    for (QWidget* w : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(host) || w->isWindow()) continue;
        const QSize lack = cw::captionShortfall(w);
        if (lack.isNull()) continue;
        clipped.push_back(where + " control " + std::to_string(cw::controlId(w)) + " " +
                          w->metaObject()->className() + " lacks " + std::to_string(lack.width()) +
                          "x" + std::to_string(lack.height()));
    }
    return clipped;
}

// The widget a form's controls sit on: its host, or the page a dialog too big for its screen
// scrolls.
const QWidget* formPage(const cw::Form& form) {
    return form.entries().empty() ? form.host() : form.entries().front().widget->parentWidget();
}

class InLanguage : public cw::test::ProgramInLanguage {};

TEST_P(InLanguage, EveryPageShowsItsCaptionsAndListsWhole) {
    // The desktop the pages were walked on; the test screen itself is smaller.
    theApp.mainFrame()->showNormal();
    theApp.mainFrame()->resize(1600, 1000);
    pump();
    std::vector<std::string> clipped;
    for (int page = 1; page < cw::kPageCount; ++page) {
        theApp.mainFrame()->OnOpenPage(cw::PageId{page});
        pump();
        cw::CChildFrame* frame = theApp.pageFrame(cw::PageId{page});
        ASSERT_NE(frame, nullptr) << page;
        for (std::string& c : clippedControls(frame->view(), "page " + std::to_string(page)))
            clipped.push_back(std::move(c));
    }
    EXPECT_TRUE(clipped.empty()) << testing::PrintToString(clipped);
}

TEST_P(InLanguage, EveryDialogShowsItsCaptionsAndListsWhole) {
    std::vector<std::string> clipped;
    for (const cw::test::ProgramDialog& d : cw::test::programDialogs()) {
        cw::test::MadeDialog made = d.make();
        made.dialog->show();
        pump();
        for (std::string& c : clippedControls(formPage(*made.form), d.name))
            clipped.push_back(std::move(c));
        made.dialog->reject();  // closed before it goes, as after exec()
        pump();
    }
    EXPECT_TRUE(clipped.empty()) << testing::PrintToString(clipped);
}

TEST_P(InLanguage, TheChannelEditorFitsItsTexts) {
    theApp.mainFrame()->OnOpenPage(cw::PageId::ChannelEditor);
    pump();
    cw::CPageView* editor = theApp.pageFrame(cw::PageId::ChannelEditor)->view();
    EXPECT_TRUE(clippedControls(editor, "editor").empty());
    // The form grew where its texts asked for it and nothing overlaps a neighbour.
    std::vector<QWidget*> shown;
    for (const cw::Form::Entry& e : editor->form().entries())
        if (e.widget && e.widget->isVisibleTo(editor) && !qobject_cast<QGroupBox*>(e.widget))
            shown.push_back(e.widget);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << cw::controlId(shown[i]) << " and " << cw::controlId(shown[j]);
    if (const char* dir = std::getenv("CW_SCREENSHOT_DIR")) {
        editor->resize(editor->minimumSize());
        editor->grab().save(QStringLiteral("%1/channel-editor-%2.png")
                                .arg(QString::fromLocal8Bit(dir), QString(GetParam()).mid(5)));
    }
}

TEST_P(InLanguage, TheCallRecordWindowShowsItsCaptionsAndListsWhole) {
    cw::test::RecordProgramFolder folder;
    cw::profile::setString(folder.settingFile(), "setup", "language", GetParam());
    cw::test::FixedWallClock clock(cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5));
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    app.dialog()->show();
    pump();
    EXPECT_TRUE(clippedControls(app.dialog(), "record").empty())
        << testing::PrintToString(clippedControls(app.dialog(), "record"));
    cw::CRecordAboutDlg about(app.dialog());
    about.show();
    pump();
    EXPECT_TRUE(clippedControls(&about, "record about").empty());
    about.reject();
    app.dialog()->hide();
    pump();
}

INSTANTIATE_TEST_SUITE_P(Languages, InLanguage, testing::Values("lang_en", "lang_cn"),
                         cw::test::languageName);

// A small form: two columns of label and list, a group box around them, a button below.
enum SmallId : int {
    kGroup = 10,
    kShortLabel,
    kShortList,
    kOtherLabel,
    kOtherList,
    kSecondLabel,
    kOk,
    kCellEditor,  // an in-cell editor
};
constexpr cw::ControlSpec kSmallControls[] = {
    {kGroup, cw::ControlKind::GroupBox, 0, 0, {4, 4, 412, 84}, "Group"},
    {kShortLabel, cw::ControlKind::Label, 0, kGroup, {12, 24, 80, 20}, "Short"},
    {kShortList, cw::ControlKind::DropList, cw::kNoText, kGroup, {96, 22, 100, 24}},
    {kOtherLabel, cw::ControlKind::Label, 0, kGroup, {212, 24, 80, 20}, "Other"},
    {kOtherList, cw::ControlKind::DropList, cw::kNoText, kGroup, {296, 22, 100, 24}},
    {kSecondLabel, cw::ControlKind::Label, 0, kGroup, {12, 54, 80, 20}, "Second row"},
    {kOk, cw::ControlKind::Button, 0, 0, {12, 96, 80, 26}, "OK"},
    {kCellEditor, cw::ControlKind::Edit, cw::kNoText, 0, {0, 0, 60, 20}, "", true},
};
constexpr cw::DialogTemplate kSmallTemplate{900, "", 420, 130, kSmallControls};

TEST(FormFitRule, GrownControlsMoveTheirNeighboursAndShrinkBackWithShorterTexts) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kSmallTemplate);
    auto* label = form.item<QLabel>(kShortLabel);
    auto* list = form.item<QComboBox>(kShortList);
    QWidget* editor = form.item(kCellEditor);
    editor->setGeometry(300, 100, 60, 20);  // where the page put it: the fit leaves it there

    label->setText(QStringLiteral("A caption long enough to need three or four lines"));
    list->addItems({QStringLiteral("Short"), QStringLiteral("End of Transmission, a long entry")});
    cw::fitForm(form);
    EXPECT_TRUE(cw::captionShortfall(label).isNull());
    EXPECT_TRUE(cw::captionShortfall(list).isNull());
    EXPECT_GT(label->height(), 20);
    EXPECT_GT(list->width(), 100);
    // The next column moved right by what the list lacked, the next row and the button down
    // by what the label lacked; the group box grew around them; so did the form.
    EXPECT_GE(form.item(kOtherLabel)->x(), list->geometry().right());
    EXPECT_GE(form.item(kOtherList)->x(), form.item(kOtherLabel)->geometry().right());
    EXPECT_GE(form.item(kSecondLabel)->y(), label->geometry().bottom());
    EXPECT_TRUE(form.item(kGroup)->geometry().contains(form.item(kOtherList)->geometry()));
    EXPECT_TRUE(form.item(kGroup)->geometry().contains(form.item(kSecondLabel)->geometry()));
    EXPECT_GE(form.item(kOk)->y(), form.item(kGroup)->geometry().bottom());
    EXPECT_GT(host.minimumWidth(), 420);
    EXPECT_GT(host.minimumHeight(), 130);
    EXPECT_EQ(editor->geometry(), QRect(300, 100, 60, 20));

    // Texts that fit bring every control back to its template rectangle.
    label->setText(QStringLiteral("Short"));
    list->clear();
    list->addItem(QStringLiteral("Short"));
    cw::fitForm(form);
    for (const cw::Form::Entry& e : form.entries()) {
        if (!e.spec->hidden) {
            EXPECT_EQ(e.widget->geometry(), e.spec->geometry) << e.spec->id;
        }
    }
    EXPECT_EQ(host.minimumSize(), QSize(420, 130));
}

// A dialog made of a fixed size grows to show longer texts and stays of a fixed size: its
// smallest size never passes its largest, which a window manager may keep instead.
TEST(FormFitRule, AFixedSizeDialogStaysFixedAtItsFittedSize) {
    cw::test::shellQtApp();
    QDialog dialog;
    cw::Form form = cw::buildForm(&dialog, kSmallTemplate);
    dialog.setFixedSize(kSmallTemplate.width, kSmallTemplate.height);

    form.item<QLabel>(kShortLabel)
        ->setText(QStringLiteral("A caption long enough to need three or four lines"));
    cw::fitForm(form);
    EXPECT_GT(dialog.minimumHeight(), kSmallTemplate.height);
    EXPECT_EQ(dialog.maximumSize(), dialog.minimumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());

    form.item<QLabel>(kShortLabel)->setText(QStringLiteral("Short"));
    cw::fitForm(form);
    EXPECT_EQ(dialog.minimumSize(), QSize(kSmallTemplate.width, kSmallTemplate.height));
    EXPECT_EQ(dialog.maximumSize(), dialog.minimumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
}

// A dialog over a window, fitted for an area: where the area holds it with its frame it keeps
// its form on itself, as it was; else it takes what the area holds and scrolls its form
// across, down or both, every control at its place on the scrolled page. Given room again, the
// form is back on the dialog. A dialog without an owner (a program's main window) never scrolls.
struct AreaCase {
    const char* name;
    QSize area;
    bool owned;
    bool across;  // scrolls across
    bool down;    // scrolls down
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogInArea : public testing::TestWithParam<AreaCase> {};

// Each control of the form on `page` at its template place, shown unless the template hides it.
void expectFormOn(const cw::Form& form, const QWidget* page, const char* when) {
    for (const cw::Form::Entry& e : form.entries()) {
        EXPECT_EQ(e.widget->parentWidget(), page) << when << " " << e.spec->id;
        EXPECT_EQ(e.widget->isVisibleTo(page), !e.spec->hidden) << when << " " << e.spec->id;
        if (!e.spec->hidden) {
            EXPECT_EQ(e.widget->geometry(), e.spec->geometry) << when << " " << e.spec->id;
        }
    }
}

// Tab and Shift+Tab go round the form's shown controls that take the focus, in their order,
// and nothing else: each press lands on the next of them, scrolled into view.
void expectTabRound(QDialog& dialog, const cw::Form& form, QScrollArea* scroller,
                    const char* when) {
    std::vector<QWidget*> stops;
    for (const cw::Form::Entry& e : form.entries())
        if (!e.spec->hidden && (e.widget->focusPolicy() & Qt::TabFocus)) stops.push_back(e.widget);
    ASSERT_GE(stops.size(), 2u) << when;
    QApplication::setActiveWindow(&dialog);
    stops.front()->setFocus(Qt::TabFocusReason);
    pump();
    const std::size_t n = stops.size();
    for (const bool forward : {true, false}) {
        for (std::size_t k = 1; k <= n; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            pump();
            QWidget* expected = stops[forward ? k % n : (n - k) % n];
            ASSERT_EQ(QApplication::focusWidget(), expected)
                << when << (forward ? " Tab " : " Shift+Tab ") << k;
            if (scroller) {
                EXPECT_TRUE(scroller->viewport()->rect().contains(
                    QRect(expected->mapTo(scroller->viewport(), QPoint()), expected->size())))
                    << when << (forward ? " Tab " : " Shift+Tab ") << k;
            }
        }
    }
}

TEST_P(DialogInArea, ScrollsItsFormOnlyWhereTheAreaCannotHoldIt) {
    cw::test::shellQtApp();
    const AreaCase& c = GetParam();
    QWidget owner;
    QDialog dialog(c.owned ? &owner : nullptr);
    cw::Form form = cw::buildForm(&dialog, kSmallTemplate);
    dialog.setFixedSize(kSmallTemplate.width, kSmallTemplate.height);
    const QSize own(kSmallTemplate.width, kSmallTemplate.height);
    dialog.show();
    pump();

    const QRect area(QPoint(), c.area);
    cw::fitFormIn(form, area, cw::kAssumedFrame);
    pump();
    auto* scroller = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    if (!c.across && !c.down) {
        EXPECT_EQ(scroller, nullptr);
        EXPECT_EQ(dialog.size(), own);
        expectFormOn(form, &dialog, "kept");
        expectTabRound(dialog, form, nullptr, "kept");
        return;
    }
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(cw::FitsArea(dialog.size(), area, cw::kAssumedFrame));
    QWidget* page = scroller->widget();
    EXPECT_EQ(page->size(), own);
    expectFormOn(form, page, "scrolled");
    EXPECT_EQ(scroller->geometry(), dialog.rect());
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum() > 0, c.across);
    EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, c.down);
    EXPECT_EQ(scroller->viewport()->size() + QSize(scroller->horizontalScrollBar()->maximum(),
                                                   scroller->verticalScrollBar()->maximum()),
              own);
    expectTabRound(dialog, form, scroller, "scrolled");

    cw::fitFormIn(form, QRect(0, 0, 1920, 1080), cw::kAssumedFrame);
    pump();
    EXPECT_EQ(dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(dialog.size(), own);
    EXPECT_EQ(dialog.maximumSize(), own);
    expectFormOn(form, &dialog, "given room again");
}

// The small form takes 422 x 161 with the frame.
INSTANTIATE_TEST_SUITE_P(
    Areas, DialogInArea,
    testing::Values(AreaCase{"Roomy", {1920, 1080}, true, false, false},
                    AreaCase{"ExactlyItsSizeWithFrame", {422, 161}, true, false, false},
                    AreaCase{"TooLow", {600, 100}, true, false, true},
                    // The scroll bar down the side takes room the width lacks.
                    AreaCase{"OnePixelTooLow", {422, 160}, true, true, true},
                    AreaCase{"TooNarrow", {300, 400}, true, true, false},
                    AreaCase{"TooSmall", {300, 100}, true, true, true},
                    AreaCase{"TooSmallWithoutOwner", {300, 100}, false, false, false}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// A form taller than the test screen.
constexpr cw::ControlSpec kTallControls[] = {
    {40, cw::ControlKind::Label, 0, 0, {8, 8, 200, 20}, "Top"},
    {41, cw::ControlKind::Label, 0, 0, {8, 950, 80, 20}, "Bottom"},
    {42, cw::ControlKind::Button, 0, 0, {8, 980, 80, 26}, "OK"},
};
constexpr cw::DialogTemplate kTallTemplate{903, "", 400, 1020, kTallControls};

// Scrolls `w` into the scroll area's view; whether all of it is in view then.
bool scrolledIntoView(QScrollArea* scroller, QWidget* w) {
    scroller->ensureWidgetVisible(w, 0, 0);
    return scroller->viewport()->rect().contains(
        QRect(w->mapTo(scroller->viewport(), QPoint()), w->size()));
}

// On the screen it opens on, a dialog taller than the screen opens with its title bar on it and
// scrolls to its last controls; a caption that grows on the scrolled page is fitted there.
TEST(FormFitRule, ADialogTallerThanItsScreenOpensOnItAndScrollsToItsLastControls) {
    cw::test::shellQtApp();
    QWidget owner;
    QDialog dialog(&owner);
    cw::Form form = cw::buildForm(&dialog, kTallTemplate);
    dialog.setFixedSize(kTallTemplate.width, kTallTemplate.height);
    const QRect available = dialog.screen()->availableGeometry();
    ASSERT_GT(kTallTemplate.height + cw::kAssumedFrame.top() + cw::kAssumedFrame.bottom(),
              available.height());
    dialog.show();
    pump();
    auto* scroller = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(available.contains(dialog.geometry().marginsAdded(cw::kAssumedFrame)));
    QWidget* ok = form.item(42);
    EXPECT_TRUE(scrolledIntoView(scroller, ok));

    // The label wraps its longer caption over more lines: the page grows down.
    auto* bottom = form.item<QLabel>(41);
    bottom->setText(QStringLiteral("A caption far longer than its label is wide"));
    pump();
    EXPECT_TRUE(cw::captionShortfall(bottom).isNull());
    EXPECT_GT(scroller->widget()->height(), kTallTemplate.height);
    EXPECT_GE(ok->y(), bottom->geometry().bottom());
    EXPECT_TRUE(scrolledIntoView(scroller, ok));
}

// A list's widest entry is kept between fits: every change of its entries or of its font must
// be measured again, in both directions.
TEST(FormFitRule, AListIsMeasuredAgainWhenItsEntriesOrItsFontChange) {
    cw::test::shellQtApp();
    const QString longEntry = QStringLiteral("An entry far longer than the list is wide");
    struct Change {
        const char* name;
        std::function<void(QComboBox*)> change;
        bool grows;
    };
    const Change changes[] = {
        {"added", [&](QComboBox* c) { c->addItem(longEntry); }, true},
        {"renamed", [&](QComboBox* c) { c->setItemText(0, longEntry); }, true},
        {"inserted", [&](QComboBox* c) { c->insertItem(0, longEntry); }, true},
        {"larger font",
         [](QComboBox* c) {
             QFont f = c->font();
             f.setPixelSize(40);
             c->setFont(f);
         },
         true},
        {"longest removed", [](QComboBox* c) { c->removeItem(1); }, false},
        {"cleared", [](QComboBox* c) { c->clear(); }, false},
    };
    QStringList entries{QStringLiteral("Short"), QStringLiteral("A longer entry of the list")};
    while (entries.size() < cw::kTextListLength) entries << QStringLiteral("S");
    // Entry by entry, or in one step from texts another list (measured first) shares.
    for (const bool shared : {false, true}) {
        for (const Change& ch : changes) {
            QWidget host;
            cw::Form form = cw::buildForm(&host, kSmallTemplate);
            auto* list = form.item<QComboBox>(kShortList);
            QComboBox sibling;
            if (shared) {
                cw::setComboTexts(&sibling, entries);
                cw::setComboTexts(list, entries);
                (void)cw::captionShortfall(&sibling);  // measured first: its widest entry is kept
            } else {
                list->addItems(entries);
            }
            cw::fitForm(form);
            const int before = list->width();
            ch.change(list);
            cw::fitForm(form);
            EXPECT_TRUE(cw::captionShortfall(list).isNull()) << ch.name << " shared " << shared;
            if (ch.grows)
                EXPECT_GT(list->width(), before) << ch.name << " shared " << shared;
            else
                EXPECT_LT(list->width(), before) << ch.name << " shared " << shared;
        }
    }
}

TEST(FormFitRule, AControlItsPagePlacedStaysWhereThePagePutIt) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kSmallTemplate);
    QWidget* button = form.item(kOk);
    button->setGeometry(300, 100, 100, 26);  // the page follows the window's edge with it
    form.item<QComboBox>(kShortList)->addItem(QStringLiteral("An entry far longer than the list"));
    cw::fitForm(form);
    EXPECT_GT(form.item(kShortList)->width(), 100);
    EXPECT_EQ(button->geometry(), QRect(300, 100, 100, 26));
}

TEST(FormFitRule, TheStretchControlTakesTheRoomOfALargerHost) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kSmallTemplate);
    cw::setStretchControl(form.item(kGroup));
    host.resize(520, 180);
    cw::fitForm(form);
    EXPECT_EQ(form.item(kGroup)->size(), QSize(512, 134));
    EXPECT_EQ(form.item(kOk)->y(), 96 + 50);  // below the grown control: moved down with it
    EXPECT_EQ(form.item(kShortLabel)->geometry(), kSmallControls[1].geometry);
}

// A list with its button under it in one frame, and a taller panel beside the frame whose
// last row lies below the list's edge and below the frame.
constexpr cw::ControlSpec kListAndPanel[] = {
    {20, cw::ControlKind::GroupBox, 0, 0, {4, 4, 120, 132}, "List"},
    {21, cw::ControlKind::ListBox, cw::kNoText, 20, {12, 24, 104, 72}},
    {22, cw::ControlKind::Button, 0, 20, {12, 104, 80, 26}, "Add"},
    {23, cw::ControlKind::GroupBox, 0, 0, {132, 4, 200, 172}, "Panel"},
    {24, cw::ControlKind::Label, 0, 23, {140, 24, 80, 20}, "First row"},
    {25, cw::ControlKind::Label, 0, 23, {140, 144, 80, 20}, "Last row"},
};
constexpr cw::DialogTemplate kListAndPanelTemplate{901, "", 340, 180, kListAndPanel};

TEST(FormFitRule, APanelBesideTheStretchControlKeepsItsRowsTogether) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kListAndPanelTemplate);
    cw::setStretchControl(form.item(21));
    host.resize(440, 280);
    cw::fitForm(form);
    EXPECT_EQ(form.item(21)->geometry(), QRect(12, 24, 204, 172));
    EXPECT_EQ(form.item(22)->geometry(), QRect(12, 204, 80, 26));  // follows the list's edge
    EXPECT_EQ(form.item(20)->geometry(), QRect(4, 4, 220, 232));
    // The panel moves right with the wider list, all its rows with it, and grows down along
    // the list; its rows stay where they were in it.
    EXPECT_EQ(form.item(23)->geometry(), QRect(232, 4, 200, 272));
    EXPECT_EQ(form.item(24)->geometry(), QRect(240, 24, 80, 20));
    EXPECT_EQ(form.item(25)->geometry(), QRect(240, 144, 80, 20));
}

// A list grid above a button, the grid's columns wider than its template rectangle; the
// header of the second column longer than the width the page gives it.
constexpr cw::ControlSpec kWideList[] = {
    {30, cw::ControlKind::Custom, cw::kNoText, 0, {8, 8, 150, 100}},
    {31, cw::ControlKind::Button, 0, 0, {8, 116, 80, 26}, "Add"},
};
constexpr cw::DialogTemplate kWideListTemplate{902, "", 166, 150, kWideList};

TEST(FormFitRule, GridColumnsWidenToTheirTextsAndAStretchGridAsksForRoomWithoutNeedingIt) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kWideListTemplate,
                                  [](const cw::ControlSpec& c, QWidget* h) -> QWidget* {
                                      return c.id == 30 ? new cw::CGridCtrl(h) : nullptr;
                                  });
    auto* grid = form.item<cw::CGridCtrl>(30);
    grid->setCellSource([](int row, int col, cw::GridCell& cell) {
        cell.text = row == 0 ? (col == 0 ? "No." : "A header far wider than its column") : "1";
    });
    grid->setRowCount(3);
    grid->setColumnCount(2);
    grid->setFixedRowCount(1);
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 40);
    cw::setStretchControl(grid);
    EXPECT_GT(cw::captionShortfall(grid).width(), 0);

    cw::fitForm(form);
    EXPECT_EQ(grid->columnWidth(1), 40);  // the page's width stays the page's
    EXPECT_GT(grid->shownColumnWidth(1), 40);
    EXPECT_EQ(grid->columnTextShortfall(), 0);
    // A setting of the page's widths keeps the room the texts need.
    grid->setColumnWidth(1, 40);
    EXPECT_EQ(grid->columnTextShortfall(), 0);
    // The grid scrolls what a small host leaves out: the form needs no more than its
    // template, and would like the room to show every column.
    EXPECT_EQ(host.minimumSize(), QSize(166, 150));
    const QSize preferred = cw::preferredFormSize(&host);
    EXPECT_EQ(preferred.width(), 166 + grid->widthForColumns() - 150);
    EXPECT_EQ(preferred.height(), 150);
    host.resize(preferred);
    cw::fitForm(form);
    EXPECT_TRUE(cw::captionShortfall(grid).isNull());
    EXPECT_EQ(form.item(31)->geometry(), QRect(8, 116, 80, 26));
}

// A list whose texts grow while its page is hidden (a read from the radio) shows them whole
// when the page is shown again.
TEST(FormFitRule, AGridShownAgainWidensToTextsThatGrewWhileItWasHidden) {
    cw::test::shellQtApp();
    QWidget host;
    cw::Form form = cw::buildForm(&host, kWideListTemplate,
                                  [](const cw::ControlSpec& c, QWidget* h) -> QWidget* {
                                      return c.id == 30 ? new cw::CGridCtrl(h) : nullptr;
                                  });
    auto* grid = form.item<cw::CGridCtrl>(30);
    std::string name = "1";
    grid->setCellSource([&](int row, int col, cw::GridCell& cell) {
        cell.text = row == 0 ? (col == 0 ? "No." : "Name") : (col == 0 ? "1" : name);
    });
    grid->setRowCount(3);
    grid->setColumnCount(2);
    grid->setFixedRowCount(1);
    grid->setColumnWidth(0, 40);
    grid->setColumnWidth(1, 60);
    cw::installFormFit(form);
    host.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->columnTextShortfall(), 0);

    host.hide();
    name = "A name far wider than its column";
    grid->redrawAll();
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->columnTextShortfall(), 0);
}

// The page windows in the main window.
class Workspace : public testing::Test {
  protected:
    void SetUp() override {
        program_.emplace("lang_en");
        ASSERT_TRUE(program_->ok());
    }
    void TearDown() override { program_.reset(); }
    QRect area() const { return theApp.mainFrame()->mdiClient()->viewport()->rect(); }
    QMdiSubWindow* frame(cw::PageId page) const { return theApp.pageFrame(page); }

    std::optional<cw::test::StartedProgram> program_;
};

TEST_F(Workspace, PagesOpenAndTileInsideTheVisibleArea) {
    const cw::PageId pages[] = {cw::PageId::ChannelList, cw::PageId::ChannelEditor,
                                cw::PageId::Zones, cw::PageId::ScanLists, cw::PageId::RoamChannels};
    for (cw::PageId page : pages) {
        theApp.mainFrame()->OnOpenPage(page);
        pump();
        EXPECT_TRUE(area().contains(frame(page)->geometry())) << "opened " << cw::pageIndex(page);
    }
    theApp.mainFrame()->commandAction(cw::cmd::kWindowTileHorz)->trigger();
    pump();
    for (cw::PageId page : pages)
        EXPECT_TRUE(area().contains(frame(page)->geometry())) << "tiled " << cw::pageIndex(page);
}

TEST_F(Workspace, AListGrowsWithItsWindow) {
    theApp.mainFrame()->OnOpenPage(cw::PageId::ChannelList);
    pump();
    cw::CPageView* list = theApp.pageFrame(cw::PageId::ChannelList)->view();
    QWidget* grid = nullptr;
    QRect gridTemplate;
    for (const cw::Form::Entry& e : list->form().entries())
        if (e.spec->kind == cw::ControlKind::Custom && !e.spec->hidden &&
            e.spec->geometry.width() > gridTemplate.width()) {
            grid = e.widget;
            gridTemplate = e.spec->geometry;
        }
    ASSERT_NE(grid, nullptr);
    // A main window of its full size, larger than the test screen it would otherwise fill.
    theApp.mainFrame()->setWindowState(Qt::WindowNoState);
    theApp.mainFrame()->resize(1400, 850);
    pump();
    frame(cw::PageId::ChannelList)->showMaximized();
    pump();
    EXPECT_GT(grid->width(), gridTemplate.width());
    EXPECT_GT(grid->height(), gridTemplate.height());
}

}  // namespace
