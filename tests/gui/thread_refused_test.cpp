// Every operation that starts a thread, with the start refused as the system refuses it at its
// thread or process limit (EAGAIN) or without memory (ENOMEM): the operation either does its
// work on the calling thread or fails as its own failure would, says why, and the program goes
// on. The starts are refused through the thread-start hook; the two program starts run the
// built programs under a real process limit, which no hook can reach.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "csv/local_contact_csv.h"
#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "link/gui/embedded_dlg.h"
#include "link/gui/rw_dlg.h"
#include "pages/contacts/lcontact_view.h"
#include "platform/thread_start.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/virtual_clock.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "record/gui/record_playback.h"
#include "record/record_data_file.h"
#include "record/record_filter.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_context.h"
#include "support/child_process.h"
#include "support/patience.h"
#include "support/record_fake_player.h"
#include "support/record_gui_env.h"
#include "support/rw_session_harness.h"
#include "support/service_sim.h"
#include "support/shell_gui_env.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cw::g_Setting;
using cw::radiosim::FrameKind;
using D = cw::CRecordDlg;

// A process's state letter from /proc ('S', 'R', 'Z' for a zombie); 0 when there is none.
char processState(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// The reason line under a failure's text. A lack of memory is said in the program's language
// where its language file has the text; record's files have none, so it gets the system's.
std::string reasonFor(int error, const std::string& noMemoryText) {
    if (error == ENOMEM) return noMemoryText.empty() ? "Cannot allocate memory" : noMemoryText;
    return "Resource temporarily unavailable";
}

class ThreadRefusedTest;

struct RefusedCase {
    const char* name;
    int error;  // what the start is refused with
    void (ThreadRefusedTest::*run)(int error);
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreadRefusedTest : public ::testing::TestWithParam<RefusedCase> {
  public:
    void callRecords(int error);
    void embeddedWrite(int error);
    void sessionRead(int error) { session(0, error); }
    void sessionWrite(int error) { session(1, error); }
    void recordRead(int error);
    void recordPlay(int error);
    void recordStore(int error);
    void chanwrightStart(int error);
    void recordStart(int error);
    void csvImport(int error);

  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        g_Setting.bLinkBusy.store(0);
        savedLink_ = cw::linkSettings();
    }
    void TearDown() override {
        cw::setThreadStartHookForTesting({});
        recordApp_.reset();
        if (folder_) {
            cw::RegisterServiceDialogs(cw::programContext());
            cw::theApp.ExitInstance();
            folder_.reset();
        }
        g_Setting.bLinkBusy.store(0);
        cw::linkSettings() = savedLink_;
    }

    static void refuse(int error) {
        cw::setThreadStartHookForTesting([error] { return error; });
    }
    static void allow() { cw::setThreadStartHookForTesting({}); }

    // chanwright on its defaults, the data loaded, its link to the simulated radio.
    void startChanwright() {
        folder_ = std::make_unique<cw::test::ProgramFolder>();
        ASSERT_TRUE(cw::theApp.InitInstance({}));
        ASSERT_TRUE(cw::test::startPageHidden());
        cw::RegisterServiceDialogs(ctx_);
        g_Setting.bDataLoaded = 1;
        ASSERT_NE(cw::theApp.document(), nullptr);
        ASSERT_FALSE(text("IDS_ERR_NOMEMORY").empty()) << "chanwright says it in its language";
        radio_ = std::make_unique<cw::test::ServiceSim>(cw::radiosim::Scenario{});
        ctx_.radio = {radio_->factory(), &radio_->link.clock()};
    }
    static std::string text(const char* key) { return g_Setting.GetLangString(key); }
    // The one box shown: `failed`, the reason for `error` under it, as an error titled
    // `caption`.
    void expectFailureBox(const std::string& failed, int error, const std::string& noMemoryText,
                          const std::string& caption) {
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, failed + "\n" + reasonFor(error, noMemoryText));
        EXPECT_EQ(boxes_.shown()[0].caption, caption);
        EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Error);
    }
    void session(int direction, int error);

    // record with one call from an earlier download ("before" in the data file).
    void startRecord() {
        recordApp_ = std::make_unique<cw::CRecordApp>(recordFolder_.options(&wallClock_));
        ASSERT_TRUE(recordApp_->InitInstance());
        ASSERT_TRUE(cw::test::storeEarlierDownload(*recordApp_));
        dlg().OnQueryAll();
    }
    D& dlg() { return *recordApp_->dialog(); }
    QPushButton* button(int id) { return dlg().form().item<QPushButton>(id); }
    int listed() { return dlg().list()->model()->rowCount(); }
    int stored() {
        cw::RecordTable t;
        return recordApp_->m_DB.QueryRecords(cw::allRecords(), t);
    }
    std::string recordText(const char* key) { return recordApp_->m_Setting.GetLangString(key); }

    // Runs the built `program` as a user with no process or thread left under its limit, and
    // returns once it has made `made` (it got that far) or has ended. How it ended, if it did.
    std::optional<cw::test::ChildEnd> startUnderThreadLimit(const fs::path& program,
                                                            const std::string& made);
    cw::test::TempDir home_;

    std::unique_ptr<cw::test::ProgramFolder> folder_;
    cw::ProgramContext ctx_;
    std::unique_ptr<cw::test::ServiceSim> radio_;
    cw::LinkSettings savedLink_;

    cw::test::RecordProgramFolder recordFolder_;
    cw::test::FixedWallClock wallClock_{cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
    cw::radiosim::VirtualClock playClock_;
    cw::test::FakeRecordPlayer::Log player_;
    std::unique_ptr<cw::CRecordApp> recordApp_;

    cw::MessageBoxRecorder boxes_;
};

