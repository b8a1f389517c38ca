// Where the focus may go while a grid editor is open, in the running program: a window
// deactivated and active again (the window manager moving or resizing the main window, another
// program's window in front), every change of the page's own window (restored from maximised,
// cascaded, tiled, maximised, its border or title bar dragged) and a visit to the menu bar (a
// menu opened by a click or by its Alt key and closed by Escape, Window > Tile chosen by the
// keys) leave the editor open over its cell with the focus in it. A dialog of the program taking
// the focus (at once, after a deactivation, or the question of File > Save chosen by the keys),
// the cell leaving the view (the window active or not, or the page made smaller by Window >
// Cascade) and a language switch end it as a click elsewhere does: the focus is then on the
// grid, never on a button, a box of the page or the menu bar. Either way Space, Down and a
// letter then change nothing but the edit, on the record the editor was opened on.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/channels/dch_view.h"
#include "pages/channels/zone_view.h"
#include "pages/contacts/lcontact_view.h"
#include "pages/contacts/quick_text_view.h"
#include "rules/channels/channel_editor_rules.h"
#include "rules/channels/channel_list_rules.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/network_rules.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"
#include "shell/tree_bar.h"
#include "support/grid_edit_steps.h"
#include "support/patience.h"
#include "support/title_bar_part.h"
#include "widgets/edit_ip.h"
#include "widgets/file_dialogs.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace {

using cw::PageId;
using cw::theApp;
using cw::test::GridEdit;
using cw::test::press;
using cw::test::pump;

enum class Cause {
    Enter,                    // Enter in the editor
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
    CascadedCellLeavesView,   // the maximised page cascaded, smaller: the cell leaves the view
    LanguageSwitch,           // the tool bar's language button
    MenuClickedEscape,        // the File menu opened by a click, Escape, Escape
    MenuAltKeyEscape,         // the File menu opened by Alt+F, Escape, Escape
    TileByKeys,               // the maximised page, Alt+W, T
    SaveByKeys,               // Alt+F, S: the question whether to overwrite the file, Ok
};

struct FocusCase {
    const char* name;
    Cause cause;
    bool ends;  // the editor ends (else it stays open)
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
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
    void startOn(GridEdit edit) {
        if (edit == GridEdit::ZoneHighlight)
            ASSERT_NO_FATAL_FAILURE(startOn(PageId::Zones, cw::CZoneView::kAvailGrid));
        else
            ASSERT_NO_FATAL_FAILURE(startOn(PageId::LocalContacts, cw::CLContactView::kGrid));
        ASSERT_GT(grid->verticalBar()->maximum(), 3) << "the list is longer than the view";
    }
    void startOn(PageId shown, int gridId) {
        const auto file = cw::test::makeDatFile(
            folder_, "focus.dat",
            [](cw::CDMRDoc& doc) {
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
            },
            cw::kLocalContactFirstBlock + 1);
        dat_ = file;
        ASSERT_NO_FATAL_FAILURE(cw::test::startProgramOn(
            folder_, opensFirst_ + QStringList{QString::fromStdString(file.string())}));
        page = shown;
        theApp.mainFrame()->OnOpenPage(page);
        pump();
        grid = gridId ? frame()->view()->form().item<cw::CGridCtrl>(gridId) : nullptr;
    }

    cw::CChildFrame* frame() const { return theApp.pageFrame(page); }
    QAction* command(int id) const { return theApp.mainFrame()->commandAction(id); }

    void clickCell(int row, int col) const { cw::test::clickCell(grid, row, col); }

    // A dialog of the program with a button in it takes the focus, and goes: the window that
    // was active (the main window when none was) is active again.
    void dialogTakesFocus() {
        QPointer<QWidget> was = QApplication::activeWindow();
        QDialog box(theApp.mainFrame());
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        QApplication::setActiveWindow(&box);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), ok);
        box.hide();
        QApplication::setActiveWindow(was ? was.data() : theApp.mainFrame());
        pump();
    }

    void cause(Cause c) {
        cw::CMainFrame* main = theApp.mainFrame();
        switch (c) {
            case Cause::Enter:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
                break;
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
            case Cause::CascadedCellLeavesView:
                command(cw::cmd::kWindowCascade)->trigger();
                ASSERT_LT(grid->topRow() + grid->visibleRowCount(), row_ + 1)
                    << "the cascaded page shows fewer rows";
                break;
            case Cause::LanguageSwitch:
                QTest::mouseClick(main->toolBar()->widgetForAction(command(cw::cmd::kNextLanguage)),
                                  Qt::LeftButton);
                break;
            case Cause::MenuClickedEscape:
                ASSERT_NO_FATAL_FAILURE(cw::test::visitTheMenuBar(cw::test::MenuVisit::Click));
                break;
            case Cause::MenuAltKeyEscape:
                ASSERT_NO_FATAL_FAILURE(cw::test::visitTheMenuBar(cw::test::MenuVisit::AltKey));
                break;
            case Cause::TileByKeys:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_W, Qt::AltModifier));
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_T));
                ASSERT_FALSE(frame()->isMaximized()) << "the page is tiled";
                break;
            case Cause::SaveByKeys: {
                // The question takes the focus, as a box shown on the screen does.
                boxes_.onShow = [this](const cw::RecordedMessageBox&) { dialogTakesFocus(); };
                boxes_.queueAnswer(cw::MsgResult::Ok);
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F, Qt::AltModifier));
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_S));
                boxes_.onShow = nullptr;
                ASSERT_EQ(boxes_.shown().size(), 1u);
                EXPECT_EQ(
                    boxes_.shown()[0].text.rfind(cw::g_Setting.GetLangString("IDS_WARN_SAVE"), 0),
                    0u);
                boxes_.clear();
                break;
            }
        }
        pump();
    }

    // Opens the editor on grid row `row` and makes the edit; `expected` (the image as it was)
    // then holds what leaving the editor stores. Returns the editor.
    QWidget* openAndEdit(GridEdit edit, int row, cw::CDMRDoc& expected) {
        std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
        clickCell(row, cw::test::gridEditColumn(edit));
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == grid->tableView()) return nullptr;
        cw::test::typeGridEdit(edit, editor, expected.at(cw::localContactAddress(row - 1)));
        return editor;
    }

    static void expectImage(const cw::CDMRDoc& expected) {
        cw::test::expectWholeImage(cw::GetDoc()->image().data(), expected.image().data());
    }

    // The document's file is `expected` but for the save's date, which goes into `expected`.
    void expectSavedFile(cw::CDMRDoc& expected) const {
        const std::string saved = cw::test::readFile(dat_);
        ASSERT_EQ(saved.size(), cw::IMAGE_SIZE);
        std::copy_n(saved.data() + cw::kProgramDateAt, cw::kProgramDateSize,
                    expected.at(cw::kProgramDateAt));
        cw::test::expectWholeImage(reinterpret_cast<const std::uint8_t*>(saved.data()),
                                   expected.image().data());
    }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
    cw::FileDialogAnswerer files_;
    std::filesystem::path dat_;
    QStringList opensFirst_;  // files the program opens before the page's own
    PageId page = PageId::LocalContacts;
    cw::CGridCtrl* grid = nullptr;
    int row_ = 0;  // the grid row the editor is opened on
};

