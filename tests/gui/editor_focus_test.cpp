// Where the focus may go while a grid editor is open, in the running program: a window
// deactivated and active again (the window manager moving or resizing the main window, another
// program's window in front), and every change of the page's own window (restored from
// maximised, cascaded, tiled, maximised, its border or title bar dragged) leave the editor open
// over its cell with the focus in it. A dialog of the program taking the focus (at once, or
// after a deactivation), the cell leaving the view (the window active or not) and a language
// switch end it as a click elsewhere does: the focus is then on the grid, never on a button or
// a box of the page. Either way Space, Down and a letter then change nothing but the edit, on
// the record the editor was opened on.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/channels/zone_view.h"
#include "pages/contacts/lcontact_view.h"
#include "platform/page_memory.h"
#include "platform/profile.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/page_view.h"
#include "support/shell_gui_env.h"
#include "support/title_bar_part.h"
#include "widgets/file_dialogs.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;
using cw::PageId;
using cw::theApp;

enum class Edit { TypedName, PickNotLeft, Highlight };

enum class Cause {
    Deactivated,              // no window of the program has the focus, then the window is active
    DialogTakesFocus,         // a dialog of the program takes the focus from the editor
    DialogAfterDeactivation,  // the window deactivated first, then a dialog takes the focus
    Restored,                 // the maximised page restored
    Cascaded,                 // the maximised page, Window > Cascade
    Tiled,                    // the maximised page, Window > Tile
    Maximised,                // the page's maximise button clicked
    BorderDragged,            // the page's right border pressed and dragged
    TitleBarDragged,          // the page's title bar pressed and dragged
    CellLeavesView,           // the program shows the list's end: the cell leaves the view
    CellLeavesViewInactive,   // the same while the window is inactive
    LanguageSwitch,           // the tool bar's language button
};

struct FocusCase {
    const char* name;
    Cause cause;
    bool ends;  // the editor ends (else it stays open)
};

void PrintTo(Edit e, std::ostream* os) {
    *os << (e == Edit::TypedName     ? "TypedName"
            : e == Edit::PickNotLeft ? "PickNotLeft"
                                     : "ZoneHighlight");
}
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs what the message loop would: posted calls, timers due, deferred deletes.
void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A drag with the left button from `from` by `by`, in `w`'s coordinates.
void drag(QWidget* w, QPoint from, QPoint by) {
    QTest::mouseMove(w, from);  // the frame chooses the move or resize under the pointer
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, from + by / 2);
    QTest::mouseMove(w, from + by);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
}

// The running program with one list page open, and the editor on its first row.
class EditorPage : public testing::Test {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
    void TearDown() override { theApp.ExitInstance(); }

    // The program on a file with 30 local contacts "Contact n" (group calls) and 60 channels
    // "Ch n", English first; the page of the edit open and active.
    void startOn(Edit edit) {
        cw::CDMRDoc doc;
        cw::preferHugePages(doc.image().bytes());
        doc.OnNewDocument();
        for (int k = 0; k < 30; ++k) {
            doc.SetLocalContactName(k, "Contact " + std::to_string(k + 1));
            doc.SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
            doc.SetLocalContactCallType(k, 1);
        }
        cw::setU32le(doc.at(cw::kLocalContactCountAt), 30);
        doc.setChannelCount(60);
        for (int i = 0; i < 60; ++i) {
            doc.InitChannel(i);
            doc.SetChannelName(i, "Ch " + std::to_string(i + 1));
        }
        const fs::path dat = folder_.path() / "focus.dat";
        const auto* bytes = reinterpret_cast<const char*>(doc.image().data());
        cw::test::writeFile(dat,
                            std::string(bytes, (cw::kLocalContactFirstBlock + 1) * cw::kBlockSize));
        cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
        ASSERT_TRUE(theApp.InitInstance({QString::fromStdString(dat.string())}));
        QTest::qWait(15);  // the 10 ms timer hides the new start page
        pump();
        QApplication::setActiveWindow(theApp.mainFrame());
        page = edit == Edit::Highlight ? PageId::Zones : PageId::LocalContacts;
        theApp.mainFrame()->OnOpenPage(page);
        pump();
        cw::CPageView* view = frame()->view();
        const int id = edit == Edit::Highlight ? int(cw::CZoneView::kAvailGrid)
                                               : int(cw::CLContactView::kGrid);
        grid = view->form().item<cw::CGridCtrl>(id);
        ASSERT_GT(grid->verticalBar()->maximum(), 3) << "the list is longer than the view";
    }

    cw::CChildFrame* frame() const { return theApp.pageFrame(page); }
    QAction* command(int id) const { return theApp.mainFrame()->commandAction(id); }

