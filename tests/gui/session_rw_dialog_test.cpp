// The read/write dialog in the running program, offscreen: reads from the simulated radio on
// a pseudo-terminal through the real serial code, cancel, the password prompt, the error
// texts and boxes, the worker's own message, and the service prompts of the main frame.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "link/gui/password_dlg.h"
#include "link/gui/rw_dlg.h"
#include "pages/channels/dch_view.h"
#include "pages/contacts/lcontact_view.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "rules/channels/channel_list_rules.h"
#include "rules/settings/general_rules.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_context.h"
#include "shell/page_table.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"
#include "shell/tree_bar.h"
#include "support/fake_page_context.h"
#include "support/grid_edit_steps.h"
#include "support/pty_radio.h"
#include "support/rw_session_harness.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace {

using namespace cw;

// Acts on the modal dialogs that come up while a command runs: every few milliseconds the
// handler of the active modal dialog's type is called with it.
class ModalDriver {
  public:
    ModalDriver() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    template <class T>
    void on(std::function<void(T*)> handler) {
        handlers_.push_back([handler](QWidget* w) {
            if (auto* t = qobject_cast<T*>(w)) {
                handler(t);
                return true;
            }
            return false;
        });
    }

  private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        for (auto& h : handlers_)
            if (h(w)) return;
    }
    QTimer timer_;
    std::vector<std::function<bool(QWidget*)>> handlers_;
};

class SessionGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        folder_ = std::make_unique<cw::test::ProgramFolder>();
        savedLink_ = linkSettings();
        ASSERT_TRUE(theApp.InitInstance({}));
        RegisterSessionDialogs(ctx_);
        g_Setting.bIncludeLocalContacts = 0;
        g_Setting.bDataLoaded = 0;
        g_Setting.bSaveAsNeeded = 0;
    }
    void TearDown() override {
        RegisterSessionDialogs(programContext());  // the dialogs outlive this fixture's context
        theApp.ExitInstance();
        linkSettings() = savedLink_;
        folder_.reset();
    }

    void useDevice(const std::string& device) {
        linkSettings().CommType = 0;
        linkSettings().comdevice = device;
        linkSettings().btl = 6;
    }
    // Sessions go to the in-process simulated radio.
    void useSimRadio(cw::test::SimRadio& radio) {
        ctx_.radio = {radio.setup(false).linkFactory, &radio.link.clock()};
    }
    CMainFrame* frame() const { return theApp.mainFrame(); }
    CDMRDoc& doc() const { return *theApp.document(); }
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    static QString statusText(CRWDlg* dlg) {
        return dlg->form().item<QLabel>(CRWDlg::kStatusTextId)->text();
    }

    std::unique_ptr<cw::test::ProgramFolder> folder_;
    LinkSettings savedLink_;
    // The program's context, with the radio the test chose (the link settings' devices unless
    // it is the simulated radio).
    ProgramContext ctx_;
};

TEST_F(SessionGuiTest, ReadFromThePtyRadioEndsOnTheInformationPage) {
    radiosim::Scenario scenario;
    scenario.layout(radiosim::SectorLayout::Shuffled, 11);
    test::PtyRadio radio(scenario);
    ASSERT_TRUE(radio.ok());
    useDevice(radio.device());
    EXPECT_FALSE(frame()->treeBar()->isVisible());

    ModalDriver driver;
    int okPressed = 0;
    driver.on<CRWDlg>([&](CRWDlg* dlg) {
        if (!dlg->session()) {
            ++okPressed;
            dlg->OnOK();
        }
    });
    frame()->OnRead();  // Ctrl+R
    settle();

    EXPECT_EQ(okPressed, 1);
    EXPECT_EQ(g_Setting.bDataLoaded, 1);
    EXPECT_EQ(g_Setting.bSaveAsNeeded, 1);
    EXPECT_EQ(frame()->statusText(), "DMR");
    EXPECT_TRUE(frame()->treeBar()->isVisible());
    // The data arrived: identity record and the blocks by their tags.
    EXPECT_EQ(doc().GetModelText(), "SIM-MODEL");
    const auto block20 = scenario.blockBytes(20);
    EXPECT_TRUE(std::equal(block20.begin(), block20.end(), doc().at(20 * 4096)));
    // The radio information page is open and active; every other page frame is hidden.
    CChildFrame* info = theApp.pageFrame(PageId::Information);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(frame()->mdiClient()->activeSubWindow(), info);
    for (QMdiSubWindow* w : frame()->mdiClient()->subWindowList())
        EXPECT_TRUE(w == info || !w->isVisible()) << "a page frame is still shown";
    EXPECT_FALSE(theApp.IsDocumentChanged());
}

