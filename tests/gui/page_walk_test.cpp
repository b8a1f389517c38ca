// A walk over every page, every dialog of the program and the call-record program's windows
// in both languages: each control lies inside its page or dialog and inside the frame of the
// group box that holds it, below the box's title, and overlaps no other control; each dialog
// and window, with its frame, fits a 1366x768 screen, scrolling to every control where it
// must; every page fits a maximised window of a 1600x1000 main window; and every caption of a
// page template has its text in section "Resource" of each shipped language file.
//
// With CW_SCREENSHOT_DIR set, the window walk saves each page as page-<n>-<language>.png there,
// and the dialog walks each dialog as dialog-<name>-<language>.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/program_dialogs.h"
#include "platform/profile.h"
#include "record/gui/record_about_dlg.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_port_dlg.h"
#include "record/unit_db.h"
#include "settings/link_settings.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_table.h"
#include "shell/page_view.h"
#include "support/program_in_language.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "widgets/form_builder.h"
#include "widgets/form_fit.h"
#include "widgets/message_box.h"
#include "widgets/window_place.h"

namespace {

using cw::theApp;

// One finding a line (gtest prints only the first 32 entries of a vector).
std::string lines(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& f : found) text += f + "\n";
    return text;
}

using cw::test::pump;

std::string where(const std::string& form, const QWidget* w) {
    return form + " control " + std::to_string(cw::controlId(w));
}

// The controls of a form's template that the user sees: a page's own in-place editors
// (hidden in the template) and group boxes aside.
std::vector<QWidget*> shownControls(const cw::Form& form) {
    std::vector<QWidget*> shown;
    for (const cw::Form::Entry& e : form.entries())
        if (e.widget && !e.spec->hidden && e.widget->isVisibleTo(form.host()) &&
            !qobject_cast<QGroupBox*>(e.widget.data()))
            shown.push_back(e.widget);
    return shown;
}

// Where the controls a group box holds may lie, on its host: inside its frame and below its
// title, as the style lays the box out for its contents.
QRect framedArea(const QGroupBox* box) {
    return box->contentsRect().translated(box->pos());
}

// The row of the control with this id, or null.
const cw::ControlSpec* rowOf(const cw::Form& form, int id) {
    for (const cw::Form::Entry& e : form.entries())
        if (e.spec->id == id) return e.spec;
    return nullptr;
}

// Whether group box `box` holds the control of row `spec`, itself or through the group boxes
// it holds.
bool holds(const cw::Form& form, const QWidget* box, const cw::ControlSpec* spec) {
    for (int depth = 0; spec && spec->group != 0 && depth < 8; ++depth) {
        if (form.item(spec->group) == box) return true;
        spec = rowOf(form, spec->group);
    }
    return false;
}

// What is out of place on a page or a dialog (`name` says which): a control outside its host
// (or the page a dialog too big for its screen scrolls), across the frame or the title of its
// group box or over a group box that does not hold it, and two controls on top of each other.
std::vector<std::string> misplacedControls(const std::string& name, const cw::Form& form) {
    std::vector<std::string> found;
    const QWidget* host = form.host();
    std::vector<const cw::Form::Entry*> boxes;
    for (const cw::Form::Entry& e : form.entries())
        if (e.widget && !e.spec->hidden && e.widget->isVisibleTo(host) &&
            qobject_cast<QGroupBox*>(e.widget.data()))
            boxes.push_back(&e);
    for (const cw::Form::Entry& e : form.entries()) {
        QWidget* w = e.widget;
        if (!w || e.spec->hidden || !w->isVisibleTo(host)) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            found.push_back(where(name, w) + " lies outside its window");
        auto* box = qobject_cast<QGroupBox*>(form.item(e.spec->group));
        if (box && box != w && !framedArea(box).contains(w->geometry()))
            found.push_back(where(name, w) + " crosses the frame of group box " +
                            std::to_string(e.spec->group));
        const bool isBox = qobject_cast<QGroupBox*>(w) != nullptr;
        for (const cw::Form::Entry* other : boxes) {
            if (other == &e) break;  // two group boxes are looked at once, from the later
            if (w->geometry().intersects(other->widget->geometry()) &&
                !holds(form, other->widget, e.spec) && !(isBox && holds(form, w, other->spec)))
                found.push_back(where(name, w) + " lies over group box " +
                                std::to_string(other->spec->id));
        }
    }
    const std::vector<QWidget*> shown = shownControls(form);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found.push_back(where(name, shown[i]) + " overlaps control " +
                                std::to_string(cw::controlId(shown[j])));
    return found;
}