    void clickCell(int row, int col) const {
        auto* table = qobject_cast<QAbstractItemView*>(grid->tableView());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->viewport()->mapFrom(grid, grid->cellRect(row, col).center()));
    }

    // A dialog of the program with a button in it takes the focus, and goes.
    void dialogTakesFocus() {
        QDialog box(theApp.mainFrame());
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        QApplication::setActiveWindow(&box);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), ok);
        box.hide();
        QApplication::setActiveWindow(theApp.mainFrame());
        pump();
    }

    void cause(Cause c) {
        cw::CMainFrame* main = theApp.mainFrame();
        switch (c) {
            case Cause::Deactivated:
                QApplication::setActiveWindow(nullptr);
                pump();
                ASSERT_EQ(QApplication::focusWidget(), nullptr);
                QApplication::setActiveWindow(main);
                break;
            case Cause::DialogTakesFocus:
                dialogTakesFocus();
                break;
            case Cause::DialogAfterDeactivation:
                QApplication::setActiveWindow(nullptr);
                pump();
                dialogTakesFocus();
                break;
            case Cause::Restored:
                frame()->showNormal();  // what its restore button in the menu bar does
                break;
            case Cause::Cascaded:
                command(cw::cmd::kWindowCascade)->trigger();
                break;
            case Cause::Tiled:
                command(cw::cmd::kWindowTileHorz)->trigger();
                break;
            case Cause::Maximised: {
                // The frame presses the button the pointer came onto.
                const QPoint button = cw::test::titleBarPart(frame(), QStyle::SC_TitleBarMaxButton);
                QTest::mouseMove(frame(), button - QPoint(0, 2));
                QTest::mouseMove(frame(), button);
                QTest::mouseClick(frame(), Qt::LeftButton, {}, button);
                ASSERT_TRUE(frame()->isMaximized());
                break;
            }
            case Cause::BorderDragged: {
                const QPoint border(frame()->width() - 2, frame()->height() / 2);
                const QSize was = frame()->size();
                drag(frame(), border, QPoint(40, 0));
                ASSERT_NE(frame()->size(), was) << "the drag resizes the page";
                break;
            }
            case Cause::TitleBarDragged: {
                const QPoint was = frame()->pos();
                drag(frame(), cw::test::titleBarPart(frame(), QStyle::SC_TitleBarLabel),
                     QPoint(30, 20));
                ASSERT_NE(frame()->pos(), was) << "the drag moves the page";
                break;
            }
            case Cause::CellLeavesView:
                grid->ensureVisible(grid->rowCount() - 1, grid->fixedColumnCount());
                break;
            case Cause::CellLeavesViewInactive:
                QApplication::setActiveWindow(nullptr);
                pump();
                grid->ensureVisible(grid->rowCount() - 1, grid->fixedColumnCount());
                pump();
                QApplication::setActiveWindow(main);
                break;
            case Cause::LanguageSwitch:
                QTest::mouseClick(main->toolBar()->widgetForAction(command(cw::cmd::kNextLanguage)),
                                  Qt::LeftButton);
                break;
        }
        pump();
    }

    static int editColumn(Edit edit) {
        return edit == Edit::TypedName ? 1 : edit == Edit::PickNotLeft ? 2 : 0;
    }

    // Opens the editor on the grid's top row and makes the edit; `expected` (the image as it
    // was) then holds what leaving the editor stores. Returns the editor.
    QWidget* openAndEdit(Edit edit, cw::CDMRDoc& expected) {
        std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
        const int row = grid->topRow();
        clickCell(row, editColumn(edit));
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == grid->tableView()) return nullptr;
        switch (edit) {
            case Edit::TypedName:
                QTest::keyClick(editor, 'Z');  // over the whole name, which the editor selected
                expected.SetLocalContactName(row - 1, "Z");
                break;
            case Edit::PickNotLeft:
                // The box opens on no entry and offers "Private Call" alone: Down picks it.
                QTest::keyClick(editor, Qt::Key_Down);
                expected.SetLocalContactCallType(row - 1, 0);
                break;
            case Edit::Highlight:
                break;
        }
        return editor;
    }

    static void expectImage(const cw::CDMRDoc& expected) {
        const std::uint8_t* image = cw::GetDoc()->image().data();
        const std::uint8_t* differs =
            std::mismatch(image, image + cw::IMAGE_SIZE, expected.image().data()).first;
        EXPECT_EQ(differs, image + cw::IMAGE_SIZE)
            << "first difference at 0x" << std::hex << (differs - image);
    }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
    cw::FileDialogAnswerer files_;
    PageId page = PageId::LocalContacts;
    cw::CGridCtrl* grid = nullptr;
};

class EditorFocus : public EditorPage,
                    public testing::WithParamInterface<std::tuple<Edit, FocusCase>> {};