TEST_F(SessionGuiTest, CancelDuringATransferStopsItAndANewReadWorks) {
    radiosim::Scenario scenario;
    scenario.responseDelayUs(4000);  // slow enough to be caught in the middle
    test::PtyRadio radio(scenario);
    ASSERT_TRUE(radio.ok());
    useDevice(radio.device());
    const std::size_t before = cw::test::imageDigest(doc().image());

    ModalDriver driver;
    int seenProgress = 0;
    bool cancelled = false;
    driver.on<CRWDlg>([&](CRWDlg* dlg) {
        if (!dlg->session()) return dlg->OnOK();
        const int progress = dlg->session()->param().nProgress.load();
        seenProgress = std::max(seenProgress, progress);
        if (progress >= 30 && !cancelled) {
            cancelled = true;
            dlg->OnCancel();
        }
    });
    frame()->OnRead();
    settle();
    EXPECT_TRUE(cancelled);
    EXPECT_LT(seenProgress, 100);
    EXPECT_EQ(g_Setting.bDataLoaded, 0);
    EXPECT_NE(frame()->statusText(), "DMR");
    EXPECT_EQ(cw::test::imageDigest(doc().image()), before);

    // The cancelled worker has ended with its dialog; a new read goes through.
    ModalDriver again;
    again.on<CRWDlg>([&](CRWDlg* dlg) {
        if (!dlg->session()) dlg->OnOK();
    });
    frame()->OnRead();
    settle();
    EXPECT_EQ(g_Setting.bDataLoaded, 1);
    EXPECT_EQ(frame()->statusText(), "DMR");
}

TEST_F(SessionGuiTest, PasswordPromptAnswersTheRadioAndCancelClosesTheDialog) {
    radiosim::Scenario scenario;
    scenario.readPassword("2468");
    cw::test::SimRadio radio(scenario);
    useSimRadio(radio);

    // Wrong first, then right: two prompts, then the read completes.
    {
        ModalDriver driver;
        std::vector<QString> typed = {"1111", "2468"};
        std::size_t prompts = 0;
        driver.on<CInputPasswordDlg>([&](CInputPasswordDlg* prompt) {
            auto* edit = prompt->form().item<QLineEdit>(CInputPasswordDlg::kEditId);
            edit->setText(prompts < typed.size() ? typed[prompts] : "");
            ++prompts;
            prompt->form().item<QPushButton>(CInputPasswordDlg::kOkId)->click();
        });
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            if (!dlg->session()) dlg->OnOK();
        });
        frame()->OnRead();
        settle();
        EXPECT_EQ(prompts, 2u);
        EXPECT_EQ(g_Setting.bDataLoaded, 1);
    }
    // Cancelling the prompt closes the read/write dialog at once, nothing read.
    g_Setting.bDataLoaded = 0;
    {
        ModalDriver driver;
        driver.on<CInputPasswordDlg>([&](CInputPasswordDlg* prompt) { prompt->reject(); });
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            if (!dlg->session()) dlg->OnOK();
        });
        frame()->OnRead();
        settle();
        EXPECT_EQ(g_Setting.bDataLoaded, 0);
    }
}

TEST_F(SessionGuiTest, FailuresShowTheirTexts) {
    // A port that cannot be opened: an error box, and the dialog closes.
    {
        MessageBoxRecorder boxes;
        const std::string device = (folder_->path() / "no-such-tty").string();
        useDevice(device);
        ModalDriver driver;
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            if (!dlg->session()) dlg->OnOK();
        });
        frame()->OnRead();
        ASSERT_EQ(boxes.shown().size(), 1u);
        // It names the device and the system's reason.
        EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_ERR_PORTCONN") + "\n" +
                                             device + ": No such file or directory");
        EXPECT_EQ(boxes.shown()[0].caption, g_Setting.GetLangString("IDS_ERROR"));
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Error);
    }
    // A read that fails after the connection: the dialog stays with the read-error text and
    // OK enabled; OK again starts afresh.
    {
        radiosim::Scenario scenario;
        radiosim::Fault f;
        f.kind = radiosim::FrameKind::Read;
        f.nth = 70;
        f.times = 2;
        f.type = radiosim::FaultType::NoReply;
        scenario.fault(f);
        cw::test::SimRadio radio(scenario);
        useSimRadio(radio);
        ModalDriver driver;
        int okPresses = 0;
        QString failedText;
        bool okEnabledAfterFailure = false;
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            auto* ok = dlg->form().item<QPushButton>(CRWDlg::kOkId);
            if (!dlg->session() || (okPresses == 1 && ok->isEnabled())) {
                if (okPresses == 1) {
                    failedText = statusText(dlg);
                    okEnabledAfterFailure = true;
                }
                ++okPresses;
                dlg->OnOK();
            }
        });
        frame()->OnRead();
        settle();
        EXPECT_EQ(okPresses, 2);
        EXPECT_TRUE(okEnabledAfterFailure);
        EXPECT_EQ(failedText.toStdString(), g_Setting.GetLangString("IDS_ERR_READ"));
        EXPECT_EQ(g_Setting.bDataLoaded, 1);  // the second try went through
    }
}

