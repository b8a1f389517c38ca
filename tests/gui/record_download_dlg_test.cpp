// The call-record window's download, erase, port dialog and address field, offscreen: against
// the in-process simulated radio for the buttons, messages and closing, and against the
// simulated radio on a pseudo-terminal for a whole download through the real serial code.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_port_dlg.h"
#include "record/record_data_file.h"
#include "record/record_setting.h"
#include "record/unit_db.h"
#include "settings/link_settings.h"
#include "support/patience.h"
#include "support/pty_pair.h"
#include "support/pty_radio.h"
#include "support/record_gui_env.h"
#include "support/rw_session_harness.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

using namespace cw;
using D = CRecordDlg;
using radiosim::CallRecord;
using radiosim::Fault;
using radiosim::FaultType;
using radiosim::FrameKind;
using radiosim::Scenario;

// Builds n calls, all on 2024-05-07 at 09:30, listed with year 2024; the seconds are i mod 60,
// other ids 2000+i, each call 3.5 s long, and each has its own voice pattern seeded with i+1.
std::vector<CallRecord> someCalls(int n, std::size_t voiceBytes) {
    std::vector<CallRecord> calls(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& c = calls[static_cast<std::size_t>(i)];
        c.recordType = 1;
        c.callType = 1;
        c.localId = 1000;
        c.otherId = static_cast<std::uint32_t>(2000 + i);
        c.year = 24;
        c.month = 5;
        c.day = 7;
        c.hour = 9;
        c.minute = 30;
        c.second = i % 60;
        c.lengthTenths = 35;
        c.voice = radiosim::voicePattern(voiceBytes, static_cast<std::uint32_t>(i + 1));
    }
    return calls;
}

// The voice bytes of all calls, joined in call order: the data file a whole download writes must
// equal this.
std::vector<std::uint8_t> allVoice(const std::vector<CallRecord>& calls) {
    std::vector<std::uint8_t> out;
    for (const auto& c : calls) out.insert(out.end(), c.voice.begin(), c.voice.end());
    return out;
}

// Builds one fault for the nth frame of a kind, repeated `times` times.
Fault on(FrameKind kind, int nth, FaultType type, int times = 1) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.times = times;
    f.type = type;
    return f;
}

// SetUp saves the process-wide link settings and TearDown restores them after the program is gone,
// so a test that points the link at a serial device leaves later tests unchanged.
class RecordDownloadDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::shellQtApp();
        saved_ = linkSettings();
    }
    void TearDown() override {
        app_.reset();
        linkSettings() = saved_;
    }

    // The program with a previous download (one call, "before" in the data file) and the
    // in-process simulated radio of `scenario` as its link.
    void start(const Scenario& scenario) {
        // The simulated radio is made before the program and declared before app_, so it outlives
        // every link the program opens.
        radio_ = std::make_unique<test::SimRadio>(scenario);
        app_ = std::make_unique<CRecordApp>(folder_.options(&clock_));
        ASSERT_TRUE(app_->InitInstance());
        // The earlier download is one stored call (other id 99) and a data file reading "before";
        // failing and aborted downloads must leave both as they are.
        ASSERT_TRUE(test::storeEarlierDownload(*app_));
        // Every link the dialog opens is a hooked link on the simulated radio that runs onWrite
        // for each frame; opens_ counts how many were opened.
        dlg().m_LinkFactory = [this](const LinkRequest&) {
            ++opens_;
            return std::make_unique<test::HookedLink>(radio_->link, radio_->onWrite);
        };
        // The dialog gets the simulated link's clock for timing its link.
        dlg().m_pLinkClock = &radio_->link.clock();
    }
    CRecordDlg& dlg() { return *app_->dialog(); }
    template <class T>
    T* item(int id) {
        return dlg().form().item<T>(id);
    }
    int rows() { return dlg().list()->model()->rowCount(); }
    QString cell(int row, int col) {
        return dlg().list()->model()->index(row, col).data().toString();
    }
    QString status() { return item<QLabel>(D::kStatus)->text(); }
    QString lang(const char* key) { return qtext(app_->m_Setting.GetLangString(key)); }
    int storedRows() {
        RecordTable t;
        return app_->m_DB.QueryRecords(allRecords(), t);
    }
    std::string dataFile() { return test::readFile(app_->m_Setting.sDataFile); }
    // Pumps the window's events until the download has ended.
    testing::AssertionResult waitForEnd() {
        // Waits, pumping events, until m_bDownloading drops, or fails after the test patience runs
        // out.
        return test::comesInTime([&] { return !dlg().m_bDownloading; }, "the download's end");
    }
    // Counts the frames the simulated radio has seen so far, from its transcript.
    int frames() { return static_cast<int>(radio_->link.transcript().size()); }

    test::RecordProgramFolder folder_;
    test::FixedWallClock clock_{test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
    MessageBoxRecorder boxes_;
    std::unique_ptr<test::SimRadio> radio_;
    std::unique_ptr<CRecordApp> app_;
    LinkSettings saved_;
    int opens_ = 0;
};