TEST_P(EditorFocus, StaysOverItsCellOrEndsWithTheFocusOnTheGrid) {
    const auto& [edit, c] = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOn(edit));
    // The page's own window changes start from where they apply.
    if (c.cause == Cause::Restored || c.cause == Cause::Cascaded || c.cause == Cause::Tiled) {
        frame()->showMaximized();
        pump();
    }

    // The image as it must end: the edit alone, on the record it was opened on.
    static cw::CDMRDoc expected;
    const int row = grid->topRow();  // stays in view when the page's window changes
    const int col = editColumn(edit);
    const int contact = row - 1;
    const std::string opened = grid->cell(row, 0).text;
    QWidget* editor = openAndEdit(edit, expected);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(grid->editCell(), (cw::GridCellId{row, col}));

    ASSERT_NO_FATAL_FAILURE(cause(c.cause));
    if (c.ends) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), cw::GridCellId{});
        EXPECT_EQ(QApplication::focusWidget(), grid->tableView());
    } else {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), (cw::GridCellId{row, col}));
        EXPECT_EQ(editor->geometry(), grid->cellRectFor(editor, row, col));
        EXPECT_EQ(QApplication::focusWidget(), editor);
    }

    // The keys go where the focus is, as the keyboard's do.
    for (int key : {int(Qt::Key_Space), int(Qt::Key_Down), int(Qt::Key_Q)}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key));
        pump();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // Space opened the drop-down's list; Escape closes it on the pick made before.
        QTest::keyClick(popup, Qt::Key_Escape);
        pump();
    }
    if (edit == Edit::TypedName)
        expected.SetLocalContactName(contact, c.ends ? "Z" : "Z q");  // Down moves nothing

    grid->tableView()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    pump();
    EXPECT_FALSE(editor->isVisible());
    expectImage(expected);
    if (edit == Edit::Highlight && c.cause != Cause::LanguageSwitch) {
        // The channel "->" takes in is the one the highlight was opened on (the language
        // switch sets the page up again, which clears the highlight's choice).
        auto* moveIn = frame()->view()->form().item<QPushButton>(cw::CZoneView::kMoveIn);
        QTest::mouseClick(moveIn, Qt::LeftButton);
        cw::CDMRDoc* doc = cw::GetDoc();
        ASSERT_EQ(doc->GetZoneMemberCount(0), 2);
        EXPECT_EQ(doc->GetChannelName(doc->GetZoneMember(0, 1) - 1), opened);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

// Closing the page hides its frame with the editor open, as its state changes do, but the frame
// never comes back: the editor leaves as a click elsewhere does, and its edit is stored.
class EditorOnAClosedPage : public EditorPage, public testing::WithParamInterface<Edit> {};

TEST_P(EditorOnAClosedPage, IsStored) {
    ASSERT_NO_FATAL_FAILURE(startOn(GetParam()));
    static cw::CDMRDoc expected;
    QWidget* editor = openAndEdit(GetParam(), expected);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F4, Qt::ControlModifier);
    pump();
    EXPECT_EQ(theApp.pageFrame(page), nullptr);
    expectImage(expected);
}

// The highlight stores nothing, so only the edits that store have rows here.
INSTANTIATE_TEST_SUITE_P(Table, EditorOnAClosedPage,
                         testing::Values(Edit::TypedName, Edit::PickNotLeft),
                         [](const testing::TestParamInfo<Edit>& i) {
                             return testing::PrintToString(i.param);
                         });

const FocusCase kFocusCases[] = {
    {"Deactivated", Cause::Deactivated, false},
    {"DialogTakesFocus", Cause::DialogTakesFocus, true},
    {"DialogAfterDeactivation", Cause::DialogAfterDeactivation, true},
    {"Restored", Cause::Restored, false},
    {"Cascaded", Cause::Cascaded, false},
    {"Tiled", Cause::Tiled, false},
    {"Maximised", Cause::Maximised, false},
    {"BorderDragged", Cause::BorderDragged, false},
    {"TitleBarDragged", Cause::TitleBarDragged, false},
    {"CellLeavesView", Cause::CellLeavesView, true},
    {"CellLeavesViewInactive", Cause::CellLeavesViewInactive, true},
    {"LanguageSwitch", Cause::LanguageSwitch, true},
};

INSTANTIATE_TEST_SUITE_P(Table, EditorFocus,
                         testing::Combine(testing::Values(Edit::TypedName, Edit::PickNotLeft,
                                                          Edit::Highlight),
                                          testing::ValuesIn(kFocusCases)),
                         [](const testing::TestParamInfo<std::tuple<Edit, FocusCase>>& i) {
                             return testing::PrintToString(std::get<0>(i.param)) + "_" +
                                    std::get<1>(i.param).name;
                         });

}  // namespace