TEST_F(SessionGuiTest, OnlyAWriteThatWentThroughReachesTheDocument) {
    g_Setting.bDataLoaded = 1;
    SetFixedText("2001-02-03", kProgramDateSize, doc().at(kProgramDateAt));
    setU16le(doc().at(kChannelCountAt), 2000);  // a count every write repairs
    const std::size_t before = cw::test::imageDigest(doc().image());

    // Refused before anything is sent (block 9 has no sector and none is free), OK pressed
    // again, refused again, then Cancel: the document never changes.
    {
        radiosim::Scenario scenario;
        scenario.removeBlock(9).noFreeSector();
        cw::test::SimRadio radio(scenario);
        useSimRadio(radio);
        ModalDriver driver;
        int presses = 0;
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            const bool idle = !dlg->session() || (!dlg->polling() && !dlg->session()->running());
            if (!idle) return;
            if (presses < 2) {
                ++presses;
                dlg->OnOK();
            } else {
                dlg->OnCancel();
            }
        });
        frame()->OnWrite();
        settle();
        EXPECT_EQ(presses, 2);
        EXPECT_EQ(radio.writeFrames(), 0);
        EXPECT_EQ(doc().GetProgrammedDateText(), "2001-02-03");
        EXPECT_EQ(cw::test::imageDigest(doc().image()), before) << "a refused write changed it";
    }
    // A write that goes through brings its date, the tags and the repaired count.
    {
        cw::test::SimRadio radio{radiosim::Scenario{}};
        useSimRadio(radio);
        ModalDriver driver;
        driver.on<CRWDlg>([&](CRWDlg* dlg) {
            if (!dlg->session()) dlg->OnOK();
        });
        frame()->OnWrite();
        settle();
        EXPECT_GT(radio.writeFrames(), 0);
        const std::string date = doc().GetProgrammedDateText();
        EXPECT_NE(date, "2001-02-03");
        EXPECT_EQ(date.size(), 10u) << date;
        EXPECT_EQ(u16le(doc().at(kChannelCountAt)), 1);
        EXPECT_EQ(*doc().at(blockTagAddress(20)), BlockTagTable[20]);
    }
}

TEST_F(SessionGuiTest, AReadFromTheRadioDropsTheCalibrationChoice) {
    cw::test::SimRadio radio{radiosim::Scenario{}};
    useSimRadio(radio);
    g_Setting.bWriteCalibration = 1;  // chosen for the document the read replaces
    ModalDriver driver;
    driver.on<CRWDlg>([&](CRWDlg* dlg) {
        if (!dlg->session()) dlg->OnOK();
    });
    frame()->OnRead();
    settle();
    EXPECT_EQ(g_Setting.bDataLoaded, 1);
    EXPECT_EQ(g_Setting.bWriteCalibration, 0);
}

// The dialog reaches the main frame only through its context: a fake one sees the steps of a
// finished read in their order, and the document holds what the radio sent.
TEST_F(SessionGuiTest, AFinishedReadTakesItsMainFrameStepsThroughTheContext) {
    cw::test::SimRadio radio{radiosim::Scenario{}};
    cw::test::FakePageContext fake(&doc());
    fake.radio = {radio.setup(false).linkFactory, &radio.link.clock()};
    CRWDlg dlg(fake, frame(), 0);
    dlg.OnOK();
    dlg.session()->join();
    dlg.OnTimer();
    EXPECT_EQ(fake.steps,
              (std::vector<std::string>{"hidePageFrames", "showDataTree", "markDocumentClean",
                                        "updateAllViews", "openPage 1", "applyFrameLanguage",
                                        "setStatusText DMR", "updateCommandUI"}));
    EXPECT_EQ(doc().GetModelText(), "SIM-MODEL");
    EXPECT_FALSE(frame()->treeBar()->isVisible()) << "the program's frame was not touched";
}