// Program > Call Records: record starts and runs although nothing can wait for it; once it
// has ended it stays a zombie only until the next start reaps it.
void ThreadRefusedTest::callRecords(int error) {
    startChanwright();
    const fs::path started = folder_->path() / "Record" / "started";
    const fs::path tool = folder_->path() / "Record" / "record";
    cw::test::writeFile(tool, "#!/bin/sh\necho $$ >> started\nexec sleep 60\n");
    fs::permissions(tool, fs::perms::owner_all, fs::perm_options::add);
    auto startedPid = [&](std::size_t k) {
        int pid = 0;
        EXPECT_TRUE(cw::test::comesInTime(
            [&] {
                std::ifstream in(started);
                std::string line;
                for (std::size_t i = 0; i <= k; ++i)
                    if (!std::getline(in, line)) return false;
                pid = std::stoi(line);
                return true;
            },
            "record's start number " + std::to_string(k + 1)));
        return pid;
    };

    refuse(error);
    cw::theApp.mainFrame()->OnRecord();
    allow();
    const int first = startedPid(0);
    ASSERT_GT(first, 0);
    EXPECT_NE(processState(first), 'Z');
    EXPECT_NE(processState(first), 0);
    EXPECT_TRUE(boxes_.shown().empty());

    ::kill(first, SIGKILL);
    EXPECT_TRUE(cw::test::comesInTime([&] { return processState(first) == 'Z'; },
                                      "the ended record as a zombie"))
        << "nothing waits for it";
    cw::theApp.mainFrame()->OnRecord();
    const int second = startedPid(1);
    ASSERT_GT(second, 0);
    EXPECT_EQ(processState(first), 0) << "the next start reaps it";
    ::kill(second, SIGKILL);
    EXPECT_TRUE(
        cw::test::comesInTime([&] { return processState(second) == 0; }, "the ended record reaped"))
        << "reaped by its reaper";
}

// The embedded dialog's Write: the dialog had opened the link and woken the radio; the upload
// fails with the reason, the link closed and free, and the next Write runs.
void ThreadRefusedTest::embeddedWrite(int error) {
    startChanwright();
    cw::CEmbeddedDlg dlg(ctx_);
    auto write = [&] {
        const std::size_t shown = boxes_.shown().size();
        dlg.form().item<QAbstractButton>(cw::CEmbeddedDlg::kWriteId)->click();
        return cw::test::comesInTime([&] { return boxes_.shown().size() > shown; },
                                     "a message after Write");
    };
    refuse(error);
    ASSERT_TRUE(write());
    allow();
    ASSERT_NO_FATAL_FAILURE(expectFailureBox(text("IDS_ERR_WRITE"), error, text("IDS_ERR_NOMEMORY"),
                                             text("IDS_ERROR")));
    EXPECT_EQ(dlg.form().item<QLabel>(cw::CEmbeddedDlg::kStatusId)->text().toStdString(),
              text("IDS_ERR_WRITE"));
    EXPECT_EQ(radio_->count(FrameKind::SysInfo), 1) << "the radio had been woken";
    EXPECT_FALSE(radio_->link.isOpen());
    EXPECT_EQ(g_Setting.bLinkBusy.load(), 0);
    EXPECT_EQ(radio_->count(FrameKind::WriteIdentity), 0);

    ASSERT_TRUE(write());
    EXPECT_EQ(boxes_.shown().back().text, text("IDS_PROMPT_WRITESUCC"));
    EXPECT_EQ(radio_->count(FrameKind::WriteIdentity), 1);
    EXPECT_EQ(g_Setting.bLinkBusy.load(), 0);
}