TEST_F(RecordDownloadDlgTest, ReadDownloadsListsAndEnablesTheButtonsAgain) {
    const auto calls = someCalls(3, 5000);
    Scenario sc;
    sc.recordArea(0xA00000, calls).strict();
    start(sc);
    item<QPushButton>(D::kRead)->click();
    // Clicking Read starts the download without blocking: the flag is set at once, and Erase is
    // disabled too, along with the four buttons that EnableButtons switches.
    EXPECT_TRUE(dlg().m_bDownloading);
    for (int id : {D::kRead, D::kQuery, D::kPlay, D::kStop, D::kErase})
        EXPECT_FALSE(item<QPushButton>(id)->isEnabled()) << id;
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(status(), lang("IDS_READ_SUCCESSFUL"));
    EXPECT_EQ(item<QProgressBar>(D::kProgress)->value(), 100);
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, 6), "2024-05-07 09:30:00");
    EXPECT_EQ(cell(2, 4), "2002");
    EXPECT_EQ(storedRows(), 3);
    const auto data = test::readBytes(app_->m_Setting.sDataFile);
    EXPECT_EQ(data, allVoice(calls));
    for (int id : {D::kRead, D::kQuery, D::kPlay, D::kStop, D::kErase})
        EXPECT_TRUE(item<QPushButton>(id)->isEnabled()) << id;
    // The record area's base is the new start address, shown in the (hidden) field.
    EXPECT_EQ(app_->m_Setting.nRWStartAddress.load(), 0xA00000u);
    EXPECT_EQ(item<QLineEdit>(D::kAddrEdit)->text(), "A00000");
}

TEST_F(RecordDownloadDlgTest, ListAllDuringTheDownloadShowsThePreviousCallsAndEnablesNothing) {
    Scenario sc;
    sc.recordArea(0xA00000, someCalls(3, 100)).strict();
    start(sc);
    // The worker stops at its first directory read until the test lets it go on.
    std::atomic<bool> held{false}, release{false};
    // onWrite is called with the frame count; the worker is held at the 11th frame, which is taken
    // as its first directory read, until release is set.
    radio_->onWrite = [&](std::size_t n) {
        if (n != 11) return;
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Let go however the test ends: a failed step never leaves the worker held.
    struct LetGo {
        std::atomic<bool>& release;
        ~LetGo() { release = true; }
    } letGo{release};
    item<QPushButton>(D::kRead)->click();
    ASSERT_TRUE(
        test::comesInTime([&] { return held.load(); }, "the worker at its first directory read"));
    // Timer 1 shows the running download.
    EXPECT_TRUE(test::comesInTime([&] { return status().startsWith(lang("IDS_REAR")); },
                                  "timer 1 to show the running download"));
    EXPECT_EQ(status(), lang("IDS_REAR") + " 0%");

    // Listing all during the download shows only the earlier call (other id 99), and since
    // m_bDownloading is set the buttons stay disabled.
    item<QPushButton>(D::kQueryAll)->click();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 4), "99");
    EXPECT_FALSE(item<QPushButton>(D::kRead)->isEnabled());
    EXPECT_FALSE(item<QPushButton>(D::kErase)->isEnabled());
    item<QPushButton>(D::kErase)->click();  // disabled: nothing happens
    EXPECT_TRUE(boxes_.shown().empty());

    release = true;
    ASSERT_TRUE(waitForEnd());
    // Once the download ends, the list holds the three new calls and Read is enabled again.
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(item<QPushButton>(D::kRead)->isEnabled());
}