class EditorFocus : public EditorPage,
                    public testing::WithParamInterface<std::tuple<GridEdit, FocusCase>> {};

TEST_P(EditorFocus, StaysOverItsCellOrEndsWithTheFocusOnTheGrid) {
    const auto& [edit, c] = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOn(edit));
    // The page's own window changes start from where they apply.
    if (c.cause == Cause::Restored || c.cause == Cause::Cascaded || c.cause == Cause::Tiled ||
        c.cause == Cause::CascadedCellLeavesView || c.cause == Cause::TileByKeys) {
        frame()->showMaximized();
        pump();
    }

    // The image as it must end: the edit alone, on the record it was opened on. The top row
    // stays in view when the page's window changes; the last one seen in the maximised page
    // does not when it is cascaded.
    static cw::CDMRDoc expected;
    row_ = c.cause == Cause::CascadedCellLeavesView ? grid->topRow() + grid->visibleRowCount() - 2
                                                    : grid->topRow();
    const int col = cw::test::gridEditColumn(edit);
    const int contact = row_ - 1;
    const std::string opened = grid->cell(row_, 0).text;
    QWidget* editor = openAndEdit(edit, row_, expected);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(grid->editCell(), (cw::GridCellId{row_, col}));

    ASSERT_NO_FATAL_FAILURE(cause(c.cause));
    if (c.ends) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), cw::GridCellId{});
        EXPECT_EQ(QApplication::focusWidget(), grid->tableView());
    } else {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(grid->editCell(), (cw::GridCellId{row_, col}));
        EXPECT_EQ(editor->geometry(), grid->cellRectFor(editor, row_, col));
        EXPECT_EQ(QApplication::focusWidget(), editor);
    }
    if (c.cause == Cause::SaveByKeys) {
        // The file holds the edit, stored before the question.
        expectSavedFile(expected);
    }

    // The keys go where the focus is, as the keyboard's do.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Q})
        ASSERT_NO_FATAL_FAILURE(press(key));
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // Space opened the drop-down's list; Escape closes it on the pick made before.
        QTest::keyClick(popup, Qt::Key_Escape);
        pump();
    }
    if (edit == GridEdit::TypedName)
        expected.SetLocalContactName(contact, c.ends ? "Z" : "Z q");  // Down moves nothing

    grid->tableView()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    pump();
    EXPECT_FALSE(editor->isVisible());
    expectImage(expected);
    if (edit == GridEdit::ZoneHighlight && c.cause != Cause::LanguageSwitch) {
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

// The channel list's name editor has no grid for its owner: Enter leaves the focus on the
// page, and so does the program wherever it ends the editor; after a language switch the focus
// is nowhere. It is never on a button, a box of the page or the menu bar, so the keys after it
// change nothing but the name typed.
class OwnerlessEditorFocus : public EditorPage, public testing::WithParamInterface<FocusCase> {};

TEST_P(OwnerlessEditorFocus, StaysOpenOrLeavesTheFocusOnThePage) {
    const FocusCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOn(PageId::ChannelList, cw::IDC_DCH_GRID));
    static cw::CDMRDoc expected;
    std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
    row_ = grid->topRow();
    const int channel = row_ - 1;
    clickCell(row_, 1);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid->tableView());
    QTest::keyClick(editor, 'Z');  // over the whole name, which the editor selected
    expected.SetChannelName(channel, c.ends ? "Z" : "Z q");

    ASSERT_NO_FATAL_FAILURE(cause(c.cause));
    if (c.ends) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(),
                  c.cause == Cause::LanguageSwitch ? nullptr : frame()->view());
    } else {
        EXPECT_EQ(QApplication::focusWidget(), editor);
    }
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Q}) {
        if (QApplication::focusWidget()) {
            ASSERT_NO_FATAL_FAILURE(press(key));
        }
    }
    grid->tableView()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    pump();
    if (c.cause == Cause::SaveByKeys)
        std::copy_n(cw::GetDoc()->image().data() + cw::kProgramDateAt, cw::kProgramDateSize,
                    expected.at(cw::kProgramDateAt));
    expectImage(expected);
}

