// The channel editor page in the running program: opening it, the selector and the VFOs,
// following and being followed by the channel list (WM_SYNC_CHANNEL and its sender rule),
// an update of all views, and the handlers as the user reaches them (lists, check boxes,
// focus loss of edits and tone boxes, the up-down arrows, the background click), and the tone
// boxes' lists and steps.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/embedded_info.h"
#include "image/tone_word.h"
#include "pages/channels/dch_edit_view.h"
#include "platform/profile.h"
#include "rules/channels/channel_editor_rules.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/page_registry.h"
#include "shell/page_view.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "support/tone_list_check.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

using namespace cw;
using namespace cw::dch;
using cw::theApp;
using cw::test::pump;
using R = ChannelRecord;

// Stands in for the channel list page: records where WM_SYNC_CHANNEL moves it.
constexpr ControlSpec kListProbeControls[] = {
    {7101, ControlKind::Label, 0, 0, {8, 8, 200, 20}, "list"},
};
constexpr DialogTemplate kListProbeTemplate{7100, "", 220, 40, kListProbeControls};
std::vector<int> g_listSynced;
std::map<PageId, int> g_reloads;

class ListProbe : public CPageView {
  public:
    explicit ListProbe(PageContext& ctx) : CPageView(ctx, kListProbeTemplate) {}
    void OnSyncChannel(int channel) override { g_listSynced.push_back(channel); }
    void Reload() { ++g_reloads[page()]; }
};

class ChannelEditorPage : public ::testing::Test {
  protected:
    void SetUp() override {
        test::shellQtApp();
        g_listSynced.clear();
        g_reloads.clear();
        profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
        ASSERT_TRUE(theApp.InitInstance({}));
        ASSERT_TRUE(test::startPageHidden());
        pump();
        // The channel list and the pages the editor refreshes, as probes.
        for (PageId page :
             {PageId::ChannelList, PageId::Zones, PageId::DmrEmergency, PageId::ScanLists})
            RegisterPage<ListProbe>(page, &ListProbe::Reload);
        CDMRDoc& d = doc();
        setU16le(d.at(kChannelCountAt), 5);
        for (int i = 0; i < 5; ++i) d.SetChannelName(i, "");
        d.storeChannelName(2, "Depot");
    }
    void TearDown() override { theApp.ExitInstance(); }

    CDMRDoc& doc() { return *GetDoc(); }
    CPageView* open(PageId page) {
        PostOpenPage(page);
        pump();
        CChildFrame* f = theApp.pageFrame(page);
        return f ? f->view() : nullptr;
    }
    CDchEditView* editor() {
        if (!editor_) editor_ = dynamic_cast<CDchEditView*>(open(PageId::ChannelEditor));
        return editor_;
    }
    template <class T>
    T* item(int id) {
        return editor()->form().item<T>(id);
    }
    // The user picks an entry of a drop-down list.
    void choose(int id, int position) {
        auto* combo = item<QComboBox>(id);
        combo->setCurrentIndex(position);
        emit combo->activated(position);
        pump();
    }
    void click(int id) {
        item<QCheckBox>(id)->click();
        pump();
    }
    // Types into an edit that holds the focus, then moves the focus on (its commit).
    void typeAndLeave(QWidget* edit, const QString& text) {
        showActive();
        edit->setFocus();
        pump();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->selectAll();
            QTest::keyClicks(line, text);
        } else if (auto* code = qobject_cast<QComboBox*>(edit)) {
            code->lineEdit()->selectAll();
            QTest::keyClicks(code->lineEdit(), text);
        }
        item<QComboBox>(kSelector)->setFocus();
        pump();
    }
    void showActive() {
        theApp.mainFrame()->show();
        theApp.mainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(theApp.mainFrame(), test::kPatienceMs));
    }

    test::ProgramFolder folder_;
    CDchEditView* editor_ = nullptr;
};

