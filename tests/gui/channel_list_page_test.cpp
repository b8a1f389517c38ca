// The channel list page on a document of its own: grid, in-place commits, Add, Delete with
// the renumbering of every reference, the pager, ">>" and the CSV buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "csv/channel_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "pages/channels/dch_view.h"
#include "platform/gbk.h"
#include "rules/channels/channel_list_rules.h"
#include "settings/setting.h"
#include "support/channel_doc_fixture.h"
#include "support/csv_page_run.h"
#include "support/fake_page_context.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/file_dialogs.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace {

using namespace cw;

// Fixture for the channel list page, built on a document of its own with a fake page context in
// place of the program's shell. Every page switch, refresh, sync and update of all views the view
// asks for is recorded in the context, so the tests can check them.
class ChannelListPage : public ::testing::Test {
  protected:
    // Order matters here. The language must be open before the view is built so that headers and
    // messages have their texts. The context must hold the document before the CDchView
    // constructor receives it.
    void SetUp() override {
        test::shellQtApp();
        test::openEnglishLanguage();
        // As start-up leaves them: no delete under way in any list.
        g_Setting.DeletedIndexMarker.resetAll();
        // A fresh default image. Channels are added only by makeChannels or by the tests
        // themselves.
        doc_ = std::make_unique<CDMRDoc>();
        doc_->InitDefaults();
        test::addChannelReferenceLists(*doc_);
        // Contact "Bob" (slot number 5) is a group call, "Al" (9) a private one.
        set(doc_->at(dmrContactAddress(4)), DmrContactRecord::CallType, kDmrCallGroup);
        set(doc_->at(dmrContactAddress(8)), DmrContactRecord::CallType, kDmrCallPrivate);
        ctx_.doc = doc_.get();
        // The lambda reads view_ only when it runs, so it can be installed before the view exists.
        // An update of all views then reloads this view, as the shell would.
        ctx_.onUpdateAllViews = [this] { view_->OnUpdate(); };
        view_ = std::make_unique<CDchView>(ctx_);
        // Fills the grid from the new image. A default image has no channels yet.
        view_->OnUpdate();
    }
    // g_Setting is global, so the delete marker is reset here as well. A test that stopped midway
    // then cannot leave a marker for the next test.
    void TearDown() override { g_Setting.DeletedIndexMarker.resetAll(); }

    // n channels named C1..Cn on 430 MHz.
    void makeChannels(int n) {
        // The count is set before the per-channel writes. LoadList comes last because the grid
        // does not follow writes made straight to the document.
        doc_->setChannelCount(n);
        for (int i = 0; i < n; ++i) {
            doc_->InitChannel(i);
            doc_->SetChannelName(i, "C" + std::to_string(i + 1));
            doc_->SetChannelFreqText(i, true, "430.00000");
            doc_->SetChannelFreqText(i, false, "430.00000");
        }
        view_->LoadList();
    }

    QAbstractButton* button(int id) const { return view_->form().item<QAbstractButton>(id); }
    // Begins an edit of a cell as a click on it would (row from 1, on the page shown).
    void beginEdit(int row, int col) { emit view_->grid()->beginEdit(row, col, QRect()); }
    void commit() { view_->list()->commitOpenEditor(); }
    // Types a text into the open line editor and commits it.
    void editLine(int row, int col, const std::string& text) {
        beginEdit(row, col);
        auto* edit = dynamic_cast<QLineEdit*>(view_->list()->openEditor()->editorWidget());
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(gbk::toUtf8(text)));
        commit();
    }
    // Every list column edits through the one IDC_DCH_LIST box. A position of -1 leaves it with no
    // selection.
    void choose(int row, int col, int position) {
        beginEdit(row, col);
        auto* box = view_->form().item<CAddBox>(IDC_DCH_LIST);
        box->setCurrentIndex(position);
        commit();
    }
    std::string cellText(int row, int col) { return view_->grid()->cell(row, col).text; }
    // A digest of the whole image. Comparing it before and after shows that a step wrote nothing.
    std::size_t imageBytes() const { return test::imageDigest(*doc_); }

    std::unique_ptr<CDMRDoc> doc_;
    test::FakePageContext ctx_;
    std::unique_ptr<CDchView> view_;
    // These references alias ctx_'s records. They are declared after ctx_, so they bind to a
    // member that is already constructed.
    std::vector<PageId>& refreshed_ = ctx_.refreshed;
    std::vector<PageId>& opened_ = ctx_.opened;
    std::vector<int>& synced_ = ctx_.synced;
    int& updates_ = ctx_.updates;
};