const FocusCase kOwnerlessCases[] = {
    {"Enter", Cause::Enter, true},
    {"DialogTakesFocus", Cause::DialogTakesFocus, true},
    {"LanguageSwitch", Cause::LanguageSwitch, true},
    {"MenuAltKeyEscape", Cause::MenuAltKeyEscape, false},
    {"SaveByKeys", Cause::SaveByKeys, true},
};

INSTANTIATE_TEST_SUITE_P(Table, OwnerlessEditorFocus, testing::ValuesIn(kOwnerlessCases),
                         [](const testing::TestParamInfo<FocusCase>& i) {
                             return std::string(i.param.name);
                         });

// Wherever the keys are when a page goes (in the control, with the menu bar after Alt or after a
// menu closed by Escape, in another program's window; a press on the page's frame hands them
// straight back to the page), the edit in progress on it is stored first, as a click elsewhere
// stores it: on the record it was opened on, once, and nothing else. The document then counts
// as changed; a document replaced or the program ended asks first, and its Yes saves the edit;
// a read from the radio begins with it stored, not over the data read. Once the menu bar lets
// go, the keys are where the same close leaves them with the focus in the control.
enum class PageEdit { TypedName, CallTypePicked, RadioIdTyped };
enum class KeysAt { Control, AltKey, MenuEscape, WindowInactive };
enum class PageGoes {
    CtrlF4,
    CloseBox,
    WindowMenuClose,
    MaximisedCloseControl,
    CtrlN,
    Exit,
    ReadByCtrlR
};

struct GoingCase {
    PageEdit edit;
    KeysAt keys;
    PageGoes goes;
};

const char* name(PageEdit e) {
    constexpr const char* names[] = {"TypedName", "CallTypePicked", "RadioIdTyped"};
    return names[static_cast<int>(e)];
}
const char* name(KeysAt k) {
    constexpr const char* names[] = {"KeysInControl", "AltKey", "MenuEscape", "WindowInactive"};
    return names[static_cast<int>(k)];
}
const char* name(PageGoes g) {
    constexpr const char* names[] = {
        "CtrlF4",   "CloseBox", "WindowMenuClose", "MaximisedCloseControl",
        "CtrlNYes", "ExitYes",  "ReadByCtrlR"};
    return names[static_cast<int>(g)];
}

void PrintTo(const GoingCase& c, std::ostream* os) {
    *os << name(c.edit) << "_" << name(c.keys) << "_" << name(c.goes);
}

// The steps of the rows below: the edit made, the keys put elsewhere, the page made to go.
class EditThenKeysElsewhere : public EditorPage {
  protected:
    // The page of the edit open, maximised when it goes by the menu bar's close control, and
    // the edit made; `expected` then holds what storing it writes. Returns its control.
    QWidget* openAndMake(const GoingCase& c, cw::CDMRDoc& expected) {
        const bool inGrid = c.edit != PageEdit::RadioIdTyped;
        if (inGrid) {
            startOn(PageId::LocalContacts, cw::CLContactView::kGrid);
        } else {
            startOn(PageId::Parameters, 0);
        }
        if (testing::Test::HasFatalFailure()) return nullptr;
        if (c.goes == PageGoes::MaximisedCloseControl) {
            frame()->showMaximized();
            pump();
        }
        if (inGrid)
            return openAndEdit(
                c.edit == PageEdit::TypedName ? GridEdit::TypedName : GridEdit::CallTypePicked,
                grid->topRow(), expected);
        std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
        QWidget* id = frame()->view()->GetDlgItem(cw::param::kRadioId);
        id->setFocus(Qt::TabFocusReason);  // Tab selects the whole ID
        QTest::keyClicks(id, "4321");
        expected.SetRadioId(4321);
        return QApplication::focusWidget() == id ? id : nullptr;
    }

    void putTheKeys(KeysAt k) {
        cw::CMainFrame* main = theApp.mainFrame();
        switch (k) {
            case KeysAt::Control:
                break;
            case KeysAt::AltKey:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Alt, Qt::AltModifier));
                ASSERT_EQ(QApplication::focusWidget(), main->menuBar());
                break;
            case KeysAt::MenuEscape:
                ASSERT_NO_FATAL_FAILURE(
                    cw::test::openAndCloseTheFileMenu(cw::test::MenuVisit::AltKey));
                break;
            case KeysAt::WindowInactive:
                QApplication::setActiveWindow(nullptr);
                pump();
                ASSERT_EQ(QApplication::focusWidget(), nullptr);
                break;
        }
    }

    // A click as the pointer makes it: moved there first, so that the frame or the bar knows
    // which of its buttons it is over.
    static void clickAt(QWidget* w, QPoint at) {
        QTest::mouseMove(w, at - QPoint(0, 2));
        QTest::mouseMove(w, at);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

    void makeThePageGo(PageGoes g) {
        cw::CMainFrame* main = theApp.mainFrame();
        switch (g) {
            case PageGoes::CtrlF4:
                // To the widget with the keys, or to the main window when none has them.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main,
                                Qt::Key_F4, Qt::ControlModifier);
                break;
            case PageGoes::CloseBox:
                clickAt(frame(), cw::test::titleBarPart(frame(), QStyle::SC_TitleBarCloseButton));
                break;
            case PageGoes::WindowMenuClose: {
                QAction* close = nullptr;
                for (QAction* a : frame()->systemMenu()->actions())
                    if (a->text().startsWith(QStringLiteral("&Close"))) close = a;
                ASSERT_NE(close, nullptr);
                close->trigger();
                break;
            }
            case PageGoes::MaximisedCloseControl: {
                // The maximised page's controls lie at the right end of the menu bar, the
                // close control last.
                QWidget* controls = main->menuBar()->cornerWidget(Qt::TopRightCorner);
                ASSERT_NE(controls, nullptr);
                ASSERT_TRUE(controls->isVisible());
                clickAt(controls,
                        QPoint(controls->width() - controls->height() / 2, controls->height() / 2));
                break;
            }
            case PageGoes::CtrlN:
                boxes_.queueAnswer(cw::MsgResult::Yes);  // save the changed document
                boxes_.queueAnswer(cw::MsgResult::Ok);   // over its file
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main,
                                Qt::Key_N, Qt::ControlModifier);
                break;
            case PageGoes::ReadByCtrlR:
                // The read replaces the image: what it starts from is kept to look at.
                cw::serviceDialogs().readWrite = [this](QWidget*, int direction) {
                    EXPECT_EQ(direction, 0);
                    readFrom_.assign(cw::GetDoc()->image().data(),
                                     cw::GetDoc()->image().data() + cw::IMAGE_SIZE);
                };
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main,
                                Qt::Key_R, Qt::ControlModifier);
                break;
            case PageGoes::Exit:
                boxes_.queueAnswer(cw::MsgResult::Yes);
                boxes_.queueAnswer(cw::MsgResult::Ok);
                main->close();  // its close box, or File > Exit
                break;
        }
        pump();
    }

    std::vector<std::uint8_t> readFrom_;  // the image as a read began
};