TEST_F(ChannelEditorPage, OpensOnChannelOneWithTheVfosAfterTheChannels) {
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->currentChannel(), 0);
    auto* selector = item<QComboBox>(kSelector);
    ASSERT_EQ(selector->count(), 7);
    EXPECT_EQ(gbkText(selector->itemText(2)), "3: Depot");
    EXPECT_EQ(selector->itemText(5), "VFO A");
    EXPECT_EQ(selector->itemText(6), "VFO B");
    EXPECT_EQ(selector->currentIndex(), 0);
    // Language texts are on the form; the hidden controls stay hidden.
    EXPECT_EQ(item<QLabel>(kAliasLabel)->text(), "Channel Alias");
    for (int id : {kAutoScan, kSquelch, kCallAnswerTime, kCallAnswerTimeSpin, kAutoResetMode})
        EXPECT_FALSE(item<QWidget>(id)->isVisibleTo(editor())) << id;
}

TEST_F(ChannelEditorPage, SelectorMovesToAVfoAndTheListFollows) {
    editor();
    open(PageId::ChannelList);
    g_listSynced.clear();
    choose(kSelector, 6);
    EXPECT_EQ(editor()->currentChannel(), VFO_B_INDEX);
    EXPECT_EQ(g_listSynced, std::vector<int>{VFO_B_INDEX});
    // A VFO has no name and no scan list; its offset and step are open.
    EXPECT_FALSE(item<QWidget>(kAlias)->isEnabled());
    EXPECT_EQ(item<CHyEdit>(kAlias)->text(), "");
    EXPECT_FALSE(item<QWidget>(kScanList)->isEnabled());
    EXPECT_TRUE(item<QWidget>(kOffsetFreq)->isEnabled());
    EXPECT_TRUE(item<QWidget>(kStepFreq)->isEnabled());
    EXPECT_EQ(item<QComboBox>(kSelector)->currentIndex(), 6);
}

TEST_F(ChannelEditorPage, FollowsTheChannelListButNotItself) {
    editor();
    PostSyncChannel(nullptr, 4);  // from the list or the tree
    pump();
    EXPECT_EQ(editor()->currentChannel(), 4);
    EXPECT_EQ(item<QComboBox>(kSelector)->currentIndex(), 4);
    PostSyncChannel(nullptr, 9);  // beyond the channel count: ignored
    pump();
    EXPECT_EQ(editor()->currentChannel(), 4);
    PostSyncChannel(editor(), 1);  // the editor's own message does not move it
    pump();
    EXPECT_EQ(editor()->currentChannel(), 4);
}

TEST_F(ChannelEditorPage, AnUpdateOfAllViewsReturnsToChannelOne) {
    editor();
    choose(kSelector, 3);
    ASSERT_EQ(editor()->currentChannel(), 3);
    UpdateAllViews();
    pump();
    EXPECT_EQ(editor()->currentChannel(), 0);
    EXPECT_EQ(item<QComboBox>(kSelector)->currentIndex(), 0);
}

TEST_F(ChannelEditorPage, ListChoicesStoreTheirFieldAndSyncOnlyWhatTheListShows) {
    editor();
    open(PageId::ChannelList);
    choose(kSelector, 1);
    doc().SetChannelType(1, 1);
    editor()->LoadPage();
    g_listSynced.clear();

    doc().channelRecord(1)[8] |= 0x08;  // lone worker: a neighbouring bit of the power
    choose(kPower, 2);
    EXPECT_EQ(doc().GetChannelPowerLevel(1), 2);
    EXPECT_EQ(doc().GetChannelLoneWorker(1), 1);
    EXPECT_EQ(g_listSynced, std::vector<int>{1});

    g_listSynced.clear();
    doc().SetChannelType(1, 0);
    editor()->LoadPage();
    typeAndLeave(item<CCodeBox>(kEncodeTone), "D023N");
    EXPECT_EQ(doc().FormatToneWord(1, false), "D023N");
    EXPECT_TRUE(g_listSynced.empty());
}

