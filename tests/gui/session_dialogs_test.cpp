// The port dialog and the two password prompts, offscreen.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "link/gui/password_dlg.h"
#include "link/gui/port_dlg.h"
#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "support/fake_page_context.h"
#include "support/pty_pair.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace {

using namespace cw;

// ---------------------------------------------------------------------------------------
// Service codes

class ServicePasswordTest : public ::testing::Test {
  protected:
    // Both services get known codes and both locks are cleared. TearDown clears them again so that
    // no unlock carries into a later test.
    void SetUp() override {
        cw::test::shellQtApp();
        g_Setting.sEmbeddedPassword = "Emb42x";
        g_Setting.sTestPassword = "Tst77q";
        g_Setting.bEmbeddedUnlocked = 0;
        g_Setting.bTestUnlocked = 0;
    }
    void TearDown() override {
        g_Setting.sEmbeddedPassword.clear();
        g_Setting.sTestPassword.clear();
        g_Setting.bEmbeddedUnlocked = 0;
        g_Setting.bTestUnlocked = 0;
    }

    // Types `code` into the prompt of `service` and presses OK: whether the prompt accepted.
    bool tryCode(int service, const QString& code, MessageBoxRecorder& boxes) {
        // Each try gets a fresh context and dialog. The caller's recorder is the one that sees the
        // box of a refusal.
        cw::test::FakePageContext ctx;
        CPasswordDlg dlg(ctx);
        // The service number picks which stored code the typed text is compared with and which
        // unlock flag is set.
        dlg.m_nService = service;
        dlg.form().item<QLineEdit>(CPasswordDlg::kEditId)->setText(code);
        // OnOK is called without showing the dialog. The result is Accepted only when the code
        // matches.
        dlg.OnOK();
        const bool accepted = dlg.result() == QDialog::Accepted;
        // An accepted code shows no box, and a refused one shows at least one; the cases below
        // require exactly one.
        EXPECT_EQ(boxes.shown().empty(), accepted);
        EXPECT_EQ(ctx.boxes.size(), boxes.shown().size()) << "through the dialog's context";
        return accepted;
    }
};

TEST_F(ServicePasswordTest, EachServiceTakesOnlyItsOwnCodeExactly) {
    struct Case {
        int service;
        const char* typed;
        bool accepted;
    };
    // Only the exact code of the service itself is accepted. The other service's code, a change of
    // letter case, a shorter prefix and empty text are all refused.
    const Case cases[] = {
        {CPasswordDlg::kServiceTest, "Tst77q", true},
        {CPasswordDlg::kServiceTest, "Emb42x", false},  // the other service's code
        {CPasswordDlg::kServiceTest, "TST77Q", false},  // letter case differs
        {CPasswordDlg::kServiceTest, "Tst77", false},
        {CPasswordDlg::kServiceTest, "", false},
        {CPasswordDlg::kServiceEmbedded, "Emb42x", true},
        {CPasswordDlg::kServiceEmbedded, "emb42x", false},
        {CPasswordDlg::kServiceEmbedded, "Tst77q", false},
    };
    for (const auto& c : cases) {
        // Both flags are reset for every case, so the checks below see only this case's effect.
        g_Setting.bEmbeddedUnlocked = g_Setting.bTestUnlocked = 0;
        MessageBoxRecorder boxes;
        EXPECT_EQ(tryCode(c.service, QString::fromLatin1(c.typed), boxes), c.accepted) << c.typed;
        if (!c.accepted) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_ConfirmPasswordErr"));
        }
        // Only the guarded service is unlocked.
        EXPECT_EQ(g_Setting.bTestUnlocked, c.accepted && c.service == CPasswordDlg::kServiceTest);
        EXPECT_EQ(g_Setting.bEmbeddedUnlocked,
                  c.accepted && c.service == CPasswordDlg::kServiceEmbedded);
    }
}

