// The factory options dialog: the access code unlocks the options one way, letters cannot be
// typed, OK hands the options back and Cancel keeps the old ones.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "link/gui/embedded_dlg.h"
#include "link/gui/factory_dlg.h"
#include "settings/setting.h"
#include "shell/service_dialogs.h"
#include "support/shell_gui_env.h"

namespace {

using cw::CFactoryDlg;

class FactoryDlgTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        saved_ = cw::g_Setting.sFactoryCode;
        cw::g_Setting.sFactoryCode = "24681357";
    }
    void TearDown() override { cw::g_Setting.sFactoryCode = saved_; }

    static bool unlocked(const CFactoryDlg& dlg) {
        return dlg.form().item(CFactoryDlg::kOption1Id)->isEnabled() &&
               dlg.form().item(CFactoryDlg::kOption2Id)->isEnabled() &&
               dlg.form().item(CFactoryDlg::kOkId)->isEnabled();
    }
    static QLineEdit* code(const CFactoryDlg& dlg) {
        return dlg.form().item<QLineEdit>(CFactoryDlg::kCodeId);
    }

    std::string saved_;
};

TEST_F(FactoryDlgTest, TheEighthDigitUnlocksAndItStaysUnlocked) {
    CFactoryDlg dlg(nullptr, 1, 0);
    EXPECT_TRUE(dlg.form().item<QCheckBox>(CFactoryDlg::kOption1Id)->isChecked());
    EXPECT_FALSE(dlg.form().item<QCheckBox>(CFactoryDlg::kOption2Id)->isChecked());
    EXPECT_FALSE(unlocked(dlg));
    QTest::keyClicks(code(dlg), "2468135");
    EXPECT_FALSE(unlocked(dlg)) << "seven digits";
    QTest::keyClicks(code(dlg), "7");
    EXPECT_TRUE(unlocked(dlg));
    // Backspace and then a non-matching "1" leave text that no longer matches, yet everything
    // stays enabled.
    QTest::keyClick(code(dlg), Qt::Key_Backspace);
    code(dlg)->setText("1");
    EXPECT_TRUE(unlocked(dlg)) << "a match only ever unlocks";
}

TEST_F(FactoryDlgTest, TheCodeFieldTakesDigitsOnly) {
    CFactoryDlg dlg(nullptr, 0, 0);
    // Each letter is dropped as it is typed, so only "24681357" lands; this matches the code and
    // unlocks.
    QTest::keyClicks(code(dlg), "24a68b135c7");
    EXPECT_EQ(code(dlg)->text(), QStringLiteral("24681357"));
    EXPECT_TRUE(unlocked(dlg));
    EXPECT_EQ(code(dlg)->echoMode(), QLineEdit::Password);
}

TEST_F(FactoryDlgTest, WithoutACodeInTheSettingsNothingUnlocks) {
    // With an empty stored code, even the digits that unlock elsewhere unlock nothing, and an
    // emptied field does not match the empty code either.
    cw::g_Setting.sFactoryCode.clear();
    CFactoryDlg dlg(nullptr, 0, 0);
    QTest::keyClicks(code(dlg), "24681357");
    EXPECT_FALSE(unlocked(dlg));
    code(dlg)->clear();
    EXPECT_FALSE(unlocked(dlg));
}

// Runs the registered factory command's dialog, acting on it once it shows.
bool runFactory(int& option1, int& option2, std::function<void(CFactoryDlg&)> act) {
    // Registering the dialogs on the program context is what lets factory() below build a
    // CFactoryDlg.
    cw::RegisterServiceDialogs(cw::programContext());
    // The zero-delay timer fires only once events are processed, which happens inside the modal
    // loop that factory() runs. At that point the active modal widget is the dialog, and act works
    // on it. A failing ASSERT leaves only this lambda.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<CFactoryDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        act(*dlg);
    });
    // The two options are passed by reference. The tests check that OK writes them and Cancel
    // leaves them.
    return cw::serviceDialogs().factory(nullptr, option1, option2);
}

TEST_F(FactoryDlgTest, OkHandsBackTheOptions) {
    // Starting from 0 and 1, clicking each box once should come back as 1 and 0.
    int option1 = 0, option2 = 1;
    const bool ok = runFactory(option1, option2, [](CFactoryDlg& dlg) {
        code(dlg)->setText("24681357");
        dlg.form().item<QCheckBox>(CFactoryDlg::kOption1Id)->click();
        dlg.form().item<QCheckBox>(CFactoryDlg::kOption2Id)->click();
        dlg.form().item<QPushButton>(CFactoryDlg::kOkId)->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(option1, 1);
    EXPECT_EQ(option2, 0);
}

TEST_F(FactoryDlgTest, CancelAfterUnlockingKeepsTheOldOptions) {
    // The same two clicks would give 0 and 1, but Cancel leaves the 1 and 0 passed in.
    int option1 = 1, option2 = 0;
    const bool ok = runFactory(option1, option2, [](CFactoryDlg& dlg) {
        code(dlg)->setText("24681357");
        dlg.form().item<QCheckBox>(CFactoryDlg::kOption1Id)->click();
        dlg.form().item<QCheckBox>(CFactoryDlg::kOption2Id)->click();
        dlg.form().item<QPushButton>(CFactoryDlg::kCancelId)->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(option1, 1);
    EXPECT_EQ(option2, 0);
}

TEST_F(FactoryDlgTest, EnterDoesNotConfirmWhileLocked) {
    int option1 = 0, option2 = 0;
    const bool ok = runFactory(option1, option2, [](CFactoryDlg& dlg) {
        // Return on the code field while the dialog is locked does not accept it. The dialog is
        // still shown, so the test rejects it itself to let factory() return.
        QTest::keyClick(code(dlg), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        dlg.reject();
    });
    EXPECT_FALSE(ok);
}

}  // namespace