class EditOnAPageThatGoes : public EditThenKeysElsewhere,
                            public testing::WithParamInterface<GoingCase> {};

TEST_P(EditOnAPageThatGoes, IsStoredFirst) {
    const GoingCase& c = GetParam();
    static cw::CDMRDoc expected;
    QPointer<QWidget> control = openAndMake(c, expected);
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(theApp.IsDocumentChanged()) << "nothing is stored while the edit goes on";
    ASSERT_NO_FATAL_FAILURE(putTheKeys(c.keys));
    ASSERT_NO_FATAL_FAILURE(makeThePageGo(c.goes));

    if (c.goes == PageGoes::CtrlN || c.goes == PageGoes::Exit) {
        // The question came with the edit stored, and Yes saved it: the file holds the edit
        // alone, and the save's date.
        ASSERT_GE(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text,
                  cw::g_Setting.GetLangString(c.goes == PageGoes::CtrlN ? "IDS_REPLACE_SAVE"
                                                                        : "IDS_EIXT_SAVE"));
        expectSavedFile(expected);
        return;
    }
    if (c.goes == PageGoes::ReadByCtrlR) {
        // The read began with the edit stored.
        ASSERT_EQ(readFrom_.size(), cw::IMAGE_SIZE);
        cw::test::expectWholeImage(readFrom_.data(), expected.image().data());
        return;
    }
    EXPECT_EQ(theApp.pageFrame(page), nullptr) << "the page is closed";
    EXPECT_TRUE(boxes_.shown().empty());
    expectImage(expected);
    EXPECT_TRUE(theApp.IsDocumentChanged());

    // The keys: once the menu bar lets go, they are where the close leaves them, as with the
    // focus in the control, not kept on the bar.
    if (c.keys == KeysAt::WindowInactive) QApplication::setActiveWindow(theApp.mainFrame());
    pump();
    QMenuBar* bar = theApp.mainFrame()->menuBar();
    if (QApplication::focusWidget() == bar) {
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    }
    EXPECT_NE(QApplication::focusWidget(), bar);
}

std::vector<GoingCase> goingCases() {
    std::vector<GoingCase> cases;
    const std::tuple<KeysAt, std::vector<PageGoes>> pairs[] = {
        {KeysAt::Control,
         {PageGoes::CtrlF4, PageGoes::CloseBox, PageGoes::WindowMenuClose,
          PageGoes::MaximisedCloseControl, PageGoes::CtrlN, PageGoes::Exit, PageGoes::ReadByCtrlR}},
        {KeysAt::AltKey,
         {PageGoes::CtrlF4, PageGoes::CloseBox, PageGoes::MaximisedCloseControl, PageGoes::CtrlN,
          PageGoes::Exit, PageGoes::ReadByCtrlR}},
        {KeysAt::MenuEscape,
         {PageGoes::CtrlF4, PageGoes::MaximisedCloseControl, PageGoes::CtrlN,
          PageGoes::ReadByCtrlR}},
        // Another program's window in front: a click through on the page's close box, the
        // main window's close box.
        {KeysAt::WindowInactive, {PageGoes::CloseBox, PageGoes::Exit}},
    };
    for (PageEdit edit : {PageEdit::TypedName, PageEdit::CallTypePicked, PageEdit::RadioIdTyped})
        for (const auto& [keys, ways] : pairs)
            for (PageGoes goes : ways) cases.push_back({edit, keys, goes});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EditOnAPageThatGoes, testing::ValuesIn(goingCases()),
                         [](const testing::TestParamInfo<GoingCase>& i) {
                             return testing::PrintToString(i.param);
                         });

// With the menu bar holding the keys (Alt), a click on another control of the window is
// leaving: the edit is stored on the record it was opened on, and the click does what it does
// (the tree opens another page; a field of the page takes the keys).
enum class OtherControl { TreeOpensAPage, FieldOfThePage };

struct OtherControlCase {
    PageEdit edit;
    OtherControl click;
};

void PrintTo(const OtherControlCase& c, std::ostream* os) {
    *os << name(c.edit)
        << (c.click == OtherControl::TreeOpensAPage ? "_TreeOpensAPage" : "_FieldOfThePage");
}

class EditorMenuBarThenAnotherControl : public EditThenKeysElsewhere,
                                        public testing::WithParamInterface<OtherControlCase> {};