// The read/write dialog's OK: the session fails before anything is sent, with the reason; the
// document is kept, OK may be pressed again, and then the session runs.
void ThreadRefusedTest::session(int direction, int error) {
    startChanwright();
    const std::size_t before = cw::test::imageDigest(cw::theApp.document()->image());
    cw::CRWDlg dlg(ctx_, nullptr, direction);
    const char* failed = direction ? "IDS_ERR_WRITE" : "IDS_ERR_READ";
    refuse(error);
    dlg.OnOK();
    allow();
    ASSERT_NO_FATAL_FAILURE(
        expectFailureBox(text(failed), error, text("IDS_ERR_NOMEMORY"), text("IDS_ERROR")));
    EXPECT_EQ(dlg.form().item<QLabel>(cw::CRWDlg::kStatusTextId)->text().toStdString(),
              text(failed));
    EXPECT_TRUE(dlg.form().item<QPushButton>(cw::CRWDlg::kOkId)->isEnabled());
    EXPECT_FALSE(dlg.polling());
    EXPECT_EQ(dlg.session(), nullptr);
    EXPECT_TRUE(radio_->link.transcript().empty());
    EXPECT_EQ(cw::test::imageDigest(cw::theApp.document()->image()), before);

    dlg.OnOK();
    ASSERT_TRUE(cw::test::comesInTime([&] { return !dlg.polling(); }, "the dialog's poll to end"));
    ASSERT_NE(dlg.session(), nullptr);
    EXPECT_EQ(dlg.session()->param().nStatus.load(),
              direction ? cw::kRWWriteDone : cw::kRWReadDone);
}

// record's Read: the download fails with the reason, before the link is opened; the buttons
// come back, the earlier calls are listed again and the store and the data file are as they
// were. The next Read downloads.
void ThreadRefusedTest::recordRead(int error) {
    startRecord();
    std::vector<cw::radiosim::CallRecord> calls(2);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        calls[i].recordType = 1;
        calls[i].otherId = static_cast<std::uint32_t>(2000 + i);
        calls[i].voice = cw::radiosim::voicePattern(100, static_cast<std::uint32_t>(i + 1));
    }
    cw::test::SimRadio radio(cw::radiosim::Scenario{}.recordArea(0xA00000, calls));
    int opens = 0;
    dlg().m_LinkFactory = [&](const cw::LinkRequest&) {
        ++opens;
        return std::make_unique<cw::test::HookedLink>(radio.link);
    };
    dlg().m_pLinkClock = &radio.link.clock();

    refuse(error);
    button(D::kRead)->click();
    allow();
    ASSERT_NO_FATAL_FAILURE(expectFailureBox(recordText("IDS_ERR_READ"), error,
                                             recordText("IDS_ERR_NOMEMORY"),
                                             recordText("IDS_ERROR")));
    EXPECT_FALSE(dlg().m_bDownloading);
    for (int id : {D::kRead, D::kQuery, D::kPlay, D::kStop, D::kErase})
        EXPECT_TRUE(button(id)->isEnabled()) << id;
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(cw::test::readFile(recordApp_->m_Setting.sDataFile), "before");
    EXPECT_FALSE(fs::exists(cw::RecordDataFile::PendingPath(recordApp_->m_Setting.sDataFile)));
    EXPECT_EQ(opens, 0);

    button(D::kRead)->click();
    ASSERT_TRUE(cw::test::comesInTime([&] { return !dlg().m_bDownloading; }, "the download's end"));
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(listed(), 2);
}