TEST_F(ServicePasswordTest, WrongCodeKeepsThePromptForAnotherTry) {
    MessageBoxRecorder boxes;
    cw::test::FakePageContext ctx;
    CPasswordDlg dlg(ctx);
    dlg.m_nService = CPasswordDlg::kServiceTest;
    auto* edit = dlg.form().item<QLineEdit>(CPasswordDlg::kEditId);
    edit->setText("nope");
    // A refusal marks the result Rejected but leaves the dialog usable. The right code on a second
    // OnOK accepts it, and the whole exchange shows only the one box.
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(g_Setting.bTestUnlocked, 0);
    edit->setText("Tst77q");
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_Setting.bTestUnlocked, 1);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ServicePasswordTest, MissingSettingRefusesEveryCode) {
    // With the test service's stored code emptied, every typed text is refused, the empty one
    // included.
    g_Setting.sTestPassword.clear();
    for (const char* typed : {"", "Tst77q", "Emb42x"}) {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(tryCode(CPasswordDlg::kServiceTest, QString::fromLatin1(typed), boxes));
    }
    EXPECT_EQ(g_Setting.bTestUnlocked, 0);
    // The other service still works.
    MessageBoxRecorder boxes;
    // The embedded service keeps its own code and still accepts it.
    EXPECT_TRUE(tryCode(CPasswordDlg::kServiceEmbedded, "Emb42x", boxes));
}

TEST_F(ServicePasswordTest, CodeFieldHidesItsCharactersAndStopsAt8) {
    cw::test::FakePageContext ctx;
    CPasswordDlg dlg(ctx);
    auto* edit = dlg.form().item<QLineEdit>(CPasswordDlg::kEditId);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // Ten letters are typed and only the first eight are kept.
    QTest::keyClicks(edit, "ABCDEFGHIJ");
    EXPECT_EQ(edit->text(), "ABCDEFGH");
}

// ---------------------------------------------------------------------------------------
// Radio password prompt

TEST(RadioPasswordPrompt, TakesUpTo8DigitsOnlyAndHandsThemOn) {
    // This test has no fixture, so it makes sure the Qt application exists itself.
    cw::test::shellQtApp();
    CInputPasswordDlg dlg;
    auto* edit = dlg.form().item<QLineEdit>(CInputPasswordDlg::kEditId);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // The letters and the '-' are dropped, which leaves 12345678901, and the field keeps only the
    // first eight digits, 12345678.
    QTest::keyClicks(edit, "12ab34-5678901");
    EXPECT_EQ(edit->text(), "12345678");
    dlg.form().item<QPushButton>(CInputPasswordDlg::kOkId)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // After OK, the accepted digits are handed on through m_sPassword.
    EXPECT_EQ(dlg.m_sPassword, "12345678");
}

// ---------------------------------------------------------------------------------------
// Port dialog

class PortDialogTest : public ::testing::Test {
  protected:
    // Both settings files live in the temporary folder and are written with known values. The
    // setting file has com=1 and btl=3, and the record file has no btl. The link settings are
    // reset here and restored in TearDown.
    void SetUp() override {
        cw::test::shellQtApp();
        g_Setting.sSettingFile = (dir_ / "setting.txt").string();
        g_Setting.sRecordSettingFile = (dir_ / "setting.ini").string();
        cw::test::writeFile(g_Setting.sSettingFile, "[setup]\nCommType=0\ncom=1\nbtl=3\n");
        cw::test::writeFile(g_Setting.sRecordSettingFile, "[setup]\nCommType=0\ncom=1\n");
        saved_ = linkSettings();
        linkSettings() = LinkSettings{};
    }
    void TearDown() override {
        linkSettings() = saved_;
        g_Setting.sSettingFile.clear();
        g_Setting.sRecordSettingFile.clear();
    }