TEST_F(ChannelListPage, NewImageShowsOneRowWithAddOnlyAndNoPaging) {
    // A header row plus one row, the add row whose column 12 shows ">>". There is no current
    // channel yet, so Delete and every pager button are off.
    EXPECT_EQ(view_->grid()->rowCount(), 2);
    EXPECT_EQ(view_->grid()->columnCount(), CHANNEL_GRID_COLUMNS);
    EXPECT_EQ(view_->form().item<QLineEdit>(IDC_DCH_PAGE)->text(), "1");
    EXPECT_EQ(view_->form().item<QLabel>(IDC_DCH_PAGES)->text(), "/1");
    EXPECT_TRUE(button(IDC_DCH_ADD)->isEnabled());
    EXPECT_FALSE(button(IDC_DCH_DELETE)->isEnabled());
    for (int id : {IDC_DCH_FIRST, IDC_DCH_PREV, IDC_DCH_NEXT, IDC_DCH_LAST})
        EXPECT_FALSE(button(id)->isEnabled()) << id;
    EXPECT_EQ(view_->currentChannel(), -1);
    EXPECT_EQ(cellText(0, 1), "Channel Name");
    EXPECT_EQ(cellText(1, 12), ">>");
    EXPECT_EQ(view_->grid()->columnWidth(1), 120);
}

TEST_F(ChannelListPage, TwentySixChannelsMakeTwoPages) {
    // A page holds 25 rows. 26 channels make the first page 25 rows plus the header (26), and the
    // second page one row plus the header (2).
    makeChannels(26);
    EXPECT_EQ(view_->form().item<QLabel>(IDC_DCH_PAGES)->text(), "/2");
    EXPECT_EQ(view_->grid()->rowCount(), 26);
    // Syncing to index 25 makes the page holding it current, which the reload then shows.
    view_->OnSyncChannel(25);
    view_->LoadList();
    EXPECT_EQ(view_->list()->page(), 1);
    EXPECT_EQ(view_->grid()->rowCount(), 2);
    EXPECT_EQ(cellText(1, 0), "26");
    EXPECT_TRUE(button(IDC_DCH_FIRST)->isEnabled());
    EXPECT_FALSE(button(IDC_DCH_NEXT)->isEnabled());

    synced_.clear();
    // First goes to page 0 and selects its first row, index 0.
    button(IDC_DCH_FIRST)->click();
    EXPECT_EQ(view_->list()->page(), 0);
    EXPECT_EQ(view_->currentChannel(), 0);
    EXPECT_TRUE(synced_.empty());  // turning a page moves no other page
}

TEST_F(ChannelListPage, CurrentRowAndReadOnlyCellsHaveTheirColours) {
    makeChannels(3);
    doc_->SetChannelType(1, 0);
    // A begin and commit on row 2 selects channel index 1, which colours its row.
    beginEdit(2, 1);
    commit();
    EXPECT_EQ(view_->currentChannel(), 1);
    const GridCell editable = view_->grid()->cell(2, 2);
    const GridCell readOnly = view_->grid()->cell(2, 5);  // RX group of an analog channel
    EXPECT_EQ(editable.background, QColor(140, 255, 251));
    EXPECT_EQ(readOnly.background, QColor(94, 173, 170));
    EXPECT_TRUE(readOnly.readOnly);
    EXPECT_FALSE(editable.readOnly);
    const GridCell otherReadOnly = view_->grid()->cell(1, 5);
    EXPECT_TRUE(otherReadOnly.readOnly);
    EXPECT_NE(otherReadOnly.background, QColor(94, 173, 170));
    EXPECT_FALSE(view_->grid()->cell(1, 2).background.isValid());
}