TEST_F(RecordDownloadDlgTest, AFailureShowsItsMessageThenEndsAndKeepsThePreviousDownload) {
    Scenario sc;
    // The fifth read frame gets no reply, which ends the download with a read error.
    sc.recordArea(0xA00000, someCalls(3, 100)).fault(on(FrameKind::Read, 5, FaultType::NoReply));
    start(sc);
    QString statusWhileShown;
    int stateWhileShown = -1;
    // Runs while the recorded box is "open": it waits until the status line shows the reading text
    // at the percentage reached, and saves the text and state.
    boxes_.onShow = [&](const RecordedMessageBox&) {
        // A real box runs its own event loop, so the status poll goes on while it is open: it
        // shows the download reading, at the share it had reached when it stopped for the box.
        const QString reading =
            lang("IDS_REAR") + QString(" %1%").arg(dlg().m_Status.percent.load());
        EXPECT_TRUE(test::comesInTime([&] { return status() == reading; },
                                      "the status poll to show the download reading"))
            << status().toStdString();
        statusWhileShown = status();
        stateWhileShown = dlg().m_Status.state.load();
    };
    item<QPushButton>(D::kRead)->click();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, app_->m_Setting.GetLangString("IDS_ERR_READ"));
    EXPECT_EQ(boxes_.shown()[0].caption, app_->m_Setting.GetLangString("IDS_ERROR"));
    EXPECT_EQ(boxes_.shown()[0].icon, MsgIcon::Error);
    // The state stays "reading" while the message is open; then the status line keeps its
    // last text.
    EXPECT_EQ(stateWhileShown, kRecordReading);
    EXPECT_EQ(dlg().m_Status.state.load(), kRecordFailed);
    EXPECT_EQ(status(), statusWhileShown);
    EXPECT_TRUE(item<QPushButton>(D::kRead)->isEnabled());
    EXPECT_TRUE(item<QPushButton>(D::kErase)->isEnabled());
    // The failed download keeps the earlier store row and data file.
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(dataFile(), "before");
}

// The message names the data file as the system names it, in a folder with a Chinese name.
TEST_F(RecordDownloadDlgTest, ADataFileThatCannotBeWrittenIsNamedAsItIsNamed) {
    Scenario sc;
    sc.recordArea(0xA00000, someCalls(2, 100));
    start(sc);
    const std::filesystem::path folder = folder_.path() / "录音 数据";
    std::filesystem::create_directories(folder);
    app_->m_Setting.sDataFile = (folder / "Data.dat").string();
    // The new data file cannot be made where a folder has its name.
    std::filesystem::create_directory(RecordDataFile::PendingPath(app_->m_Setting.sDataFile));
    item<QPushButton>(D::kRead)->click();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    const QString shown = qtext(boxes_.shown()[0].text);
    // The message holds the data file's full path, with the Chinese folder name as the system
    // spells it.
    EXPECT_TRUE(shown.contains(QString::fromStdString(app_->m_Setting.sDataFile)))
        << shown.toStdString();
    EXPECT_EQ(dlg().m_Status.state.load(), kRecordFailed);
}