TEST_P(EditorMenuBarThenAnotherControl, StoresTheEdit) {
    const OtherControlCase& c = GetParam();
    static cw::CDMRDoc expected;
    QPointer<QWidget> control = openAndMake({c.edit, KeysAt::AltKey, PageGoes::CtrlF4}, expected);
    ASSERT_NE(control, nullptr);
    cw::CMainFrame* main = theApp.mainFrame();
    ASSERT_NO_FATAL_FAILURE(putTheKeys(KeysAt::AltKey));

    QWidget* clicked = nullptr;
    if (c.click == OtherControl::TreeOpensAPage) {
        cw::CMyTree* tree = main->treeBar()->tree();
        QTreeWidgetItem* contacts = tree->itemOf({4, 1});  // DMR contacts
        ASSERT_NE(contacts, nullptr);
        tree->scrollToItem(contacts);
        const QRect r = tree->visualItemRect(contacts);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + 4, r.center().y()));
    } else {
        clicked = frame()->view()->GetDlgItem(cw::param::kAlias1);
        ASSERT_TRUE(clicked->isEnabled());
        QTest::mouseClick(clicked, Qt::LeftButton);
    }
    pump();

    expectImage(expected);
    if (c.click == OtherControl::TreeOpensAPage) {
        EXPECT_FALSE(control->isVisible());
        EXPECT_EQ(grid->editCell(), cw::GridCellId{});
        ASSERT_NE(theApp.pageFrame(PageId::DmrContacts), nullptr);
        EXPECT_EQ(main->mdiClient()->activeSubWindow(), theApp.pageFrame(PageId::DmrContacts));
    } else {
        EXPECT_EQ(QApplication::focusWidget(), clicked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditorMenuBarThenAnotherControl,
    testing::Values(OtherControlCase{PageEdit::TypedName, OtherControl::TreeOpensAPage},
                    OtherControlCase{PageEdit::CallTypePicked, OtherControl::TreeOpensAPage},
                    OtherControlCase{PageEdit::RadioIdTyped, OtherControl::FieldOfThePage}),
    [](const testing::TestParamInfo<OtherControlCase>& i) {
        return testing::PrintToString(i.param);
    });

// Every editable box keeps its selection over a visit to the menu bar: opened with its whole
// text selected (a cell's editor by a click, a page's box by Tab), then the File menu opened
// by its Alt key or a click and left by Escape, Escape, the text typed replaces the selection
// as it would without the visit, and Enter stores it.
enum class EditableBox { ToneCell, ToneBox, NameCell, QuickText, IpField };

struct MenuVisitCase {
    EditableBox box;
    cw::test::MenuVisit visit;
    bool chinese;
};

void PrintTo(const MenuVisitCase& c, std::ostream* os) {
    constexpr const char* boxes[] = {"ToneCell", "ToneBox", "NameCell", "QuickText", "IpField"};
    *os << boxes[static_cast<int>(c.box)]
        << (c.visit == cw::test::MenuVisit::AltKey ? "_AltKey" : "_Click")
        << (c.chinese ? "_Chinese" : "_English");
}

class MenuVisitThenTyping : public EditorPage, public testing::WithParamInterface<MenuVisitCase> {
  protected:
    // Opens the box with its text selected, in Chinese or English; `expected` then holds what
    // typing `typed` over it stores (through the page's own rule). Returns the box's edit part.
    QWidget* openBox(EditableBox box, bool chinese, const std::string& typed,
                     cw::CDMRDoc& expected) {
        auto startPage = [&](PageId shown, int gridId) {
            startOn(shown, gridId);
            if (chinese) {
                cause(Cause::LanguageSwitch);
                ASSERT_EQ(cw::test::menuBarTitle(0), QString::fromUtf8("文件(&F)"));
            }
            std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
        };
        auto tabInto = [](QWidget* w) {
            w->setFocus(Qt::TabFocusReason);  // Tab selects the whole text
            pump();
        };
        switch (box) {
            case EditableBox::ToneCell:
                startPage(PageId::ChannelList, cw::IDC_DCH_GRID);
                clickCell(2, cw::kColRxTone);  // channel 2's Decode
                cw::commitChannelTone(expected, 1, cw::kColRxTone, typed);
                break;
            case EditableBox::ToneBox: {
                startPage(PageId::ChannelEditor, 0);
                cw::GetDoc()->SetChannelType(0, 0);  // analog: its tone boxes take input
                expected.SetChannelType(0, 0);
                cw::RefreshPage(PageId::ChannelEditor);
                tabInto(frame()->view()->GetDlgItem(cw::dch::kDecodeTone));
                cw::CommitDecodeTone(expected, 0, typed);
                break;
            }
            case EditableBox::NameCell:
                startPage(PageId::LocalContacts, cw::CLContactView::kGrid);
                clickCell(1, 1);
                expected.SetLocalContactName(0, typed);
                break;
            case EditableBox::QuickText:
                startPage(PageId::QuickTexts, cw::CDMRQuickTextView::kGrid);
                clickCell(1, 1);
                expected.SetQuickText(0, typed);
                break;
            case EditableBox::IpField: {
                startPage(PageId::Network, 0);
                auto* ip = qobject_cast<cw::CIpAddressCtrl*>(
                    frame()->view()->GetDlgItem(cw::net::kRadioIp));
                tabInto(ip->field(0));
                cw::IpOctets octets = ip->octets();
                octets[0] = std::stoi(typed);
                cw::StoreRadioIp(expected, octets);
                break;
            }
        }
        QWidget* w = QApplication::focusWidget();
        auto* code = qobject_cast<QComboBox*>(w);
        return code && code->lineEdit() ? code->lineEdit() : w;
    }

    // The selected text and the whole text of an edit part.
    static std::pair<QString, QString> selection(QWidget* part) {
        if (auto* line = qobject_cast<QLineEdit*>(part))
            return {line->selectedText(), line->text()};
        if (auto* text = qobject_cast<QPlainTextEdit*>(part))
            return {text->textCursor().selectedText(), text->toPlainText()};
        return {};
    }
};

TEST_P(MenuVisitThenTyping, ReplacesTheSelectionAsWithoutTheVisit) {
    const MenuVisitCase& c = GetParam();
    const std::string typed = c.box == EditableBox::ToneCell || c.box == EditableBox::ToneBox
                                  ? "D023N"
                              : c.box == EditableBox::IpField ? "10"
                                                              : "Zulu";
    static cw::CDMRDoc expected;
    QWidget* part = openBox(c.box, c.chinese, typed, expected);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(part, nullptr);
    const auto before = selection(part);
    ASSERT_FALSE(before.second.isEmpty());
    ASSERT_EQ(before.first, before.second) << "the box opens with its whole text selected";

    ASSERT_NO_FATAL_FAILURE(cw::test::visitTheMenuBar(c.visit));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == part || (focus && focus->isAncestorOf(part))) << "the keys are back";
    EXPECT_EQ(selection(part), before) << "the selection is as it was";

    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(typed));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    EXPECT_TRUE(boxes_.shown().empty());
    expectImage(expected);
}