// One frequency edit: the column typed into (2 receive, 3 transmit), the text typed, and the
// receive and transmit texts expected afterwards.
struct FreqCase {
    const char* name;
    int col;
    const char* typed;
    const char* rx;
    const char* tx;
};

TEST_F(ChannelListPage, FrequencyCommitsFollowTheBandRules) {
    makeChannels(2);
    // Bands 400-480 and 136-174 MHz.
    const FreqCase cases[] = {
        {"inBand", 2, "440.5", "440.50000", "430.00000"},
        {"aboveUhf", 2, "500", "480.00000", "430.00000"},
        {"betweenBands", 3, "300", "440.00000", "400.00000"},
        {"belowVhf", 3, "100", "440.00000", "136.00000"},
        {"emptyTransmit", 3, "", "440.00000", "400.00000"},
        {"overlongTextKeepsTheValue", 2, "1234", "440.00000", "400.00000"},
    };
    doc_->SetChannelFreqText(0, true, "440.00000");
    for (const auto& c : cases) {
        // aboveUhf left receive at 480, so receive is set back to 440 here. betweenBands then has
        // 440 to keep while its transmit 300 goes to the UHF edge of 400.
        if (std::string(c.name) == "betweenBands") doc_->SetChannelFreqText(0, true, "440.00000");
        editLine(1, c.col, c.typed);
        EXPECT_EQ(doc_->GetChannelFreqText(0, true), c.rx) << c.name;
        EXPECT_EQ(doc_->GetChannelFreqText(0, false), c.tx) << c.name;
    }
}

TEST_F(ChannelListPage, EmptyingTheReceiveCellResetsTheChannel) {
    makeChannels(2);
    doc_->SetChannelType(1, 1);
    doc_->SetChannelContact(1, 5);
    doc_->SetChannelName(1, "Keep me");
    // Row 2 is channel index 1. An empty receive text resets the whole channel. Receive returns to
    // 430, transmit empties, type and contact become 0, and the name becomes the default.
    editLine(2, 2, "");
    EXPECT_EQ(doc_->GetChannelFreqText(1, true), "430.00000");
    EXPECT_EQ(doc_->GetChannelFreqText(1, false), "");
    EXPECT_EQ(doc_->GetChannelType(1), 0);
    EXPECT_EQ(doc_->GetChannelContact(1), 0);
    EXPECT_EQ(doc_->GetChannelName(1), "Channel 1");
}

TEST_F(ChannelListPage, AmReceiveFrequencyEmptiesTransmitAndLocksTypeAndTransmit) {
    makeChannels(1);
    // With the VHF lower edge moved to kVhfLow108, 120 MHz is in band and makes the channel AM.
    // Transmit is cleared, and the type and transmit cells become read-only.
    doc_->bandLimits().vhfLow = kVhfLow108;
    doc_->SetChannelType(0, 1);
    editLine(1, 2, "120");
    EXPECT_EQ(doc_->GetChannelFreqText(0, true), "120.00000");
    EXPECT_EQ(doc_->GetChannelFreqText(0, false), "");
    EXPECT_EQ(cellText(1, 4), "AM");
    EXPECT_EQ(cellText(1, 3), "");
    EXPECT_TRUE(view_->grid()->cell(1, 3).readOnly);
    EXPECT_TRUE(view_->grid()->cell(1, 4).readOnly);
}