// The smallest screen the program is made for. Each window is held against it with the frame
// a window manager is taken to add: the test screen's own frames are thinner.
constexpr QRect kSmallScreen(0, 0, 1366, 768);

// What keeps a dialog from being used whole on the small screen: its window with its frame
// larger than the screen, or a form a scroll area shows that does not scroll to its edges.
std::vector<std::string> unreachableParts(const std::string& name, const QDialog* dlg) {
    std::vector<std::string> found;
    const QSize outer = dlg->size().grownBy(cw::kAssumedFrame);
    if (outer.width() > kSmallScreen.width() || outer.height() > kSmallScreen.height())
        found.push_back(name + " takes " + std::to_string(outer.width()) + "x" +
                        std::to_string(outer.height()) + " with its frame");
    for (const QScrollArea* s : dlg->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        const QWidget* page = s->widget();
        const QSize reach = s->viewport()->size() + QSize(s->horizontalScrollBar()->maximum(),
                                                          s->verticalScrollBar()->maximum());
        if (page && (reach.width() < page->width() || reach.height() < page->height()))
            found.push_back(name + " scrolls over " + std::to_string(reach.width()) + "x" +
                            std::to_string(reach.height()) + " of its form of " +
                            std::to_string(page->width()) + "x" + std::to_string(page->height()));
    }
    return found;
}

// A dialog shown (and so fitted to its texts), fitted for the small screen and walked; saved as
// a picture when asked.
void walkDialog(QDialog* dlg, const cw::Form& form, const std::string& name, const char* language,
                std::vector<std::string>& found) {
    dlg->show();
    pump();
    cw::fitFormIn(form, kSmallScreen, cw::kAssumedFrame);
    pump();
    for (std::string& s : misplacedControls(name, form)) found.push_back(std::move(s));
    for (std::string& s : unreachableParts(name, dlg)) found.push_back(std::move(s));
    if (const char* shots = std::getenv("CW_SCREENSHOT_DIR")) {
        QString file = QString::fromStdString(name);
        file.replace(QLatin1Char(' '), QLatin1Char('-'));
        dlg->grab().save(QStringLiteral("%1/dialog-%2-%3.png")
                             .arg(QString::fromLocal8Bit(shots), file, QString(language).mid(5)));
    }
}

class PageWalk : public cw::test::ProgramInLanguage {
  protected:
    cw::CChildFrame* open(int page) {
        theApp.mainFrame()->OnOpenPage(cw::PageId{page});
        pump();
        return theApp.pageFrame(cw::PageId{page});
    }
};