// A read's finishing steps with an edit still in progress on a page: the pages go before the
// data read is put in place, and the edit is stored as its page goes. Afterwards the image is
// the data read, as a read without the edit leaves it, and the document is clean. An edit of
// what the read replaces (a typed radio ID, a channel name typed in its cell) is gone under
// the data read; one of what it leaves (a local contact's name, the local contacts not read)
// is kept.
enum class EditDuringRead { RadioIdTyped, ChannelNameTyped, LocalContactNameTyped };

std::string editName(EditDuringRead e) {
    constexpr const char* names[] = {"RadioIdTyped", "ChannelNameTyped", "LocalContactNameTyped"};
    return names[static_cast<int>(e)];
}

class ReadWithAnEditInProgress : public SessionGuiTest,
                                 public ::testing::WithParamInterface<EditDuringRead> {
  protected:
    // Reads the simulated radio into `doc` through the dialog's own finishing steps.
    static void read(PageContext& ctx, QWidget* parent) {
        CRWDlg dlg(ctx, parent, 0);
        dlg.OnOK();
        ASSERT_NE(dlg.session(), nullptr);
        dlg.session()->join();
        dlg.OnTimer();
    }
    // A cell editor opened by a click on `page`'s grid `gridId`.
    QWidget* openCell(PageId page, int gridId, int row, int col) {
        frame()->OnOpenPage(page);
        settle();
        test::clickCell(theApp.pageFrame(page)->view()->form().item<CGridCtrl>(gridId), row, col);
        return QApplication::focusWidget();
    }
};

TEST_P(ReadWithAnEditInProgress, LeavesTheDataReadAndACleanDocument) {
    ASSERT_EQ(g_Setting.bIncludeLocalContacts, 0) << "the read leaves the local contacts";
    // The radio holds a configuration the pages show as it is (they repair nothing in it),
    // with its own radio ID and channel names.
    CDMRDoc held;
    held.OnNewDocument();
    held.SetRadioId(7777);
    for (int i = 0; i < held.channelCount(); ++i)
        held.SetChannelName(i, "Radio " + std::to_string(i + 1));
    const auto* bytes = held.image().data();
    cw::test::SimRadio radio{
        radiosim::Scenario{}.image(radiosim::Bytes(bytes, bytes + 56 * kBlockSize))};
    // The program's document and another one like it hold one local contact.
    auto reference = std::make_unique<CDMRDoc>();
    reference->OnNewDocument();
    for (CDMRDoc* d : {&doc(), reference.get()}) {
        d->SetLocalContactName(0, "Contact 1");
        d->SetLocalContactId(0, 1);
        setU32le(d->at(kLocalContactCountAt), 1);
    }
    // What the read leaves in the other one, which had no edit; the edit kept, where kept.
    {
        cw::test::FakePageContext fake(reference.get());
        fake.radio = {radio.setup(false).linkFactory, &radio.link.clock()};
        ASSERT_NO_FATAL_FAILURE(read(fake, frame()));
    }
    ASSERT_EQ(reference->GetModelText(), "SIM-MODEL");
    if (GetParam() == EditDuringRead::LocalContactNameTyped)
        reference->SetLocalContactName(0, "4321");

    QApplication::setActiveWindow(frame());
    QWidget* control = nullptr;
    switch (GetParam()) {
        case EditDuringRead::RadioIdTyped:
            frame()->OnOpenPage(PageId::Parameters);
            settle();
            control = theApp.pageFrame(PageId::Parameters)->view()->GetDlgItem(param::kRadioId);
            control->setFocus(Qt::TabFocusReason);  // Tab selects the whole ID
            break;
        case EditDuringRead::ChannelNameTyped:
            control = openCell(PageId::ChannelList, IDC_DCH_GRID, 1, kColName);
            break;
        case EditDuringRead::LocalContactNameTyped:
            control = openCell(PageId::LocalContacts, CLContactView::kGrid, 1, 1);
            break;
    }
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, "4321");  // over the whole text, which the control selected
    ASSERT_EQ(QApplication::focusWidget(), control) << "the edit is in progress";

    useSimRadio(radio);
    ASSERT_NO_FATAL_FAILURE(read(ctx_, frame()));
    settle();

    EXPECT_EQ(doc().GetModelText(), "SIM-MODEL");
    test::expectWholeImage(doc().image().data(), reference->image().data());
    EXPECT_FALSE(theApp.IsDocumentChanged());
}