// Decode is column 8 and encode is column 9. Channel 0 has no encode tone, so 88.5 is written to
// both. Channel 1 already encodes D023N, which is kept.
TEST_F(ChannelListPage, DecodeToneAlsoBecomesEncodeOnlyWithoutTones) {
    makeChannels(2);
    beginEdit(1, 8);
    view_->form().item<CCodeBox>(IDC_DCH_TONE)->setEditText("88.5");
    commit();
    EXPECT_EQ(doc_->FormatToneWord(0, true), "88.5");
    EXPECT_EQ(doc_->FormatToneWord(0, false), "88.5");

    doc_->SetToneText(1, false, "D023N");
    beginEdit(2, 8);
    view_->form().item<CCodeBox>(IDC_DCH_TONE)->setEditText("100.0");
    commit();
    EXPECT_EQ(doc_->FormatToneWord(1, true), "100.0");
    EXPECT_EQ(doc_->FormatToneWord(1, false), "D023N");

    beginEdit(2, 9);
    auto* box = view_->form().item<CCodeBox>(IDC_DCH_TONE);
    // 259 entries: "None", 50 CTCSS tones, then 104 DCS codes with "N" and 104 with "I".
    EXPECT_EQ(box->count(), 259);
    box->setCurrentIndex(0);  // the "none" entry
    commit();
    EXPECT_EQ(doc_->FormatToneWord(1, false), "");
}

TEST_F(ChannelListPage, DuplicateNameIsRefusedAndAnEmptyOneTakesADefault) {
    makeChannels(3);
    MessageBoxRecorder boxes;
    editLine(2, 1, "C3");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc_->GetChannelName(1), "C2");

    refreshed_.clear();
    // An empty name takes the default and refreshes the zones, emergency and scan list pages, in
    // that order.
    editLine(2, 1, "");
    EXPECT_EQ(doc_->GetChannelName(1), "Channel 1");
    EXPECT_EQ(refreshed_,
              (std::vector<PageId>{PageId::Zones, PageId::DmrEmergency, PageId::ScanLists}));
}

TEST_F(ChannelListPage, NameEditorHoldsSixteenBytesWithoutSplittingACharacter) {
    makeChannels(1);
    beginEdit(1, 1);
    auto* edit = view_->form().item<CHyEdit>(IDC_DCH_NAME);
    edit->clear();
    // The editor counts GBK bytes against a limit of 16. 15 ASCII bytes plus a two-byte character
    // would be 17, so the character is refused and the 15 bytes stay.
    QTest::keyClicks(edit, "ABCDEFGHIJKLMNO");  // 15 bytes
    // A double-byte character would make 17 bytes: refused as a whole.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("信"));
    QApplication::sendEvent(edit, &wide);
    EXPECT_EQ(edit->textBytes(), "ABCDEFGHIJKLMNO");
    commit();
    EXPECT_EQ(doc_->GetChannelName(0), "ABCDEFGHIJKLMNO");

    // Fourteen bytes and the character fit exactly and come back intact.
    beginEdit(1, 1);
    edit->clear();
    QTest::keyClicks(edit, "ABCDEFGHIJKLMN");
    QApplication::sendEvent(edit, &wide);
    const std::string sixteen = "ABCDEFGHIJKLMN" + gbk::toGbk("信");
    EXPECT_EQ(edit->textBytes(), sixteen);
    commit();
    EXPECT_EQ(doc_->GetChannelName(0), sixteen);
    EXPECT_EQ(cellText(1, 1), sixteen);
}

TEST_F(ChannelListPage, ListEditorsStorePositionsAndNoSelectionStoresNothing) {
    makeChannels(1);
    // Type 2 is restored after the type choice set 1, so that the contact and later columns are
    // chosen on a channel of type 2. Only the type choice refreshed a page, the emergency page.
    doc_->SetChannelType(0, 2);
    refreshed_.clear();
    choose(1, 4, 1);
    EXPECT_EQ(doc_->GetChannelType(0), 1);
    EXPECT_EQ(refreshed_, std::vector<PageId>{PageId::DmrEmergency});
    doc_->SetChannelType(0, 2);
    // List position 2 stores contact 5 and shows its name, "Bob".
    choose(1, 10, 2);  // index order: Al, Bob
    EXPECT_EQ(doc_->GetChannelContact(0), 5);
    EXPECT_EQ(cellText(1, 10), "Bob");
    choose(1, 11, 2);
    EXPECT_EQ(cellText(1, 11), "Site2");
    choose(1, 5, 1);
    EXPECT_EQ(cellText(1, 5), "Grp1");
    choose(1, 6, 1);
    EXPECT_EQ(doc_->GetChannelPowerLevel(0), 1);

    const auto before = imageBytes();
    // A position of -1 in any list column writes nothing, which the unchanged digest proves.
    for (int col : {4, 5, 6, 7, 10, 11}) choose(1, col, -1);
    EXPECT_EQ(before, imageBytes());
}

