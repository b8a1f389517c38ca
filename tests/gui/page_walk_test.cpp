// A walk over every page in both languages: each control lies inside its page and inside the
// group box that holds it and overlaps no other control; every page fits a maximised window
// of a 1600x1000 main window; and every caption of a page template has its text in section
// "Resource" of each shipped language file.
//
// With CW_SCREENSHOT_DIR set, the window walk saves each page as page-<n>-<language>.png there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_table.h"
#include "shell/page_view.h"
#include "support/shell_gui_env.h"
#include "widgets/form_builder.h"
#include "widgets/message_box.h"

namespace {

using cw::theApp;

// One finding a line (gtest prints only the first 32 entries of a vector).
std::string lines(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& f : found) text += f + "\n";
    return text;
}

void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::string where(int page, const QWidget* w) {
    return "page " + std::to_string(page) + " control " + std::to_string(cw::controlId(w));
}

// The controls of a page's template that the user sees: the page's own in-place editors
// (hidden in the template) and group boxes aside.
std::vector<QWidget*> shownControls(const cw::CPageView* page) {
    std::vector<QWidget*> shown;
    for (const cw::Form::Entry& e : page->form().entries())
        if (e.widget && !e.spec->hidden && e.widget->isVisibleTo(page) &&
            !qobject_cast<QGroupBox*>(e.widget.data()))
            shown.push_back(e.widget);
    return shown;
}

// What is out of place on a page: a control outside the page or outside its group box, and
// two controls on top of each other.
std::vector<std::string> misplacedControls(int pageIndex, const cw::CPageView* page) {
    std::vector<std::string> found;
    const QRect inside = page->rect();
    for (const cw::Form::Entry& e : page->form().entries()) {
        QWidget* w = e.widget;
        if (!w || e.spec->hidden || !w->isVisibleTo(page)) continue;
        if (!inside.contains(w->geometry()))
            found.push_back(where(pageIndex, w) + " lies outside the page");
        auto* box = qobject_cast<QGroupBox*>(page->form().item(e.spec->group));
        if (box && box != w && !box->geometry().contains(w->geometry()))
            found.push_back(where(pageIndex, w) + " lies outside group box " +
                            std::to_string(e.spec->group));
    }
    const std::vector<QWidget*> shown = shownControls(page);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found.push_back(where(pageIndex, shown[i]) + " overlaps control " +
                                std::to_string(cw::controlId(shown[j])));
    return found;
}

// The program started in one language, in a program folder of its own.
class PageWalk : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        cw::profile::setString(folder_.settingFile(), "setup", "language", GetParam());
        ASSERT_TRUE(theApp.InitInstance({}));
        QTest::qWait(15);
        pump();
    }
    void TearDown() override { theApp.ExitInstance(); }

    cw::CChildFrame* open(int page) {
        theApp.mainFrame()->OnOpenPage(cw::PageId{page});
        pump();
        return theApp.pageFrame(cw::PageId{page});
    }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
};

TEST_P(PageWalk, EveryControlLiesInsideItsPageAndItsGroupBoxAndOverlapsNoOther) {
    std::vector<std::string> found;
    for (int page = 1; page < cw::kPageCount; ++page) {
        cw::CChildFrame* frame = open(page);
        ASSERT_NE(frame, nullptr) << page;
        for (std::string& s : misplacedControls(page, frame->view())) found.push_back(s);
    }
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
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(5);
                         });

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