TEST_F(ChannelEditorPage, RxOnlyClosesTheTransmitControlsAndRefreshesTheEmergencyPage) {
    editor();
    open(PageId::DmrEmergency);
    g_reloads.clear();
    doc().SetChannelFreqText(0, true, "400.00000");
    doc().SetChannelFreqText(0, false, "410.00000");
    editor()->LoadPage();
    click(kRxOnly);
    EXPECT_EQ(doc().GetChannelRxOnly(0), 1);
    for (int id : {kTxFreq, kPower, kAnalogAdmit, kAlarmAck, kTalkAround})
        EXPECT_FALSE(item<QWidget>(id)->isEnabled()) << id;
    EXPECT_TRUE(item<QWidget>(kEncodeTone)->isEnabled());
    EXPECT_EQ(g_reloads[PageId::DmrEmergency], 1);
}

TEST_F(ChannelEditorPage, DuplicateNameIsRefusedWithAMessageAndTheEditKeepsTheText) {
    editor();
    MessageBoxRecorder boxes;
    const std::string before = doc().GetChannelName(0);
    typeAndLeave(item<CHyEdit>(kAlias), "Depot");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc().GetChannelName(0), before);
    EXPECT_EQ(item<CHyEdit>(kAlias)->text(), "Depot");

    boxes.clear();
    typeAndLeave(item<CHyEdit>(kAlias), "Roof");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(doc().GetChannelName(0), "Roof");
    EXPECT_EQ(gbkText(item<QComboBox>(kSelector)->itemText(0)), "1: Roof");
}

TEST_F(ChannelEditorPage, AliasTakesTenBytesButShowsALongerStoredName) {
    editor();
    doc().storeChannelName(0, "Sixteen chars ok");
    editor()->LoadPage();
    EXPECT_EQ(item<CHyEdit>(kAlias)->text(), "Sixteen chars ok");
    typeAndLeave(item<CHyEdit>(kAlias), "ABCDEFGHIJKLMN");
    EXPECT_EQ(doc().GetChannelName(0), "ABCDEFGHIJ");
}

TEST_F(ChannelEditorPage, FrequencyOutsideTheBandsStoresTheBandEdge) {
    editor();
    typeAndLeave(item<CFreqEdit>(kRxFreq), "490");
    EXPECT_EQ(doc().GetChannelFreqText(0, true), "480.00000");
    EXPECT_EQ(item<CFreqEdit>(kRxFreq)->text(), "480.00000");
}

TEST_F(ChannelEditorPage, ColorCodeArrowsWrapAround) {
    editor();
    doc().SetChannelType(0, 1);
    doc().setChannelBits(0, R::ColorCode, 15);
    editor()->LoadPage();
    emit item<CUpDown>(kColorCodeSpin)->stepped(+1);
    pump();
    EXPECT_EQ(doc().GetChannelColorCode(0), 0);
    EXPECT_EQ(item<CSpanEdit>(kColorCode)->text(), "0");
    emit item<CUpDown>(kColorCodeSpin)->stepped(-1);
    pump();
    EXPECT_EQ(doc().GetChannelColorCode(0), 15);
}

TEST_F(ChannelEditorPage, EnterCommitsANumberEditAndEscapeRestoresATone) {
    editor();
    doc().SetChannelType(0, 1);
    editor()->LoadPage();
    showActive();
    auto* cc = item<CSpanEdit>(kColorCode);
    cc->setFocus();
    pump();
    cc->selectAll();
    QTest::keyClicks(cc, "7");
    QTest::keyClick(cc, Qt::Key_Return);
    pump();
    EXPECT_EQ(doc().GetChannelColorCode(0), 7);

    doc().SetChannelType(0, 0);
    doc().SetToneText(0, true, "67.0");
    editor()->LoadPage();
    auto* tone = item<CCodeBox>(kDecodeTone);
    tone->setFocus();
    pump();
    tone->lineEdit()->selectAll();
    QTest::keyClicks(tone->lineEdit(), "D754I");
    QTest::keyClick(tone->lineEdit(), Qt::Key_Escape);
    pump();
    EXPECT_EQ(doc().FormatToneWord(0, true), "67.0");
    EXPECT_EQ(tone->currentText(), "67.0");
}

// The tone boxes: the list opens on the entry equal to the box's text, whether the page
// showed it or the user typed it (on none when no entry is equal), Enter closes the list and
// the text is stored as it stood, and a tone picked from the list is stored.
struct ToneBoxCase {
    const char* name;
    int control;
    std::uint16_t word;  // the channel's tone before
    const char* typed;   // typed over the shown text, or null
    int shown;           // the list entry it opens on; -1 for none
    std::uint16_t kept;  // the tone after Enter and leaving the box
};

