#pragma once
// Shared by the zone, scan list and roaming page tests: the offscreen application, the
// English language file, a document made from the defaults, the page context the page under
// test is made on (its document, and a record of the pages it asks to refresh), and clicks on
// buttons (and, from grid_edit_steps.h, on grid cells).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "settings/setting.h"
#include "shell/page_view.h"
#include "support/fake_page_context.h"
#include "support/grid_edit_steps.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "widgets/grid_ctrl.h"

namespace cw::test {

class ChannelPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        shellQtApp();
        g_Setting.LangReader.Open((sourceDir() / "data" / "lang_en.lng").string());
        g_Setting.DeletedIndexMarker.resetAll();
    }

    ChannelPageTest() { doc->InitDefaults(); }

    // Shows the page and runs its set-up as the page machinery does.
    void open(CPageView* page) {
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page, cw::test::kPatienceMs));
        page->OnInitialUpdate();
    }

    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The text a grid shows in a cell.
    static std::string cellText(CGridCtrl* grid, int row, int col) {
        return grid->cell(row, col).text;
    }

    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
    // What the pages are made on instead of the program's context.
    FakePageContext ctx{doc.get()};
    std::vector<PageId>& refreshed = ctx.refreshed;
};

}  // namespace cw::test