std::vector<MenuVisitCase> menuVisitCases() {
    std::vector<MenuVisitCase> cases;
    for (EditableBox box : {EditableBox::ToneCell, EditableBox::ToneBox, EditableBox::NameCell,
                            EditableBox::QuickText, EditableBox::IpField})
        for (auto visit : {cw::test::MenuVisit::AltKey, cw::test::MenuVisit::Click})
            for (bool chinese : {false, true}) cases.push_back({box, visit, chinese});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuVisitThenTyping, testing::ValuesIn(menuVisitCases()),
                         [](const testing::TestParamInfo<MenuVisitCase>& i) {
                             return testing::PrintToString(i.param);
                         });

// A name typed in the channel editor's alias, valid or refused as it is stored (another
// channel's name), around a command that asks whether to save or shows a dialog of the program.
// The command judges the name once: it is stored before the question, or refused with its
// message. What the program then does by itself judges nothing: the focus given back once the
// document's values are in place, the pages torn down or the program ending. Every leave the
// user then makes judges the field as it stands, whatever it held before: a valid name typed
// again is stored, a refused name is refused again with its message, every time. Every box and
// dialog takes the focus as one on the screen does.
enum class Typed { Valid, Refused };
enum class AskingWay { Exit, CtrlN, CtrlNPagesKept, Open, RecentFile, DroppedFile, About };
enum class Answer { NotAsked, No, Yes, Cancel };
// What the user does once the command is over.
enum class Then {
    Nothing,
    Click,       // a click elsewhere
    Tab,         // Tab on to the next field
    CtrlF4,      // the page closed
    CtrlS,       // File > Save, whose question is then cancelled
    Retyped,     // Backspace and the last letter again, then a click elsewhere
    TypedAgain,  // the whole name typed again, then a click elsewhere
    TypedOn,     // a letter added, then a click elsewhere
};

struct QuestionCase {
    Typed typed;
    AskingWay way;
    Answer answer;
    Then then;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    constexpr const char* typed[] = {"Valid", "Refused"};
    constexpr const char* ways[] = {"Exit",       "CtrlN",       "CtrlNPagesKept", "Open",
                                    "RecentFile", "DroppedFile", "About"};
    constexpr const char* answers[] = {"DocumentUnchanged", "No", "Yes", "Cancel"};
    constexpr const char* thens[] = {
        "",           "_ThenClick",   "_ThenTab",        "_ThenCtrlF4",
        "_ThenCtrlS", "_ThenRetyped", "_ThenTypedAgain", "_ThenTypedOn"};
    *os << typed[static_cast<int>(c.typed)] << "_" << ways[static_cast<int>(c.way)] << "_"
        << answers[static_cast<int>(c.answer)] << thens[static_cast<int>(c.then)];
}

class NameAroundTheQuestion : public EditorPage, public testing::WithParamInterface<QuestionCase> {
  protected:
    QLineEdit* alias() const {
        return qobject_cast<QLineEdit*>(frame()->view()->GetDlgItem(cw::dch::kAlias));
    }
    void clickElsewhere() const {
        frame()->view()->GetDlgItem(cw::dch::kRxFreq)->setFocus(Qt::MouseFocusReason);
        pump();
    }