TEST_F(RecordDownloadDlgTest, APortThatDoesNotOpenIsNamedWithTheReason) {
    start(Scenario{});
    // The real serial code, on a device that is not there (the simulated radio not started).
    const std::string device = (folder_.path() / "radiosim0").string();
    // With the factory emptied, the dialog opens the real serial link on the device named in the
    // link settings, a path where nothing exists.
    linkSettings().CommType = 0;
    linkSettings().comdevice = device;
    dlg().m_LinkFactory = {};
    // The expected text is the port error, a line break, the device path and the system's text for
    // a missing file.
    const std::string want = app_->m_Setting.GetLangString("IDS_ERR_PORTCONN") + "\n" + device +
                             ": No such file or directory";

    item<QPushButton>(D::kRead)->click();
    ASSERT_TRUE(waitForEnd());
    // Box 1 is the erase confirmation answered with OK; boxes 0 and 2 are the port errors of the
    // read and of the erase.
    boxes_.queueAnswer(MsgResult::Ok);  // the erase's confirmation
    item<QPushButton>(D::kErase)->click();
    ASSERT_EQ(boxes_.shown().size(), 3u);
    for (std::size_t box : {0u, 2u}) {
        EXPECT_EQ(boxes_.shown()[box].text, want) << box;
        EXPECT_EQ(boxes_.shown()[box].caption, app_->m_Setting.GetLangString("IDS_ERROR"));
    }
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(RecordDownloadDlgTest, ClosingDuringTheDownloadStopsItAndKeepsThePreviousDownload) {
    Scenario sc;
    // 100 calls of 3*4094 voice bytes each make a long download, so the close comes well before
    // its end.
    sc.recordArea(0xA00000, someCalls(100, 3 * 4094)).strict();
    start(sc);
    radio_->keepRaw(false);
    // The worker waits at its frame once 5 % are through, until the close is on its way; then
    // each frame takes a little real time, far more in all than the close takes to reach it.
    std::atomic<bool> held{false}, closing{false};
    // Holds the worker at its first frame once 5 % is done, until closing is set; after that each
    // frame waits 2 ms, so the close reaches the worker before the download can end.
    radio_->onWrite = [&](std::size_t) {
        if (!closing && app_->dialog()->m_Status.percent.load() >= 5) {
            held = true;
            while (!closing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    item<QPushButton>(D::kRead)->click();
    const testing::AssertionResult wasHeld =
        test::comesInTime([&] { return held.load(); }, "the worker held at 5 %");
    // closing is set before the ASSERT, so the worker is let go even when it never came to be
    // held.
    closing = true;
    ASSERT_TRUE(wasHeld);
    // reject returns only once the download has stopped: m_bDownloading is already false and the
    // frame count is taken at that moment.
    dlg().reject();  // Esc or the close box
    const int atClose = frames();
    EXPECT_FALSE(dlg().m_bDownloading);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // 50 ms later the count has not grown, so no worker is still sending frames.
    EXPECT_EQ(frames(), atClose);  // the worker has ended: no frame follows
    EXPECT_LT(atClose, 100 * 4);
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(dataFile(), "before");
    // No pending ".new" file is left behind after the aborted download.
    EXPECT_FALSE(std::filesystem::exists(app_->m_Setting.sDataFile + ".new"));
}

// --- erase --------------------------------------------------------------------------------

struct EraseCase {
    const char* name;
    std::vector<Fault> faults;
    MsgResult confirm;
    // Texts of the message boxes expected after the confirmation, as language keys.
    std::vector<const char*> messages;  // after the confirmation
    // How many delete frames the radio must have received.
    int deletes;
};

// Gives each case its name in the test output.
void PrintTo(const EraseCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordEraseDlgTest : public RecordDownloadDlgTest,
                           public ::testing::WithParamInterface<EraseCase> {};

TEST_P(RecordEraseDlgTest, ConfirmedEraseReportsAndLeavesTheStoreAlone) {
    const EraseCase& c = GetParam();
    Scenario sc;
    sc.recordArea(0xA00000, someCalls(2, 10));
    for (const Fault& f : c.faults) sc.fault(f);
    start(sc);
    // The answer to the confirmation is queued before the click, since the box is answered as soon
    // as it is shown.
    boxes_.queueAnswer(c.confirm);
    item<QPushButton>(D::kErase)->click();
    ASSERT_GE(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, app_->m_Setting.GetLangString("IDS_CONFIRM_Clean"));
    EXPECT_EQ(boxes_.shown()[0].caption, app_->m_Setting.GetLangString("IDS_CONFIRM"));
    EXPECT_EQ(boxes_.shown()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(boxes_.shown()[0].icon, MsgIcon::Warning);
    std::vector<std::string> shown;
    for (std::size_t i = 1; i < boxes_.shown().size(); ++i) shown.push_back(boxes_.shown()[i].text);
    std::vector<std::string> want;
    for (const char* k : c.messages) want.push_back(app_->m_Setting.GetLangString(k));
    EXPECT_EQ(shown, want);
    // A cancelled erase opens no link and sends no frame.
    if (c.confirm == MsgResult::Cancel) {
        EXPECT_EQ(frames(), 0);
        EXPECT_EQ(opens_, 0);
    }
    EXPECT_EQ(radio_->count(FrameKind::DeleteRecords), c.deletes);
    // Whatever the outcome, the link is closed afterwards and the local store and data file are
    // untouched.
    EXPECT_FALSE(radio_->link.isOpen());
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(dataFile(), "before");
}

// nak_then_ack: the first delete is refused and the second succeeds, so two delete frames;
// silence: the delete never gets a reply, three delete frames, then the delete error; no_radio:
// the search gets no reply, so the connect error and no delete frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordEraseDlgTest,
    ::testing::Values(EraseCase{"cancel", {}, MsgResult::Cancel, {}, 0},
                      EraseCase{"nak_then_ack",
                                {on(FrameKind::DeleteRecords, 1, FaultType::Nak)},
                                MsgResult::Ok,
                                {"IDS_DEL_RCD_SUCC"},
                                2},
                      EraseCase{"silence",
                                {on(FrameKind::DeleteRecords, 1, FaultType::NoReply, 0)},
                                MsgResult::Ok,
                                {"IDS_DEL_RCD_ERR"},
                                3},
                      EraseCase{"no_radio",
                                {on(FrameKind::Search, 1, FaultType::NoReply, 0)},
                                MsgResult::Ok,
                                {"IDS_ERR_CONNECT"},
                                0}),
    [](const auto& i) { return std::string(i.param.name); });

// With no faults, the success box has its own delete caption and no icon.
TEST_F(RecordDownloadDlgTest, EraseSuccessIsShownWithItsOwnCaptionAndNoIcon) {
    start(Scenario{});
    boxes_.queueAnswer(MsgResult::Ok);
    item<QPushButton>(D::kErase)->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].caption, app_->m_Setting.GetLangString("IDS_DEL_RCD"));
    EXPECT_EQ(boxes_.shown()[1].icon, MsgIcon::None);
}

// --- address field and port dialog -------------------------------------------------------

TEST_F(RecordDownloadDlgTest, AddressFieldTakesHexDigitsOnly) {
    start(Scenario{});
    auto* addr = item<CEditAddr>(D::kAddrEdit);
    ASSERT_NE(addr, nullptr);
    addr->clear();
    // Only hex digits are kept: "g-3a0" becomes "3a0".
    QTest::keyClicks(addr, "g-3a0");
    EXPECT_EQ(addr->text(), "3a0");
    // Leaving the field parses it, stores 0x3A0, rewrites the text in upper case and saves the
    // address in decimal, 928, to the setting file.
    dlg().OnKillfocusRwAddr();
    EXPECT_EQ(app_->m_Setting.nRWStartAddress.load(), 0x3A0u);
    EXPECT_EQ(addr->text(), "3A0");
    EXPECT_EQ(profile::getString(app_->m_Setting.sSettingFile, "setup", "RWStartAddress"), "928");
    addr->clear();
    QTest::keyClicks(addr, "123456789");
    // The field stops at eight characters.
    EXPECT_EQ(addr->text(), "12345678");  // no ninth character
    // AddrValueOf skips characters that are not hex digits, so "1x2" is 0x102, and nine hex digits
    // give 0xFFFFFFFF.
    EXPECT_EQ(CEditAddr::AddrValueOf("1x2"), 0x102u);
    EXPECT_EQ(CEditAddr::AddrValueOf("ffffffff9"), 0xFFFFFFFFu);
}

// The port dialog reads fake /dev and /sys trees under a temporary folder; the setting file starts
// with CommType 0 and com 1, so tests can see what OK writes.
class RecordPortDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::shellQtApp();
        setting_.sSettingFile = (dir_ / "setting.ini").string();
        test::writeFile(setting_.sSettingFile, "[setup]\nCommType=0\ncom=1\n");
    }
    // Port COMn appears as ttyS(n-1): a /dev link to a fresh pseudo-terminal and a /sys entry
    // whose type file holds 4.
    void addCom(int n) {
        ptys_.push_back(std::make_unique<test::PtyPair>());
        std::filesystem::create_directories(dir_ / "dev");
        const std::string name = "ttyS" + std::to_string(n - 1);
        std::filesystem::create_symlink(ptys_.back()->slavePath(), dir_ / "dev" / name);
        auto sys = dir_ / "sys" / "class" / "tty" / name;
        std::filesystem::create_directories(sys);
        test::writeFile(sys / "type", "4\n");
    }
    DeviceRoots roots() const {
        DeviceRoots r;
        r.dev = dir_ / "dev";
        r.sys = dir_ / "sys";
        return r;
    }
    QComboBox* list(const rec::CPortDlg& d, int id) { return d.form().item<QComboBox>(id); }
    int setting(const char* key) {
        return profile::getInt(setting_.sSettingFile, "setup", key, -1);
    }

    test::TempDir dir_;
    std::vector<std::unique_ptr<test::PtyPair>> ptys_;
    CRecordSetting setting_;
    LinkSettings link_;
};

TEST_F(RecordPortDlgTest, SelectsTheStoredLinkTypeAndPort) {
    addCom(2);
    addCom(5);
    link_.CommType = 1;
    link_.com = 5;
    rec::CPortDlg d(setting_, link_, nullptr, roots());
    // Link type 1 is shown as "USB", and port 5 as "COM5" with its device path.
    EXPECT_EQ(list(d, rec::CPortDlg::kLinkTypeId)->currentText(), "USB");
    EXPECT_EQ(list(d, rec::CPortDlg::kPortId)->currentText().toStdString(),
              "COM5 (" + (dir_ / "dev" / "ttyS4").string() + ")");
}

TEST_F(RecordPortDlgTest, ADeviceNotThereYetStaysListedAndChosen) {
    addCom(2);
    link_.comdevice = (dir_ / "radiosim0").string();
    rec::CPortDlg d(setting_, link_, nullptr, roots());
    // A named device that does not exist is listed after the one real port, is chosen, and OK
    // saves it as comdevice.
    ASSERT_EQ(list(d, rec::CPortDlg::kPortId)->count(), 2);
    EXPECT_EQ(list(d, rec::CPortDlg::kPortId)->currentText().toStdString(), link_.comdevice);
    d.OnOK();
    EXPECT_EQ(profile::getString(setting_.sSettingFile, "setup", "comdevice"), link_.comdevice);
}

TEST_F(RecordPortDlgTest, APortNoLongerListedSelectsTheFirstAndOkStoresIt) {
    addCom(2);
    addCom(5);
    link_.com = 9;
    rec::CPortDlg d(setting_, link_, nullptr, roots());
    // Port 9 is not listed, so the first port, COM2, is chosen; link_ changes only on OK, which
    // then saves com 2 and CommType 0.
    EXPECT_EQ(list(d, rec::CPortDlg::kPortId)->currentIndex(), 0);
    EXPECT_EQ(link_.com, 9);  // only OK takes the selection
    d.OnOK();
    EXPECT_EQ(link_.com, 2);
    EXPECT_EQ(setting("com"), 2);
    EXPECT_EQ(setting("CommType"), 0);
}

TEST_F(RecordPortDlgTest, LinkTypeChangesAtOnceAndCancelKeepsIt) {
    addCom(1);
    {
        rec::CPortDlg d(setting_, link_, nullptr, roots());
        // Choosing a link type changes link_ at once; rejecting the dialog keeps that change but
        // writes nothing to the setting file.
        list(d, rec::CPortDlg::kLinkTypeId)->setCurrentIndex(1);
        EXPECT_EQ(link_.CommType, 1);
        d.reject();
    }
    EXPECT_EQ(link_.CommType, 1);
    EXPECT_EQ(setting("CommType"), 0);  // nothing written
}

TEST_F(RecordPortDlgTest, OkWithNoPortKeepsThePort) {
    link_.com = 4;
    rec::CPortDlg d(setting_, link_, nullptr, roots());
    // With no ports listed, OK keeps com 4 in link_, leaves com 1 in the file and still accepts
    // the dialog.
    EXPECT_EQ(list(d, rec::CPortDlg::kPortId)->count(), 0);
    d.OnOK();
    EXPECT_EQ(link_.com, 4);
    EXPECT_EQ(setting("com"), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// --- end to end ----------------------------------------------------------------------------

TEST(RecordEndToEnd, DownloadsFromThePtyRadioAndListsTheCalls) {
    test::shellQtApp();
    const LinkSettings saved = linkSettings();
    const auto calls = someCalls(4, 6000);
    Scenario sc;
    // The pseudo-terminal radio runs at 921600 baud, and the setting file points the serial link
    // (CommType 0) at its device.
    sc.recordArea(0x200000, calls).strict().baud(921600);
    test::PtyRadio radio(sc);
    ASSERT_TRUE(radio.ok());
    test::RecordProgramFolder folder;
    profile::setInt(folder.settingFile(), "setup", "CommType", 0);
    profile::setString(folder.settingFile(), "setup", "comdevice", radio.device());
    test::FixedWallClock clock(test::FixedWallClock::local(2026, 12, 12, 15, 4, 5));
    MessageBoxRecorder boxes;
    {
        CRecordApp app(folder.options(&clock));
        ASSERT_TRUE(app.InitInstance());
        CRecordDlg& dlg = *app.dialog();
        dlg.form().item<QPushButton>(D::kRead)->click();
        ASSERT_TRUE(test::comesInTime([&] { return !dlg.m_bDownloading; }, "the download's end"));
        EXPECT_TRUE(boxes.shown().empty());
        ASSERT_EQ(dlg.list()->model()->rowCount(), 4);
        EXPECT_EQ(dlg.list()->model()->index(3, 4).data().toString(), "2003");
        EXPECT_EQ(test::readBytes(app.m_Setting.sDataFile), allVoice(calls));
    }
    linkSettings() = saved;
}

}  // namespace