// record's Play: the call is unpacked and decoded on the window's own thread, and plays.
void ThreadRefusedTest::recordPlay(int error) {
    fs::copy_file(cw::test::binDir() / "fake-decoder", recordFolder_.path() / "ambep2");
    startRecord();
    dlg().playback().setClock(playClock_);
    dlg().playback().setPlayer(std::make_unique<cw::test::FakeRecordPlayer>(player_));
    dlg().list()->selectRow(0);

    refuse(error);
    button(D::kPlay)->click();
    allow();
    EXPECT_TRUE(boxes_.shown().empty());
    ASSERT_FALSE(player_.calls.empty());
    EXPECT_EQ(player_.calls.back(), "play");
    EXPECT_GT(player_.openedSize, 44u) << "a sound file with sound in it";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// record's start: the call store opens on the starting thread, and the window comes up on it.
void ThreadRefusedTest::recordStore(int error) {
    refuse(error);
    startRecord();
    allow();
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(listed(), 1);
}

// Local Contacts > Import CSV: the import fails before its file is looked at, with the reason;
// the list is as it was, the page takes input again, and the next import goes through.
void ThreadRefusedTest::csvImport(int error) {
    startChanwright();
    cw::CDMRDoc& doc = *cw::theApp.document();
    doc.SetLocalContactName(0, "c0");
    doc.SetLocalContactId(0, 10);
    cw::setU32le(doc.at(cw::kLocalContactCountAt), 1);
    const fs::path file = home_.path() / "contacts.csv";
    cw::test::writeFile(file, cw::localContactCsvText(doc, cw::localContactCsvTexts(g_Setting)));
    doc.SetLocalContactName(0, "other");
    const std::size_t before = cw::test::imageDigest(doc.image());

    cw::theApp.mainFrame()->OnOpenPage(cw::PageId::LocalContacts);
    const cw::CChildFrame* frame =
        cw::theApp.m_PageFrames[cw::pageIndex(cw::PageId::LocalContacts)];
    ASSERT_NE(frame, nullptr);
    auto* page = qobject_cast<cw::CLContactView*>(frame->view());
    ASSERT_NE(page, nullptr);
    cw::FileDialogAnswerer files;
    files.queueAnswer(file.string());
    refuse(error);
    page->OnImportCsv();
    allow();
    ASSERT_NO_FATAL_FAILURE(expectFailureBox(text("IDS_COMMAND_FAILED"), error,
                                             text("IDS_ERR_NOMEMORY"), text("IDS_ERROR")));
    EXPECT_FALSE(page->importRunning());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(cw::test::imageDigest(doc.image()), before);

    files.queueAnswer(file.string());
    page->OnImportCsv();
    ASSERT_TRUE(cw::test::comesInTime([&] { return !page->importRunning(); }, "the import's end"));
    EXPECT_EQ(boxes_.shown().back().text, text("IDS_ImportComplete"));
    EXPECT_EQ(doc.GetLocalContactName(0), "c0");
}

// Whether the user the program runs as below may run it and read the files beside it: a
// checkout in a folder only root may enter (a home folder of 0700) cannot be started so.
bool unprivilegedCanRun(const fs::path& program) {
    const std::string path = program.string();
    const std::string data = (program.parent_path() / "Data").string();
    const cw::test::ChildEnd end = cw::test::runInChild([&] {
        return cw::test::becomeUnprivileged() && ::access(path.c_str(), X_OK) == 0 &&
                       ::access(data.c_str(), R_OK | X_OK) == 0
                   ? 0
                   : 1;
    });
    return end.exited && end.code == 0;
}

std::optional<cw::test::ChildEnd> ThreadRefusedTest::startUnderThreadLimit(
    const fs::path& program, const std::string& made) {
    // Everything the child needs is made here: after the fork only system calls run.
    std::optional<std::pair<uid_t, gid_t>> nobody;
    if (::geteuid() == 0) {
        const passwd* pw = ::getpwnam("nobody");
        if (!pw) return cw::test::ChildEnd{};
        nobody.emplace(pw->pw_uid, pw->pw_gid);
        if (::chown(home_.path().c_str(), pw->pw_uid, pw->pw_gid) != 0) return cw::test::ChildEnd{};
    }
    ::chmod(home_.path().c_str(), 0700);
    const std::string path = program.string();
    const std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home_.path().string(),
                                          "XDG_RUNTIME_DIR=" + home_.path().string(),
                                          "QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const std::string out = (home_.path() / "out.txt").string();

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        if (nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->second) != 0 ||
                       ::setuid(nobody->first) != 0))
            ::_exit(120);
        // The limit counts this user's processes and threads: not one more may start.
        rlimit limit{};
        ::getrlimit(RLIMIT_NPROC, &limit);
        limit.rlim_cur = 0;
        if (::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(121);
        ::execve(argv[0], argv, envp.data());
        ::_exit(122);
    }
    if (pid < 0) return cw::test::ChildEnd{};

    std::optional<cw::test::ChildEnd> end;
    auto ended = [&] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) return false;
        cw::test::ChildEnd e;
        e.exited = WIFEXITED(status);
        if (e.exited) e.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
        end = e;
        return true;
    };
    const fs::path mark = home_.path() / made;
    EXPECT_TRUE(cw::test::comesInTime([&] { return ended() || fs::exists(mark); },
                                      "the program's end or " + made));
    // Past the mark it runs on, as a program waiting for its user does.
    if (!end) std::this_thread::sleep_for(500ms);
    if (!end && !ended()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (end) ADD_FAILURE() << cw::test::readFile(out);
    return end;
}