void PrintTo(const ToneBoxCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries: "None", the 50 CTCSS tones from 67.0, the DCS codes with "N", then with "I".
const ToneBoxCase kToneBoxCases[] = {
    {"DecodeShown", kDecodeTone, 0x0719, nullptr, 3, 0x0719},
    {"EncodeShownDcs", kEncodeTone, 0x8023, nullptr, 51, 0x8023},
    {"EncodeShownNone", kEncodeTone, 0xFFFF, nullptr, 0, 0xFFFF},
    // 65.0 Hz is a tone a channel may hold but the list does not offer.
    {"DecodeShownOffTheList", kDecodeTone, 0x0650, nullptr, -1, 0x0650},
    {"EncodeTyped", kEncodeTone, 0x0719, "D754I", 258, 0xC754},
    // A code typed in lower case is the code of its entry.
    {"DecodeTypedLowerCase", kDecodeTone, 0x0719, "d023n", 51, 0x8023},
};

class ChannelEditorToneBox : public ChannelEditorPage,
                             public ::testing::WithParamInterface<ToneBoxCase> {
  protected:
    std::uint16_t word() {
        const std::uint8_t* r = doc().channelRecord(0);
        return GetParam().control == kDecodeTone ? get(r, R::RxTone) : get(r, R::TxTone);
    }
    // Gives the box the focus and opens its list with F4. The offscreen platform may report
    // a list shown before as the active window once it is gone: the page's window is made
    // active first, as the user's click on it would.
    CCodeBox* openList() {
        showActive();
        auto* box = item<CCodeBox>(GetParam().control);
        box->setFocus();
        pump();
        QTest::keyClick(box, Qt::Key_F4);
        return box;
    }
    void leave() {
        item<QComboBox>(kSelector)->setFocus();
        pump();
    }
};

TEST_P(ChannelEditorToneBox, ListOpensOnTheTextEnterKeepsItAndAPickIsStored) {
    const ToneBoxCase& c = GetParam();
    editor();
    doc().SetChannelType(0, 0);
    set(doc().channelRecord(0), c.control == kDecodeTone ? R::RxTone : R::TxTone, c.word);
    editor()->LoadPage();
    showActive();
    auto* box = item<CCodeBox>(c.control);
    if (c.typed) {
        box->setFocus();
        pump();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), c.typed);
    }
    const QString text = box->currentText();

    openList();
    ASSERT_NO_FATAL_FAILURE(test::checkOpenToneList(box, c.shown, text));
    leave();
    EXPECT_EQ(word(), c.kept);

    // The entry picked: 88.5 Hz.
    openList();
    ASSERT_TRUE(box->view()->isVisible());
    test::clickEntry(box, 9);
    EXPECT_EQ(box->currentText(), "88.5");
    leave();
    EXPECT_EQ(word(), 0x0885) << "the picked tone is stored";
}