    // Help > About, shown modally: it takes the focus, and is closed.
    void showAbout() {
        cw::CMainFrame* main = theApp.mainFrame();
        QTimer::singleShot(0, main, [] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            QApplication::setActiveWindow(about);
            pump();
            about->close();
        });
        command(cw::cmd::kAppAbout)->trigger();
        QApplication::setActiveWindow(main);
    }

    void ask(AskingWay way, const std::filesystem::path& other) {
        cw::CMainFrame* main = theApp.mainFrame();
        switch (way) {
            case AskingWay::Exit:
                main->close();  // its close box, or File > Exit
                break;
            case AskingWay::CtrlN:
            case AskingWay::CtrlNPagesKept:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_N, Qt::ControlModifier));
                break;
            case AskingWay::Open:
                files_.queueAnswer(other.string());
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_O, Qt::ControlModifier));
                break;
            case AskingWay::RecentFile:
                ASSERT_NO_FATAL_FAILURE(
                    cw::test::clickFileMenuItem(command(cw::cmd::kFileMru1 + 1)));
                break;
            case AskingWay::DroppedFile:
                ASSERT_TRUE(cw::test::dropFiles({other}));
                break;
            case AskingWay::About:
                showAbout();
                break;
        }
        pump();
    }

    // The user's steps once the command is over, in the alias that has the keys.
    void thenDo(Then then) {
        QLineEdit* name = alias();
        switch (then) {
            case Then::Nothing:
                return;
            case Then::Click:
                break;
            case Then::Tab:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
                ASSERT_NE(QApplication::focusWidget(), name);
                return;
            case Then::CtrlF4:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F4, Qt::ControlModifier));
                ASSERT_EQ(theApp.pageFrame(PageId::ChannelEditor), nullptr) << "the page closed";
                return;
            case Then::CtrlS:
                // The question whether to overwrite the file, or for a new document the dialog
                // that asks for one, takes the focus and is cancelled.
                boxes_.queueAnswer(cw::MsgResult::Ok);  // a refusal, shown over the question
                if (theApp.documentPath().empty())
                    files_.queueAnswer(std::nullopt);
                else
                    boxes_.queueAnswer(cw::MsgResult::Cancel);
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_S, Qt::ControlModifier));
                return;
            case Then::Retyped: {
                const QString last = name->text().right(1);
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_End));
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Backspace));
                QTest::keyClicks(name, last);
                break;
            }
            case Then::TypedAgain:
                name->selectAll();
                QTest::keyClicks(name, QString::fromStdString(typed_));
                break;
            case Then::TypedOn:
                ASSERT_NO_FATAL_FAILURE(press(Qt::Key_End));
                QTest::keyClick(name, 'x');
                break;
        }
        clickElsewhere();
    }

    std::string typed_;
};

TEST_P(NameAroundTheQuestion, IsJudgedByEveryLeaveOfTheUser) {
    const QuestionCase& c = GetParam();
    const std::filesystem::path other = cw::test::makeDatFile(folder_, "other.dat");
    opensFirst_ = {QString::fromStdString(other.string())};  // recent file 2
    ASSERT_NO_FATAL_FAILURE(startOn(PageId::ChannelEditor, 0));
    cw::CMainFrame* main = theApp.mainFrame();
    if (c.way == AskingWay::CtrlNPagesKept) {
        // As after a start without a file: File New then keeps the pages.
        theApp.OnFileNew();
        // The frame's timer hides the new document's start page.
        QTRY_VERIFY_WITH_TIMEOUT(!cw::g_Setting.bHidePagesPending, cw::test::kPatienceMs);
        // A second channel, whose name the first may not take.
        cw::GetDoc()->setChannelCount(2);
        cw::GetDoc()->InitChannel(1);
        cw::GetDoc()->SetChannelName(1, "Ch 2");
        theApp.MarkDocumentClean();
        main->OnOpenPage(page);
        pump();
        ASSERT_TRUE(boxes_.shown().empty());
    }
    boxes_.onShow = [this](const cw::RecordedMessageBox&) { dialogTakesFocus(); };
    files_.onAsk = [this] { dialogTakesFocus(); };
    // The program asks only about a changed document; on exit it always asks.
    if (c.answer != Answer::NotAsked) cw::GetDoc()->SetChannelName(9, "Changed");
    // The name of channel 2 is refused for channel 1.
    typed_ = c.typed == Typed::Valid ? "Zulu" : cw::GetDoc()->GetChannelName(1);
    const std::string firstName = cw::GetDoc()->GetChannelName(0);

    QPointer<QLineEdit> name = alias();
    name->setFocus(Qt::TabFocusReason);  // Tab selects the whole name
    QTest::keyClicks(name, QString::fromStdString(typed_));
    ASSERT_EQ(QApplication::focusWidget(), name.data());
    static cw::CDMRDoc expected;
    std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
    if (c.typed == Typed::Valid) expected.SetChannelName(0, typed_);

    const std::string refusal = cw::g_Setting.GetLangString("IDS_NAME_EXIST");
    std::vector<std::string> want;
    if (c.typed == Typed::Refused) {
        boxes_.queueAnswer(cw::MsgResult::Ok);
        want.push_back(refusal);
    }
    const bool asked = c.answer != Answer::NotAsked && c.way != AskingWay::About;
    if (asked) {
        boxes_.queueAnswer(c.answer == Answer::No    ? cw::MsgResult::No
                           : c.answer == Answer::Yes ? cw::MsgResult::Yes
                                                     : cw::MsgResult::Cancel);
        want.push_back(cw::g_Setting.GetLangString(c.way == AskingWay::Exit ? "IDS_EIXT_SAVE"
                                                                            : "IDS_REPLACE_SAVE"));
    }
    const bool saveAs = c.way == AskingWay::CtrlNPagesKept;  // a new document has no file yet
    const std::filesystem::path saved = folder_.path() / "saved.dat";
    if (c.answer == Answer::Yes) {
        if (saveAs)
            files_.queueAnswer(saved.string());
        else
            boxes_.queueAnswer(cw::MsgResult::Ok);  // over its file
    }
    ASSERT_NO_FATAL_FAILURE(ask(c.way, other));
    if (c.answer == Answer::Yes && !saveAs)
        want.push_back(cw::g_Setting.GetLangString("IDS_WARN_SAVE") + dat_.string());

    std::vector<std::string> shown;
    for (const cw::RecordedMessageBox& b : boxes_.shown()) shown.push_back(b.text);
    EXPECT_EQ(shown, want) << "judged once by the command";
    if (c.answer == Answer::Yes) {
        // The file saved holds the valid name, or not the refused one.
        const std::string file = cw::test::readFile(saveAs ? saved : dat_);
        ASSERT_EQ(file.size(), cw::IMAGE_SIZE);
        cw::CDMRDoc savedDoc;
        std::copy_n(file.data(), file.size(), savedDoc.image().data());
        EXPECT_EQ(savedDoc.GetChannelName(0), c.typed == Typed::Valid ? typed_ : firstName);
    }

    const bool replaced =
        (c.answer == Answer::No || c.answer == Answer::Yes || c.answer == Answer::NotAsked) &&
        c.way != AskingWay::About && c.way != AskingWay::CtrlNPagesKept;
    if (c.way == AskingWay::Exit && c.answer != Answer::Cancel) {
        EXPECT_FALSE(main->isVisible()) << "the program ends";
    } else if (replaced) {
        EXPECT_EQ(theApp.pageFrame(page), nullptr) << "the pages went with their document";
        EXPECT_EQ(theApp.documentPath(), c.way == AskingWay::CtrlN ? "" : other.string());
    } else {
        // The keys are back in the field, which shows what the document holds, or the name
        // refused, as typed.
        ASSERT_EQ(QApplication::focusWidget(), name.data());
        const bool newDocument = c.way == AskingWay::CtrlNPagesKept && c.answer != Answer::Cancel;
        EXPECT_EQ(name->text().toStdString(),
                  newDocument ? cw::GetDoc()->GetChannelName(0) : typed_);

        if (newDocument) {
            std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
            if (c.typed == Typed::Valid) expected.SetChannelName(0, typed_);
        }
    }

    if (c.then != Then::Nothing) {
        if (replaced) {
            // The page shows the new document: the name typed in it anew.
            main->OnOpenPage(page);
            pump();
            name = alias();
            name->setFocus(Qt::TabFocusReason);
            std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
            expected.SetChannelName(0, typed_);
        }
        const bool refusedAgain = c.typed == Typed::Refused &&
                                  name->text().toStdString() == typed_ && c.then != Then::TypedOn &&
                                  c.then != Then::TypedAgain;
        if (refusedAgain) {
            if (c.then == Then::CtrlS) {
                if (!theApp.documentPath().empty())
                    want.push_back(cw::g_Setting.GetLangString("IDS_WARN_SAVE") + dat_.string());
            } else {
                boxes_.queueAnswer(cw::MsgResult::Ok);
            }
            want.push_back(refusal);
        }
        if (c.then == Then::TypedOn) expected.SetChannelName(0, name->text().toStdString() + "x");
        ASSERT_NO_FATAL_FAILURE(thenDo(c.then));
        shown.clear();
        for (const cw::RecordedMessageBox& b : boxes_.shown()) shown.push_back(b.text);
        EXPECT_EQ(shown, want) << (refusedAgain ? "refused again" : "stored without a word");
        expectImage(expected);
    }
    // Nothing more is shown, nor while the program tears its windows down.
    theApp.ExitInstance();
    EXPECT_EQ(boxes_.shown().size(), want.size());
}