// chanwright's start: the font configuration is read on the starting thread, and the program
// comes up.
void ThreadRefusedTest::chanwrightStart(int) {
    if (!unprivilegedCanRun(cw::test::binDir() / "chanwright"))
        GTEST_SKIP() << "an unprivileged user cannot run the built program from here";
    const auto end =
        startUnderThreadLimit(cw::test::binDir() / "chanwright", ".config/chanwright/setting.txt");
    EXPECT_FALSE(end) << "ended: " << end->describe();
    EXPECT_TRUE(fs::exists(home_.path() / ".config/chanwright/setting.txt"));
}

// record's start: the fonts and the call store on the starting thread, and the window up.
void ThreadRefusedTest::recordStart(int) {
    if (!unprivilegedCanRun(cw::test::binDir() / "Record" / "record"))
        GTEST_SKIP() << "an unprivileged user cannot run the built program from here";
    const auto end = startUnderThreadLimit(cw::test::binDir() / "Record" / "record",
                                           ".local/share/chanwright/Record/data.db");
    EXPECT_FALSE(end) << "ended: " << end->describe();
    EXPECT_TRUE(fs::exists(home_.path() / ".local/share/chanwright/Record/data.db"));
}

using T = ThreadRefusedTest;
const RefusedCase kCases[] = {
    {"CallRecordsAtTheThreadLimit", EAGAIN, &T::callRecords},
    {"CallRecordsWithoutMemory", ENOMEM, &T::callRecords},
    {"EmbeddedWriteAtTheThreadLimit", EAGAIN, &T::embeddedWrite},
    {"EmbeddedWriteWithoutMemory", ENOMEM, &T::embeddedWrite},
    {"SessionReadAtTheThreadLimit", EAGAIN, &T::sessionRead},
    {"SessionReadWithoutMemory", ENOMEM, &T::sessionRead},
    {"SessionWriteAtTheThreadLimit", EAGAIN, &T::sessionWrite},
    {"SessionWriteWithoutMemory", ENOMEM, &T::sessionWrite},
    {"RecordReadAtTheThreadLimit", EAGAIN, &T::recordRead},
    {"RecordReadWithoutMemory", ENOMEM, &T::recordRead},
    {"RecordPlayAtTheThreadLimit", EAGAIN, &T::recordPlay},
    {"RecordPlayWithoutMemory", ENOMEM, &T::recordPlay},
    {"RecordStoreAtTheThreadLimit", EAGAIN, &T::recordStore},
    {"RecordStoreWithoutMemory", ENOMEM, &T::recordStore},
    {"CsvImportAtTheThreadLimit", EAGAIN, &T::csvImport},
    {"CsvImportWithoutMemory", ENOMEM, &T::csvImport},
    // A whole program cannot be made to run out of memory for its threads alone.
    {"ChanwrightStartAtTheThreadLimit", EAGAIN, &T::chanwrightStart},
    {"RecordStartAtTheThreadLimit", EAGAIN, &T::recordStart},
};

TEST_P(ThreadRefusedTest, EndsAsItsOwnFailureOrRunsOnTheCallingThread) {
    (this->*GetParam().run)(GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Operations, ThreadRefusedTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