TEST_F(ChannelListPage, ColumnTwelveOpensTheChannelEditorOnTheChannel) {
    makeChannels(3);
    synced_.clear();
    // Row 3 is index 2. The ">>" cell opens the channel editor, syncs it to that channel, and
    // leaves no in-place editor open.
    beginEdit(3, 12);
    EXPECT_EQ(opened_, std::vector<PageId>{PageId::ChannelEditor});
    EXPECT_EQ(synced_, std::vector<int>{2});
    EXPECT_EQ(view_->list()->openEditor(), nullptr);
}

TEST_F(ChannelListPage, AddMakesANewChannelOnItsOwnPage) {
    // 25 channels fill page 0, so the new 26th channel (index 25) moves the list to page 1, fresh
    // on 430 MHz with the default name.
    makeChannels(25);
    refreshed_.clear();
    synced_.clear();
    button(IDC_DCH_ADD)->click();
    EXPECT_EQ(doc_->channelCount(), 26);
    EXPECT_EQ(view_->currentChannel(), 25);
    EXPECT_EQ(view_->list()->page(), 1);
    EXPECT_EQ(doc_->GetChannelFreqText(25, true), "430.00000");
    EXPECT_EQ(doc_->GetChannelFreqText(25, false), "430.00000");
    EXPECT_EQ(doc_->GetChannelName(25), "Channel 1");
    EXPECT_EQ(refreshed_,
              (std::vector<PageId>{PageId::Zones, PageId::DmrEmergency, PageId::ScanLists}));
    EXPECT_EQ(synced_, std::vector<int>{25});
    EXPECT_TRUE(button(IDC_DCH_DELETE)->isEnabled());

    // At capacity Add is disabled, and calling OnAdd directly also stores nothing.
    makeChannels(CHANNEL_CAPACITY);
    EXPECT_FALSE(button(IDC_DCH_ADD)->isEnabled());
    view_->OnAdd();
    EXPECT_EQ(doc_->channelCount(), CHANNEL_CAPACITY);
}