INSTANTIATE_TEST_SUITE_P(Edits, ReadWithAnEditInProgress,
                         ::testing::Values(EditDuringRead::RadioIdTyped,
                                           EditDuringRead::ChannelNameTyped,
                                           EditDuringRead::LocalContactNameTyped),
                         [](const auto& info) { return editName(info.param); });

TEST_F(SessionGuiTest, ProgressShowsPercentAndTheBarOutOf1024) {
    cw::test::SimRadio radio{radiosim::Scenario{}};
    useSimRadio(radio);
    CRWDlg dlg(ctx_, frame(), 0);
    dlg.OnOK();
    dlg.session()->join();  // the worker is done; make the dialog see 50 %
    dlg.session()->param().nStatus = kRWReading;
    dlg.session()->param().nProgress = 50;
    dlg.OnTimer();
    EXPECT_EQ(statusText(&dlg).toStdString(), g_Setting.GetLangString("IDS_PROMPT_READ") + " 50%");
    EXPECT_EQ(dlg.form().item<QProgressBar>(CRWDlg::kProgressId)->value(), 512);
    EXPECT_EQ(dlg.form().item<QProgressBar>(CRWDlg::kProgressId)->maximum(), 1024);
    // Only the text shows a percentage: the bar's own, rounded from 1,024 steps, could differ.
    EXPECT_FALSE(dlg.form().item<QProgressBar>(CRWDlg::kProgressId)->isTextVisible());
}

TEST_F(SessionGuiTest, WriteOfTooManyLocalContactsIsRefusedWithBothNumbers) {
    radiosim::Scenario scenario;
    scenario.localContacts(0x800000, 2000, 0);
    cw::test::SimRadio radio(scenario);
    useSimRadio(radio);
    g_Setting.bDataLoaded = 1;
    g_Setting.bIncludeLocalContacts = 1;
    setU32le(doc().at(kLocalContactCountAt), 2500);

    MessageBoxRecorder boxes;
    ModalDriver driver;
    QString endText;
    driver.on<CRWDlg>([&](CRWDlg* dlg) {
        if (!dlg->session()) return dlg->OnOK();
        if (!dlg->polling() && !dlg->session()->running()) {
            endText = statusText(dlg);
            dlg->OnCancel();
        }
    });
    frame()->OnWrite();  // Ctrl+W
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    EXPECT_NE(text.find("2500"), std::string::npos) << text;
    EXPECT_NE(text.find("2000"), std::string::npos) << text;
    EXPECT_EQ(endText.toStdString(), g_Setting.GetLangString("IDS_ERR_WRITE"));
    EXPECT_EQ(radio.writeFrames(), 0);
    EXPECT_EQ(u32le(doc().at(kLocalContactCountAt)), 2500u);  // the document keeps its count
}

TEST_F(SessionGuiTest, TestPasswordUnlocksBothTestDialogsButNotEmbedded) {
    g_Setting.bDataLoaded = 1;
    g_Setting.bTestUnlocked = 0;
    g_Setting.bEmbeddedUnlocked = 0;
    g_Setting.sTestPassword = "T-code";
    g_Setting.sEmbeddedPassword = "E-code";
    int test1 = 0, test2 = 0, embedded = 0, prompts = 0;
    serviceDialogs().test = [&](QWidget*) { ++test1; };
    serviceDialogs().test2 = [&](QWidget*) { ++test2; };
    serviceDialogs().embedded = [&](QWidget*) { ++embedded; };

    ModalDriver driver;
    driver.on<CPasswordDlg>([&](CPasswordDlg* prompt) {
        ++prompts;
        prompt->form().item<QLineEdit>(CPasswordDlg::kEditId)->setText("T-code");
        prompt->OnOK();
        if (prompt->isVisible()) prompt->reject();  // refused: give up
    });
    MessageBoxRecorder boxes;
    frame()->OnTest();
    frame()->OnTest2();
    frame()->OnTest();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(test1, 2);
    EXPECT_EQ(test2, 1);
    frame()->OnEmbedded();  // the test code does not open the embedded-data dialog
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(embedded, 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
