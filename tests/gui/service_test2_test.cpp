// The test values dialog against the simulated radio: its item list, the buttons and arrow
// keys, the connection errors it shows, and the link closed when it ends.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "link/gui/test2_dlg.h"
#include "settings/setting.h"
#include "support/fake_page_context.h"
#include "support/service_sim.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace {

using cw::CTest2Dlg;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;

// One simulated radio, the radio of the context the dialog is made on.
class Test2DlgTest : public testing::Test {
  protected:
    // The language file has to open, since Open returns 1 on success here. The error texts checked
    // below come from GetLangString.
    void SetUp() override {
        cw::test::shellQtApp();
        ASSERT_EQ(cw::g_Setting.LangReader.Open(
                      (cw::test::sourceDir() / "data" / "lang_en.lng").string()),
                  1);
    }
    void TearDown() override { cw::g_Setting.LangReader.Close(); }
    // Each test builds its own simulated radio before making the dialog. The context's radio gets
    // the simulation's link factory and clock, so every session the dialog opens talks to this
    // simulation.
    void useRadio(const Scenario& s) {
        sim_ = std::make_unique<cw::test::ServiceSim>(s);
        ctx_.radio = {sim_->factory(), &sim_->link.clock()};
    }
    // The value the dialog shows is the label's text, empty until an action reads or steps an
    // item.
    static QString shown(const CTest2Dlg& dlg) {
        return dlg.form().item<QLabel>(CTest2Dlg::kValueId)->text();
    }
    static void press(CTest2Dlg& dlg, Qt::Key key) {
        // Keys go to the item list, which is where the dialog handles the arrow keys.
        QTest::keyClick(dlg.form().item(CTest2Dlg::kItemListId), key);
    }

    std::unique_ptr<cw::test::ServiceSim> sim_;
    cw::test::FakePageContext ctx_;
    // Message boxes are recorded here rather than shown, so the tests can check them.
    cw::MessageBoxRecorder boxes_;
};

TEST_F(Test2DlgTest, ListsTheTuningItemsAndShowsNothingYet) {
    useRadio(Scenario{});
    CTest2Dlg dlg(ctx_);
    auto* list = dlg.form().item<QComboBox>(CTest2Dlg::kItemListId);
    // The list starts filled with 55 items on the first one, and no frame has gone to the radio
    // yet.
    EXPECT_EQ(list->count(), 55);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(shown(dlg).isEmpty());
    EXPECT_EQ(sim_->count(FrameKind::TestMode), 0) << "nothing is sent before the first action";
}

TEST_F(Test2DlgTest, ButtonsReadStepAndStore) {
    // Read shows 700. Two increases and one decrease give 701, and Store puts 701 into item 1's
    // stored value with no message box.
    useRadio(Scenario{}.testItem(1, 700, 700));
    CTest2Dlg dlg(ctx_);
    dlg.form().item<QPushButton>(CTest2Dlg::kReadId)->click();
    EXPECT_EQ(shown(dlg), QStringLiteral("700"));
    dlg.form().item<QPushButton>(CTest2Dlg::kIncreaseId)->click();
    dlg.form().item<QPushButton>(CTest2Dlg::kIncreaseId)->click();
    dlg.form().item<QPushButton>(CTest2Dlg::kDecreaseId)->click();
    EXPECT_EQ(shown(dlg), QStringLiteral("701"));
    dlg.form().item<QPushButton>(CTest2Dlg::kStoreId)->click();
    EXPECT_EQ(sim_->radio().testItems[1].stored, 701);
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Test2DlgTest, ArrowKeysStepAndMoveBetweenItems) {
    useRadio(Scenario{}.testItem(1, 10, 10).testItem(2, 20, 20));
    CTest2Dlg dlg(ctx_);
    // The dialog is shown so that the key presses and the focus check below act on a live widget.
    dlg.show();
    press(dlg, Qt::Key_Right);  // steps item 1 from the value it holds (none read yet: 0)
    EXPECT_EQ(shown(dlg), QStringLiteral("1"));
    // Down moves to the second item and reads it, showing 20, and focus goes to the focus frame.
    press(dlg, Qt::Key_Down);
    EXPECT_EQ(dlg.form().item<QComboBox>(CTest2Dlg::kItemListId)->currentIndex(), 1);
    EXPECT_EQ(shown(dlg), QStringLiteral("20"));
    EXPECT_EQ(dlg.focusWidget(), dlg.form().item(CTest2Dlg::kFocusFrameId));
    press(dlg, Qt::Key_Left);
    EXPECT_EQ(shown(dlg), QStringLiteral("19"));
    press(dlg, Qt::Key_Up);
    // The second Up changes nothing, because the list stops at the first item.
    press(dlg, Qt::Key_Up);  // stops at item 1
    EXPECT_EQ(dlg.form().item<QComboBox>(CTest2Dlg::kItemListId)->currentIndex(), 0);
    // Two reads were made, one for each of the two moves that changed the item. The Right press
    // stepped without reading, and the stop at the top did not read either.
    EXPECT_EQ(sim_->count(FrameKind::TestRead), 2);
}

TEST_F(Test2DlgTest, ConnectionErrorsAreShown) {
    // The first test-mode frame is answered with a NAK. The first Read then shows the test-mode
    // error under the error caption and leaves the link closed.
    useRadio(
        Scenario{}.fault(cw::test::simFault(FrameKind::TestMode, 1, cw::radiosim::FaultType::Nak)));
    CTest2Dlg dlg(ctx_);
    dlg.form().item<QPushButton>(CTest2Dlg::kReadId)->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, cw::g_Setting.GetLangString("IDS_ERR_TMode"));
    EXPECT_EQ(boxes_.shown()[0].caption, cw::g_Setting.GetLangString("IDS_ERROR"));
    EXPECT_FALSE(sim_->link.isOpen());

    // With the link unavailable, the next Read fails to connect. Its text starts with the
    // port-connection text, and a newline plus the device named by the link settings follows.
    sim_->link.setAvailable(false);
    dlg.form().item<QPushButton>(CTest2Dlg::kReadId)->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    // The port's text, then the device the settings name.
    const std::string base = cw::g_Setting.GetLangString("IDS_ERR_PORTCONN");
    EXPECT_EQ(boxes_.shown()[1].text.substr(0, base.size()), base);
    EXPECT_NE(boxes_.shown()[1].text.find("\n" + cw::serialDeviceOf(cw::linkSettings())),
              std::string::npos);
    // Both boxes reach the dialog's own context as well as the recorder.
    EXPECT_EQ(ctx_.boxes.size(), 2u) << "both through the dialog's context";
}

TEST_F(Test2DlgTest, TheLinkIsClosedWhenTheDialogEnds) {
    useRadio(Scenario{});
    CTest2Dlg dlg(ctx_);
    dlg.show();
    dlg.form().item<QPushButton>(CTest2Dlg::kReadId)->click();
    ASSERT_TRUE(sim_->link.isOpen());
    // Rejecting the dialog closes the link that Read opened.
    dlg.reject();
    EXPECT_FALSE(sim_->link.isOpen());
}

}  // namespace