    // A COM port: dev/ttyS(n-1) backed by a pseudo-terminal, with a UART in sysfs.
    void addCom(int n) { addTty("ttyS" + std::to_string(n - 1), true); }
    // Each device is a symlink under the temporary dev folder pointing at a pseudo-terminal's
    // slave. A UART device also gets a type file under sys/class/tty/<name>. The device's path is
    // returned.
    std::string addTty(const std::string& name, bool uart = false) {
        ptys_.push_back(std::make_unique<cw::test::PtyPair>());
        std::filesystem::create_directories(dir_ / "dev");
        std::filesystem::create_symlink(ptys_.back()->slavePath(), dir_ / "dev" / name);
        if (uart) {
            auto sys = dir_ / "sys" / "class" / "tty" / name;
            std::filesystem::create_directories(sys);
            cw::test::writeFile(sys / "type", "4\n");
        }
        return (dir_ / "dev" / name).string();
    }
    // These roots make the dialog scan the temporary tree instead of the system's device folders.
    DeviceRoots roots() const {
        DeviceRoots r;
        r.dev = dir_ / "dev";
        r.sys = dir_ / "sys";
        return r;
    }
    // How the list names COM n: its number and the device it opens.
    QString comLabel(int n) const {
        // For example, comLabel(3) is "COM3 (<dir>/dev/ttyS2)".
        return QString::fromStdString("COM" + std::to_string(n) + " (" +
                                      (dir_ / "dev" / ("ttyS" + std::to_string(n - 1))).string() +
                                      ")");
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    static QComboBox* list(const CPortDlg& dlg, int id) { return dlg.form().item<QComboBox>(id); }
    // Gives -1 when the key is absent from the file.
    int setting(const std::string& file, const char* key) {
        return profile::getInt(file, "setup", key, -1);
    }

    cw::test::TempDir dir_;
    // The pairs live as long as the fixture, because the symlinks point at their slaves.
    std::vector<std::unique_ptr<cw::test::PtyPair>> ptys_;
    LinkSettings saved_;
};

TEST_F(PortDialogTest, ListsThePortsAndSelectsTheCurrentOne) {
    addCom(3);
    addCom(7);
    linkSettings().com = 7;
    linkSettings().btl = 6;
    CPortDlg dlg(nullptr, roots());
    // COM3 and COM7 are listed, and com=7 selects index 1. The link types are COM then USB, and
    // btl 6 shows 921600 out of seven rates.
    EXPECT_EQ(items(list(dlg, CPortDlg::kPortId)), (QStringList{comLabel(3), comLabel(7)}));
    EXPECT_EQ(list(dlg, CPortDlg::kPortId)->currentIndex(), 1);
    EXPECT_EQ(items(list(dlg, CPortDlg::kLinkTypeId)), (QStringList{"COM", "USB"}));
    EXPECT_EQ(list(dlg, CPortDlg::kBaudId)->count(), 7);
    EXPECT_EQ(list(dlg, CPortDlg::kBaudId)->currentText(), "921600");
    EXPECT_EQ(linkSettings().com, 7);
}

TEST_F(PortDialogTest, MissingPortBecomesTheFirstOneEvenOnCancel) {
    addCom(3);
    // COM5 has no device, so the dialog selects the first port. The link settings take com 3 even
    // though the dialog is cancelled, while the file keeps its 1.
    linkSettings().com = 5;
    {
        CPortDlg dlg(nullptr, roots());
        EXPECT_EQ(list(dlg, CPortDlg::kPortId)->currentIndex(), 0);
        dlg.reject();
    }
    EXPECT_EQ(linkSettings().com, 3);
    EXPECT_EQ(setting(g_Setting.sSettingFile, "com"), 1);  // Cancel writes nothing
}

TEST_F(PortDialogTest, NoPortMeansPortZero) {
    linkSettings().com = 4;
    // With no port at all, the list is empty and com becomes 0.
    CPortDlg dlg(nullptr, roots());
    EXPECT_EQ(list(dlg, CPortDlg::kPortId)->count(), 0);
    EXPECT_EQ(linkSettings().com, 0);
}

TEST_F(PortDialogTest, UsbDisablesThePortAndBaudLists) {
    addCom(1);
    CPortDlg dlg(nullptr, roots());
    EXPECT_TRUE(list(dlg, CPortDlg::kPortId)->isEnabled());
    // Index 1 is USB. The choice goes into CommType at once and disables both the port list and
    // the baud list, and going back to COM enables them again.
    list(dlg, CPortDlg::kLinkTypeId)->setCurrentIndex(1);
    EXPECT_EQ(linkSettings().CommType, 1);
    EXPECT_FALSE(list(dlg, CPortDlg::kPortId)->isEnabled());
    EXPECT_FALSE(list(dlg, CPortDlg::kBaudId)->isEnabled());
    list(dlg, CPortDlg::kLinkTypeId)->setCurrentIndex(0);
    EXPECT_EQ(linkSettings().CommType, 0);
    EXPECT_TRUE(list(dlg, CPortDlg::kPortId)->isEnabled());
    EXPECT_TRUE(list(dlg, CPortDlg::kBaudId)->isEnabled());
}

TEST_F(PortDialogTest, BaudIsWrittenAtOnceAndCancelKeepsIt) {
    addCom(1);
    {
        CPortDlg dlg(nullptr, roots());
        // Baud index 5 goes to the link settings and the setting file as soon as it is picked, and
        // Cancel keeps it. The record file still has no btl.
        list(dlg, CPortDlg::kBaudId)->setCurrentIndex(5);
        dlg.reject();
    }
    EXPECT_EQ(linkSettings().btl, 5);
    EXPECT_EQ(setting(g_Setting.sSettingFile, "btl"), 5);
    EXPECT_EQ(setting(g_Setting.sRecordSettingFile, "btl"), -1);
}

TEST_F(PortDialogTest, OkWritesBothSettingsFiles) {
    addCom(2);
    // ttyUSB0 has no UART entry and is listed by its path after COM2. Picking it sets comdevice,
    // and picking COM2 again sets com 2 and clears comdevice.
    const std::string usb = addTty("ttyUSB0");
    CPortDlg dlg(nullptr, roots());
    ASSERT_EQ(items(list(dlg, CPortDlg::kPortId)),
              (QStringList{comLabel(2), QString::fromStdString(usb)}));
    list(dlg, CPortDlg::kPortId)->setCurrentIndex(1);
    EXPECT_EQ(linkSettings().comdevice, usb);
    list(dlg, CPortDlg::kPortId)->setCurrentIndex(0);
    EXPECT_EQ(linkSettings().com, 2);
    EXPECT_TRUE(linkSettings().comdevice.empty());
    list(dlg, CPortDlg::kLinkTypeId)->setCurrentIndex(1);
    // OK writes CommType and com to both files. The setting file's btl of 3 from SetUp becomes 0,
    // the value the link settings hold, which nothing in this test changed.
    dlg.OnOK();
    for (const std::string& file : {g_Setting.sSettingFile, g_Setting.sRecordSettingFile}) {
        EXPECT_EQ(setting(file, "CommType"), 1) << file;
        EXPECT_EQ(setting(file, "com"), 2) << file;
    }
    EXPECT_EQ(setting(g_Setting.sSettingFile, "btl"), 0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(PortDialogTest, ConfiguredDeviceOutsideTheListStays) {
    addCom(1);
    cw::test::PtyPair pty;  // a simulated radio's terminal, say
    // A configured device outside the dev root is added after the scanned ports, selected, and
    // kept in the link settings.
    linkSettings().comdevice = pty.slavePath();
    CPortDlg dlg(nullptr, roots());
    const QStringList names = items(list(dlg, CPortDlg::kPortId));
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[1].toStdString(), pty.slavePath());
    EXPECT_EQ(list(dlg, CPortDlg::kPortId)->currentIndex(), 1);
    EXPECT_EQ(linkSettings().comdevice, pty.slavePath());
}

TEST_F(PortDialogTest, ConfiguredDeviceNotThereYetStaysListedAndChosen) {
    addCom(1);
    // A device path that does not exist yet is still listed and chosen, and OK saves it as
    // comdevice in the setting file.
    const std::string later = (dir_ / "radiosim0").string();  // started after the dialog opens
    linkSettings().comdevice = later;
    {
        CPortDlg dlg(nullptr, roots());
        EXPECT_EQ(items(list(dlg, CPortDlg::kPortId)),
                  (QStringList{comLabel(1), QString::fromStdString(later)}));
        EXPECT_EQ(list(dlg, CPortDlg::kPortId)->currentIndex(), 1);
        dlg.OnOK();
    }
    EXPECT_EQ(linkSettings().comdevice, later);
    EXPECT_EQ(profile::getString(g_Setting.sSettingFile, "setup", "comdevice"), later);
}

}  // namespace