TEST_F(ChannelListPage, DeletingAMiddleChannelRenumbersEveryReference) {
    // Ten digital channels with group contact 5, so that each can be a revert target. Channel 3
    // (index 2) is then deleted.
    makeChannels(10);
    for (int i = 0; i < 10; ++i) {
        doc_->SetChannelType(i, 1);
        doc_->SetChannelContact(i, 5);  // a group call: every channel can be a revert channel
    }
    doc_->SetChannelName(9, "Sixteen chars ok");
    // Zone 1: channels 1, 3, 4, 10.
    doc_->SetZoneMemberCount(0, 4);
    const int zone[] = {1, 3, 4, 10};
    for (int j = 0; j < 4; ++j) doc_->SetZoneMember(0, j, zone[j]);
    // Scan list 1: the fixed head, then channels 2, 3 and 5.
    std::uint8_t* scan = doc_->at(scanListAddress(0));
    set(scan, ScanListRecord::MemberCount, 4);
    const int members[] = {0, 2, 3, 5};
    for (int j = 0; j < 4; ++j) set(scan, ScanListRecord::Members[j], members[j]);
    // Emergency systems reverting to channel 8 and to the deleted channel 3.
    set(doc_->at(dmrEmergencyAddress(0)), DmrEmergencySystem::RevertChannel, 8);
    set(doc_->at(dmrEmergencyAddress(1)), DmrEmergencySystem::RevertChannel, 3);
    view_->LoadList();

    // Row 3 makes index 2, channel 3, current, so Delete removes it.
    beginEdit(3, 1);  // channel 3 becomes current
    commit();
    refreshed_.clear();
    synced_.clear();
    button(IDC_DCH_DELETE)->click();

    // Later channels move down one place, so C4 is now index 2 and stays current, and the name at
    // index 9 moves to index 8.
    EXPECT_EQ(doc_->channelCount(), 9);
    EXPECT_EQ(view_->currentChannel(), 2);
    EXPECT_EQ(doc_->GetChannelName(2), "C4");
    EXPECT_EQ(doc_->GetChannelName(8), "Sixteen chars ok");
    // The freed place holds a new channel.
    EXPECT_EQ(doc_->GetChannelFreqText(9, true), "");
    EXPECT_EQ(doc_->GetChannelContact(9), 0);

    // Zone members {1, 3, 4, 10} become {1, 3, 9}. Member 3 is dropped and the higher numbers drop
    // by one.
    ASSERT_EQ(doc_->GetZoneMemberCount(0), 3);
    EXPECT_EQ(doc_->GetZoneMember(0, 0), 1);
    EXPECT_EQ(doc_->GetZoneMember(0, 1), 3);
    EXPECT_EQ(doc_->GetZoneMember(0, 2), 9);

    // The fixed head 0 stays, 2 stays, 3 is dropped and 5 becomes 4, so the count falls from 4 to
    // 3.
    EXPECT_EQ(get(scan, ScanListRecord::MemberCount), 3);
    EXPECT_EQ(get(scan, ScanListRecord::Members[0]), 0);
    EXPECT_EQ(get(scan, ScanListRecord::Members[1]), 2);
    EXPECT_EQ(get(scan, ScanListRecord::Members[2]), 4);

    // Revert channel 8 becomes 7. The revert to the deleted channel 3 becomes 0.
    EXPECT_EQ(get(doc_->at(dmrEmergencyAddress(0)), DmrEmergencySystem::RevertChannel), 7);
    EXPECT_EQ(get(doc_->at(dmrEmergencyAddress(1)), DmrEmergencySystem::RevertChannel), 0);

    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::Channels));
    EXPECT_EQ(refreshed_,
              (std::vector<PageId>{PageId::Zones, PageId::DmrEmergency, PageId::ScanLists}));
    EXPECT_EQ(synced_, std::vector<int>{2});
}

TEST_F(ChannelListPage, DeletingTheLastChannelMakesTheOneBeforeCurrent) {
    makeChannels(5);
    // Deleting the last of five channels (index 4) leaves index 3 current, since nothing follows
    // it.
    view_->OnSyncChannel(4);
    view_->OnDelete();
    EXPECT_EQ(doc_->channelCount(), 4);
    EXPECT_EQ(view_->currentChannel(), 3);
}

TEST_F(ChannelListPage, DeleteWithoutAChannelOfTheListChangesNothing) {
    makeChannels(5);
    const auto before = imageBytes();
    // Delete acts only on a channel of the list: with no current channel, VFO A or VFO B, nothing
    // is written, whether Delete is called directly or clicked.
    view_->OnDelete();  // no channel picked yet
    view_->OnSyncChannel(VFO_A_INDEX);
    view_->OnDelete();
    view_->OnSyncChannel(VFO_B_INDEX);
    button(IDC_DCH_DELETE)->click();
    EXPECT_EQ(before, imageBytes());
}

// --- CSV buttons ----------------------------------------------------------------------------

TEST_F(ChannelListPage, AGoodImportReplacesTheChannels) {
    // Four channels are exported, then the list grows to 7, so the import visibly brings the count
    // back to 4. The grid then shows a header plus 4 rows (5), after one update of all views.
    makeChannels(4);
    test::TempDir dir;
    const std::string good = (dir / "good.csv").string();
    ASSERT_TRUE(exportChannelCsv(*doc_, good).ok());
    makeChannels(7);

    FileDialogAnswerer files;
    MessageBoxRecorder boxes;
    EXPECT_EQ(test::runCsvImport(*view_, good, files, boxes),
              g_Setting.GetLangString("IDS_ImportComplete"));
    EXPECT_EQ(doc_->channelCount(), 4);
    EXPECT_EQ(updates_, 1);
    EXPECT_EQ(view_->grid()->rowCount(), 5);
}

}  // namespace