INSTANTIATE_TEST_SUITE_P(EveryCase, ChannelEditorToneBox, ::testing::ValuesIn(kToneBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step of a tone box with the focus (a wheel notch over it, Down, Up): the shared table.
class ChannelEditorToneStep : public ChannelEditorPage,
                              public ::testing::WithParamInterface<test::ToneStepParam> {
  protected:
    const test::ToneStepCase& row() const { return std::get<0>(GetParam()); }
    bool decode() const { return std::get<1>(GetParam()) == test::ToneBox::Decode; }
    test::ToneStep step() const { return std::get<2>(GetParam()); }
    std::vector<std::uint8_t> record() { return test::recordBytes(doc().channelRecord(0)); }
};

TEST_P(ChannelEditorToneStep, AStepGoesFromTheTextShownAndIsStoredOnce) {
    const test::ToneStepCase& c = row();
    editor();
    doc().SetChannelType(0, 0);
    // Both tones set, so that a decode tone stored alone stays alone.
    set(doc().channelRecord(0), R::RxTone, c.word);
    set(doc().channelRecord(0), R::TxTone, c.word);
    editor()->LoadPage();
    const std::vector<std::uint8_t> before = record();
    showActive();
    auto* box = item<CCodeBox>(decode() ? kDecodeTone : kEncodeTone);
    QSignalSpy commits(box, &CCodeBox::killFocus);
    const QString shown = box->currentText();
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);  // chosen, as the user chooses it
    pump();
    ASSERT_TRUE(box->hasFocus());
    const QString text = c.text ? QString(c.text) : shown;
    if (c.from == test::ToneFrom::Typed) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), c.text);
    } else if (c.from == test::ToneFrom::Shown) {
        box->setEditText(text);  // as the page sets it
    }
    ASSERT_EQ(box->currentText(), text) << "the text stays as shown or typed";
    EXPECT_EQ(box->currentIndex(), box->findText(text, Qt::MatchFixedString))
        << "the box's entry is its text's, case ignored";

    test::stepBox(box, step());
    const bool down = test::stepsDown(step());
    EXPECT_EQ(box->currentText(), down ? c.down : c.up);
    EXPECT_EQ(record(), before) << "nothing is stored yet";

    item<QComboBox>(kSelector)->setFocus();
    pump();
    EXPECT_EQ(record(), test::withToneWord(before.data(), decode(), down ? c.downWord : c.upWord));
    EXPECT_EQ(commits.count(), 1) << "stored once";
}

INSTANTIATE_TEST_SUITE_P(EveryCase, ChannelEditorToneStep, test::toneStepParams(),
                         test::toneStepParamName);

// Editing inside a tone: the cursor stays where the user put it while the text passes through
// texts no entry holds, and a step goes from the entry of the text as it ends.
TEST_F(ChannelEditorPage, EditingInsideAToneKeepsTheCursorAndAStepFollowsTheText) {
    editor();
    doc().SetChannelType(0, 0);
    set(doc().channelRecord(0), R::TxTone, 0x0974);
    editor()->LoadPage();
    showActive();
    auto* box = item<CCodeBox>(kEncodeTone);
    box->setFocus();
    pump();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);  // "7.4": no entry
    QTest::keyClicks(box, "9");
    EXPECT_EQ(box->currentText(), "97.4");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "100.0");
    item<QComboBox>(kSelector)->setFocus();
    pump();
    EXPECT_EQ(get(doc().channelRecord(0), R::TxTone), 0x1000);
}

TEST_F(ChannelEditorPage, DtmfListFollowsTheRadiosFeatureBit) {
    editor();
    doc().SetFunctionBit(kHasDtmf, false);
    editor()->LoadPage();
    EXPECT_FALSE(item<QWidget>(kDtmfSystem)->isVisibleTo(editor()));
    EXPECT_FALSE(item<QWidget>(kDtmfSystemLabel)->isVisibleTo(editor()));
    doc().SetFunctionBit(kHasDtmf, true);
    editor()->LoadPage();
    EXPECT_TRUE(item<QWidget>(kDtmfSystem)->isVisibleTo(editor()));
    EXPECT_TRUE(item<QWidget>(kDtmfSystemLabel)->isVisibleTo(editor()));
}

TEST_F(ChannelEditorPage, BackgroundClickCommitsTheEditThatHoldsTheFocus) {
    editor();
    showActive();
    auto* rx = item<CFreqEdit>(kRxFreq);
    rx->setFocus();
    pump();
    rx->selectAll();
    QTest::keyClicks(rx, "435.5");
    QTest::mouseRelease(editor(), Qt::LeftButton, {}, QPoint(880, 8));
    pump();
    EXPECT_EQ(doc().GetChannelFreqText(0, true), "435.50000");
}

TEST_F(ChannelEditorPage, RefreshPageReloadsTheLists) {
    editor();
    *doc().at(0xB000) = 2;
    doc().SetScanListName(1, "Second");
    RefreshPage(PageId::ChannelEditor);
    auto* scan = item<QComboBox>(kScanList);
    ASSERT_EQ(scan->count(), 3);
    EXPECT_EQ(scan->itemText(2), "Second");
}

}  // namespace