std::vector<QuestionCase> questionCases() {
    std::vector<QuestionCase> cases;
    // A refused name: judged once by the command, and not again by what the program does by
    // itself (No, then the document replaced or the program ending)...
    for (AskingWay way : {AskingWay::Exit, AskingWay::CtrlN, AskingWay::CtrlNPagesKept,
                          AskingWay::Open, AskingWay::RecentFile, AskingWay::DroppedFile})
        for (Answer answer : {Answer::NotAsked, Answer::No, Answer::Cancel})
            if (way != AskingWay::Exit || answer != Answer::NotAsked)
                cases.push_back({Typed::Refused, way, answer, Then::Nothing});
    // ...but by every leave of the user's once the focus is back: after Cancel, or after a
    // dialog of the program closed.
    for (AskingWay way :
         {AskingWay::Exit, AskingWay::CtrlN, AskingWay::CtrlNPagesKept, AskingWay::Open,
          AskingWay::RecentFile, AskingWay::DroppedFile, AskingWay::About})
        for (Then then :
             {Then::Click, Then::Tab, Then::CtrlF4, Then::CtrlS, Then::Retyped, Then::TypedOn})
            cases.push_back({Typed::Refused, way,
                             way == AskingWay::About ? Answer::NotAsked : Answer::Cancel, then});
    // A valid name typed again after the question, whatever the answer: stored.
    for (AskingWay way : {AskingWay::CtrlNPagesKept, AskingWay::RecentFile, AskingWay::Open})
        for (Answer answer : {Answer::No, Answer::Yes, Answer::Cancel})
            cases.push_back({Typed::Valid, way, answer, Then::TypedAgain});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, NameAroundTheQuestion, testing::ValuesIn(questionCases()),
                         [](const testing::TestParamInfo<QuestionCase>& i) {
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
    {"CascadedCellLeavesView", Cause::CascadedCellLeavesView, true},
    {"LanguageSwitch", Cause::LanguageSwitch, true},
    {"MenuClickedEscape", Cause::MenuClickedEscape, false},
    {"MenuAltKeyEscape", Cause::MenuAltKeyEscape, false},
    {"TileByKeys", Cause::TileByKeys, false},
    {"SaveByKeys", Cause::SaveByKeys, true},
};

std::vector<std::tuple<GridEdit, FocusCase>> focusCases() {
    std::vector<std::tuple<GridEdit, FocusCase>> cases;
    for (GridEdit edit : {GridEdit::TypedName, GridEdit::CallTypePicked, GridEdit::ZoneHighlight})
        for (const FocusCase& c : kFocusCases) {
            // The zone's channel grid keeps its size in a smaller page.
            if (edit == GridEdit::ZoneHighlight && c.cause == Cause::CascadedCellLeavesView)
                continue;
            cases.emplace_back(edit, c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EditorFocus, testing::ValuesIn(focusCases()),
                         [](const testing::TestParamInfo<std::tuple<GridEdit, FocusCase>>& i) {
                             return testing::PrintToString(std::get<0>(i.param)) + "_" +
                                    std::get<1>(i.param).name;
                         });

}  // namespace