TEST_P(PageWalk, EveryControlLiesInsideItsPageAndItsGroupBoxAndOverlapsNoOther) {
    std::vector<std::string> found;
    for (int page = 1; page < cw::kPageCount; ++page) {
        cw::CChildFrame* frame = open(page);
        ASSERT_NE(frame, nullptr) << page;
        for (std::string& s :
             misplacedControls("page " + std::to_string(page), frame->view()->form()))
            found.push_back(s);
    }
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST_P(PageWalk, EveryControlLiesInsideItsDialogAndItsGroupBoxAndOverlapsNoOther) {
    std::vector<std::string> found;
    for (const cw::test::ProgramDialog& d : cw::test::programDialogs()) {
        cw::test::MadeDialog made = d.make();
        walkDialog(made.dialog.get(), *made.form, d.name, GetParam(), found);
        made.dialog->reject();  // closed before it goes, as after exec()
        pump();
    }
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST_P(PageWalk, EveryControlLiesInsideItsCallRecordWindowAndItsGroupBoxAndOverlapsNoOther) {
    cw::test::RecordProgramFolder folder;
    cw::profile::setString(folder.settingFile(), "setup", "language", GetParam());
    cw::test::FixedWallClock clock(cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5));
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    std::vector<std::string> found;
    walkDialog(app.dialog(), app.dialog()->form(), "record", GetParam(), found);
    cw::CRecordAboutDlg about(app.dialog());
    walkDialog(&about, about.form(), "record about", GetParam(), found);
    about.reject();
    cw::LinkSettings link;
    cw::rec::CPortDlg port(app.m_Setting, link, app.dialog());
    walkDialog(&port, port.form(), "record port", GetParam(), found);
    port.reject();
    app.dialog()->hide();
    pump();
    EXPECT_TRUE(found.empty()) << lines(found);
}

// The Tab stops that are not a control the user may edit or press: walking Tab round a form
// from its first control, every stop is one of its shown controls (or a part of one, as a
// drop-down's edit part), never the page itself, its frame or a scroll area around it.
// `back` walks with Shift+Tab; `stops`, when given, gets each stop in turn; `presses` is how
// far to walk (0: as many presses as the form has such controls, and two more).
std::vector<std::string> blindTabStops(const std::string& name, const cw::Form& form,
                                       const QWidget* window, bool back = false,
                                       std::vector<const QWidget*>* stops = nullptr,
                                       std::size_t presses = 0) {
    std::vector<QWidget*> controls;
    for (const cw::Form::Entry& e : form.entries()) {
        const QWidget* taker =
            e.widget && e.widget->focusProxy() ? e.widget->focusProxy() : e.widget.data();
        if (e.widget && !e.spec->hidden && e.widget->isVisibleTo(form.host()) &&
            e.widget->isEnabled() && (taker->focusPolicy() & Qt::TabFocus))
            controls.push_back(e.widget);
    }
    if (controls.empty()) return {};
    auto isControl = [&](const QWidget* w) {
        for (const QWidget* c : controls)
            if (w == c || c->isAncestorOf(w)) return true;
        return false;
    };
    std::vector<std::string> found;
    controls.front()->setFocus(Qt::TabFocusReason);
    pump();
    if (presses == 0) presses = controls.size() + 2;
    for (std::size_t k = 0; k < presses; ++k) {
        QWidget* now = QApplication::focusWidget();
        if (!now) break;
        if (back)
            QTest::keyClick(now, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(now, Qt::Key_Tab);
        pump();
        const QWidget* stop = QApplication::focusWidget();
        if (!stop || !window->isAncestorOf(stop)) break;  // the walk has left the window
        if (stops) stops->push_back(stop);
        if (!isControl(stop))
            found.push_back(name + (back ? ": Shift+Tab " : ": Tab ") + std::to_string(k + 1) +
                            " stops on a " + stop->metaObject()->className() + " after control " +
                            std::to_string(cw::controlId(now)));
        if (!isControl(stop)) break;  // once: the walk goes on from there in its own way
    }
    return found;
}

TEST_P(PageWalk, EveryTabStopOfAPageIsAControl) {
    std::vector<std::string> found;
    for (int page = 1; page < cw::kPageCount; ++page) {
        cw::CChildFrame* frame = open(page);
        ASSERT_NE(frame, nullptr) << page;
        theApp.mainFrame()->mdiClient()->setActiveSubWindow(frame);
        pump();
        for (std::string& s :
             blindTabStops("page " + std::to_string(page), frame->view()->form(), frame))
            found.push_back(s);
        frame->close();
        pump();
    }
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST_P(PageWalk, EveryTabStopOfADialogOrACallRecordWindowIsAControl) {
    std::vector<std::string> found;
    auto walk = [&found](QDialog* dlg, const cw::Form& form, const std::string& name) {
        dlg->show();
        dlg->activateWindow();
        pump();
        cw::fitFormIn(form, kSmallScreen, cw::kAssumedFrame);
        pump();
        for (std::string& s : blindTabStops(name, form, dlg)) found.push_back(std::move(s));
        dlg->reject();
        pump();
    };
    for (const cw::test::ProgramDialog& d : cw::test::programDialogs()) {
        cw::test::MadeDialog made = d.make();
        walk(made.dialog.get(), *made.form, d.name);
    }
    cw::test::RecordProgramFolder folder;
    cw::profile::setString(folder.settingFile(), "setup", "language", GetParam());
    cw::test::FixedWallClock clock(cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5));
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    cw::CRecordAboutDlg about(app.dialog());
    walk(&about, about.form(), "record about");
    cw::LinkSettings link;
    cw::rec::CPortDlg port(app.m_Setting, link, app.dialog());
    walk(&port, port.form(), "record port");

    // The call-record window with three calls listed and the second selected, the one Play and
    // Save As act on. Both ways, round the window once at least (its date and time fields take
    // a press for each of their parts), the walk goes through the call list, one stop as a list
    // control is, and out of it; the selected call stays the second, and the arrow keys then
    // move it.
    cw::CRecordDlg* record = app.dialog();
    for (int n = 1; n <= 3; ++n) {
        cw::CallRecord call;
        call.sTime = "2026-12-01 10:00:0" + std::to_string(n);
        call.nRecordType = 1;
        ASSERT_EQ(app.m_DB.SaveRecord(call), 1);
    }
    record->OnQueryAll();
    ASSERT_EQ(record->list()->model()->rowCount(), 3);
    record->show();
    record->activateWindow();
    pump();
    cw::fitFormIn(record->form(), kSmallScreen, cw::kAssumedFrame);
    pump();
    const QWidget* list = record->list();
    for (const bool back : {false, true}) {
        const std::string way = back ? "record, Shift+Tab" : "record, Tab";
        record->list()->selectRow(1);
        std::vector<const QWidget*> stops;
        const std::size_t presses = 2 * record->form().entries().size();
        for (std::string& s :
             blindTabStops("record", record->form(), record, back, &stops, presses))
            found.push_back(std::move(s));
        const auto at = std::find(stops.begin(), stops.end(), list);
        if (at == stops.end())
            found.push_back(way + " never reaches the call list");
        else if (at + 1 == stops.end() || at[1] == list)
            found.push_back(way + " stays in the call list");
        if (record->selectedRow() != 1)
            found.push_back(way + " changes the selected call to row " +
                            std::to_string(record->selectedRow()));
    }
    record->list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(record->list(), Qt::Key_Down);
    if (record->selectedRow() != 2) found.push_back("record: Down does not select the next call");
    record->reject();
    pump();
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST_P(PageWalk, EveryPageFitsAMaximisedWindowOfAFullSizedMainWindow) {
    cw::CMainFrame* main = theApp.mainFrame();
    main->ShowDataTree();
    main->resize(1600, 1000);
    pump();
    const char* shots = std::getenv("CW_SCREENSHOT_DIR");
    std::vector<std::string> cut;
    for (int page = 1; page < cw::kPageCount; ++page) {
        cw::CChildFrame* frame = open(page);
        ASSERT_NE(frame, nullptr) << page;
        frame->showMaximized();
        pump();
        auto* scroll = qobject_cast<QScrollArea*>(frame->widget());
        ASSERT_NE(scroll, nullptr) << page;
        if (scroll->horizontalScrollBar()->maximum() > 0 ||
            scroll->verticalScrollBar()->maximum() > 0)
            cut.push_back("page " + std::to_string(page) + " needs " +
                          std::to_string(frame->view()->minimumWidth()) + "x" +
                          std::to_string(frame->view()->minimumHeight()) + " in " +
                          std::to_string(scroll->viewport()->width()) + "x" +
                          std::to_string(scroll->viewport()->height()));
        if (shots) {
            scroll->grab().save(QStringLiteral("%1/page-%2-%3.png")
                                    .arg(QString::fromLocal8Bit(shots))
                                    .arg(page, 2, 10, QLatin1Char('0'))
                                    .arg(QString(GetParam()).mid(5)));
        }
        frame->showNormal();
        frame->close();
        pump();
    }
    EXPECT_TRUE(cut.empty()) << lines(cut);
}

INSTANTIATE_TEST_SUITE_P(Languages, PageWalk, testing::Values("lang_en", "lang_cn"),
                         cw::test::languageName);

// Every caption of every page template that the user may see (the page's own caption among
// them) has a non-empty text in section "Resource" of each language file the program ships,
// and every page's window has a title.
TEST(PageTexts, EveryCaptionHasAResourceTextInEachLanguageFile) {
    cw::test::shellQtApp();
    cw::test::ProgramFolder folder;
    cw::MessageBoxRecorder boxes;
    ASSERT_TRUE(theApp.InitInstance({}));
    const std::string files[] = {(cw::test::sourceDir() / "data" / "lang_en.lng").string(),
                                 (cw::test::sourceDir() / "data" / "lang_cn.lng").string()};
    std::vector<std::string> missing;
    auto need = [&](int page, int textId, const char* caption) {
        for (const std::string& file : files)
            if (cw::profile::getString(file, "Resource", std::to_string(textId)).empty())
                missing.push_back("page " + std::to_string(page) + " text " +
                                  std::to_string(textId) + " (\"" + caption + "\") in " +
                                  file.substr(file.rfind('/') + 1));
    };
    for (int page = 1; page < cw::kPageCount; ++page) {
        theApp.mainFrame()->OnOpenPage(cw::PageId{page});
        pump();
        cw::CChildFrame* frame = theApp.pageFrame(cw::PageId{page});
        ASSERT_NE(frame, nullptr) << page;
        if (frame->windowTitle().isEmpty())
            missing.push_back("page " + std::to_string(page) + " has no window title");
        const cw::Form& form = frame->view()->form();
        need(page, form.dialogTemplate()->id, form.dialogTemplate()->caption);
        for (const cw::Form::Entry& e : form.entries()) {
            // A control the template hides and the page never shows has no text to show.
            if (e.spec->hidden && !e.widget->isVisibleTo(frame->view())) continue;
            if (cw::hasCaption(e.spec->kind) && e.spec->textId() != cw::kNoText)
                need(page, e.spec->textId(), e.spec->caption);
        }
    }
    theApp.ExitInstance();
    EXPECT_TRUE(missing.empty()) << lines(missing);
}

}  // namespace
