#pragma once
// The steps the tables of grid edits share: the running program started on a file, the edit
// made in an open cell editor of the local contacts or the zones' channels, and the whole
// image compared with what it must hold; and the GUI steps other tests share with them (a
// click on a grid's cell, the File menu, files dropped on the main window).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "platform/page_memory.h"
#include "platform/profile.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/shell_gui_env.h"
#include "widgets/grid_ctrl.h"

namespace cw::test {

// A configuration file `name` in the program folder, made from the defaults with `patch`
// applied. It holds blocks 0 to blocks - 1: by default everything but the local contact area
// (a short file loads what it holds).
inline std::filesystem::path makeDatFile(const ProgramFolder& folder, const std::string& name,
                                         const std::function<void(CDMRDoc&)>& patch = {},
                                         std::uint32_t blocks = 56) {
    CDMRDoc doc;
    preferHugePages(doc.image().bytes());
    doc.OnNewDocument();
    if (patch) patch(doc);
    const std::filesystem::path p = folder.path() / name;
    const auto* bytes = reinterpret_cast<const char*>(doc.image().data());
    writeFile(p, std::string(bytes, blocks * kBlockSize));
    return p;
}

// The program started in English on `files` (the last one is the document), once the frame's
// timer has hidden the new start page, its main window active.
inline void startProgramOn(const ProgramFolder& folder, const QStringList& files) {
    profile::setString(folder.settingFile(), "setup", "language", "lang_en");
    ASSERT_TRUE(theApp.InitInstance({files.front()}));
    for (qsizetype i = 1; i < files.size(); ++i)
        ASSERT_NE(theApp.OpenDocumentFile(files[i].toStdString()), nullptr);
    ASSERT_TRUE(startPageHidden());
    pump();
    QApplication::setActiveWindow(theApp.mainFrame());
}

// A key as the keyboard gives it: to the open menu, else to the widget with the focus.
inline void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "a key with no widget to take it";
    QTest::keyClick(to, key, mods);
    pump();
}

// How a visit to the menu bar opens its File menu: by its Alt key or by a click on it.
enum class MenuVisit { AltKey, Click };

// Opens the File menu and closes it with Escape: the bar is left highlighted, with the keys.
inline void openAndCloseTheFileMenu(MenuVisit how) {
    QMenuBar* bar = theApp.mainFrame()->menuBar();
    QAction* file = bar->actions().front();
    if (how == MenuVisit::AltKey) {
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F, Qt::AltModifier));
    } else {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        pump();
    }
    ASSERT_TRUE(file->menu()->isVisible());
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), bar) << "the bar keeps the keys";
}

// Opens the File menu by a click and clicks its `item`.
inline void clickFileMenuItem(QAction* item) {
    QMenuBar* bar = theApp.mainFrame()->menuBar();
    QAction* file = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// `files` dropped on the main window as a file manager drops them: the drag enters, then the
// drop. Whether the window took the drag.
inline bool dropFiles(const std::vector<std::filesystem::path>& files) {
    QList<QUrl> urls;
    for (const std::filesystem::path& f : files)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f.string())));
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(theApp.mainFrame(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(theApp.mainFrame(), &drop);
    return enter.isAccepted();
}

// The text of the menu bar's n-th menu (0: File).
inline QString menuBarTitle(int n) {
    return theApp.mainFrame()->menuBar()->actions().at(n)->text();
}

// A whole visit to the menu bar: the File menu opened and closed, then a second Escape that
// makes the bar let go of the keys.
inline void visitTheMenuBar(MenuVisit how) {
    ASSERT_NO_FATAL_FAILURE(openAndCloseTheFileMenu(how));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    ASSERT_NE(QApplication::focusWidget(), theApp.mainFrame()->menuBar());
}

// A click on a grid's cell, where the pointer would make it.
inline void clickCell(const CGridCtrl* grid, int row, int col) {
    auto* view = qobject_cast<QAbstractItemView*>(grid->tableView());
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->viewport()->mapFrom(grid, grid->cellRect(row, col).center()));
}

// The edits made in an open cell editor: on the local contacts' name and call type columns,
// and the zones' highlight of an available channel (which stores nothing).
enum class GridEdit { TypedName, TakenName, CallTypePicked, CallTypeNotPicked, ZoneHighlight };

inline void PrintTo(GridEdit e, std::ostream* os) {
    switch (e) {
        case GridEdit::TypedName:
            *os << "TypedName";
            break;
        case GridEdit::TakenName:
            *os << "TakenName";
            break;
        case GridEdit::CallTypePicked:
            *os << "CallTypePicked";
            break;
        case GridEdit::CallTypeNotPicked:
            *os << "CallTypeNotPicked";
            break;
        case GridEdit::ZoneHighlight:
            *os << "ZoneChannelHighlight";
            break;
    }
}

inline int gridEditColumn(GridEdit e) {
    switch (e) {
        case GridEdit::TypedName:
        case GridEdit::TakenName:
            return 1;
        case GridEdit::CallTypePicked:
        case GridEdit::CallTypeNotPicked:
            return 2;
        case GridEdit::ZoneHighlight:
            return 0;
    }
    return 0;
}

// Makes the edit in the open `editor`, and writes into `contact` (the edited contact's record
// in the expected image) what leaving the editor stores.
inline void typeGridEdit(GridEdit e, QWidget* editor, std::uint8_t* contact) {
    switch (e) {
        case GridEdit::TypedName:
            QTest::keyClick(editor, 'Z');  // over the whole name, which the editor selected
            std::fill_n(contact + LocalContactRecord::Name.offset, LocalContactRecord::Name.width,
                        0);
            contact[LocalContactRecord::Name.offset] = 'Z';
            break;
        case GridEdit::TakenName:
            QTest::keyClicks(editor, "Contact 3");  // refused: nothing stored
            break;
        case GridEdit::CallTypePicked:
            // The box opens on no entry and offers "Private Call" alone: Down picks it.
            QTest::keyClick(editor, Qt::Key_Down);
            set(contact, LocalContactRecord::CallType, 0);
            break;
        case GridEdit::CallTypeNotPicked:
        case GridEdit::ZoneHighlight:
            break;
    }
}

// The whole image `got` is `expected`.
inline void expectWholeImage(const std::uint8_t* got, const std::uint8_t* expected) {
    const std::uint8_t* differs = std::mismatch(got, got + IMAGE_SIZE, expected).first;
    EXPECT_EQ(differs, got + IMAGE_SIZE) << "first difference at 0x" << std::hex << (differs - got);
}

}  // namespace cw::test
