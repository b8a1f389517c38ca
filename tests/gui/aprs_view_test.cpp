// The APRS page driven through its widgets on a document made from the defaults: the typed
// coordinates and upload ID, the fixed beacon enabling, the report channels with the VFOs, the
// symbol table and its icons, the tone box and the transmit frequencies.

#include "pages/settings/aprs_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "image/byte_view.h"
#include "image/list_settings_records.h"
#include "rules/settings/aprs_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_line.h"
#include "widgets/icon_store.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using Aprs = AprsRecord;

// The document gets three channels, the first and third of type 1, and channels 1024 and 1025 are
// also given type 1, all before the page is made so that its lists are built from them.
class AprsPageTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        doc->setChannelCount(3);
        doc->SetChannelType(0, 1);
        doc->SetChannelType(1, 0);
        doc->SetChannelType(2, 1);
        doc->SetChannelType(1024, 1);
        doc->SetChannelType(1025, 1);
        page = std::make_unique<CAprsView>(ctx);
        open(page.get());
    }
    template <class T>
    T* at(int id) {
        // Looks up the form's widget with this control ID as a T.
        return page->form().template item<T>(id);
    }
    std::uint8_t& byte(std::uint32_t offset) { return *doc->at(offset); }
    static void choose(QComboBox* combo, int position) {
        combo->setCurrentIndex(position);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to run the page's handler.
        emit combo->activated(position);
    }
    // Types into an edit and moves the focus away (its commit).
    void typeAndLeave(QWidget* edit, const QString& text) {
        edit->setFocus();
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            // Selecting everything makes the typed keys replace the whole text; an empty text is
            // entered as one Backspace over the selection.
            line->selectAll();
            if (text.isEmpty())
                QTest::keyClick(line, Qt::Key_Backspace);
            else
                QTest::keyClicks(line, text);
        }
        // Moving the focus to the label is what commits the edit, and processEvents delivers that
        // focus change before the test reads the document.
        at<QWidget>(aprs::kFocusLabel)->setFocus();
        QApplication::processEvents();
    }
    // The edit's text goes through gbkText so that it compares with the document's strings.
    std::string text(int id) { return gbkText(at<QLineEdit>(id)->text()); }
    std::unique_ptr<CAprsView> page;
};

TEST_F(AprsPageTest, CoordinatesAreScaledAndTheFixedBeaconEnablesThem) {
    // Fixed beacon position 1 turns the position controls on, and position 0 at the end turns them
    // off again.
    choose(at<QComboBox>(aprs::kFixedBeacon), 1);
    for (int id : kAprsPositionControls) EXPECT_TRUE(at<QWidget>(id)->isEnabled()) << id;
    struct Case {
        const char* typed;
        const char* latitude;
        const char* longitude;
    };
    // Latitude is stored with six decimals and longitude with five; negative input is stored as 0,
    // 181 is held at 90 and 180, and an empty edit gives 0.
    const Case cases[] = {{"45.5", "45.500000", "45.50000"},
                          {"-3.2", "0.000000", "0.00000"},
                          {"181", "90.000000", "180.00000"},
                          {"", "0.000000", "0.00000"}};
    for (const Case& c : cases) {
        typeAndLeave(at<QWidget>(aprs::kLatitude), c.typed);
        typeAndLeave(at<QWidget>(aprs::kLongitude), c.typed);
        EXPECT_EQ(doc->GetAprsLatitudeText(), c.latitude) << c.typed;
        EXPECT_EQ(doc->GetAprsLongitudeText(), c.longitude) << c.typed;
        // The edit shows the stored latitude text, not what was typed.
        EXPECT_EQ(text(aprs::kLatitude), c.latitude) << c.typed;
    }
    choose(at<QComboBox>(aprs::kFixedBeacon), 0);
    for (int id : kAprsPositionControls) EXPECT_FALSE(at<QWidget>(id)->isEnabled()) << id;
}

TEST_F(AprsPageTest, UploadIdOutOfRangeBringsBackTheLastText) {
    MessageBoxRecorder boxes;
    // 1234 is accepted and is the text brought back after each rejected value.
    typeAndLeave(at<QWidget>(aprs::kUploadId), "1234");
    const std::string good = text(aprs::kUploadId);
    EXPECT_EQ(good, "1234");
    // 0 and 16776416 are each rejected with exactly one out-of-range box, and the stored ID stays
    // 1234.
    for (const char* bad : {"0", "16776416"}) {
        boxes.clear();
        typeAndLeave(at<QWidget>(aprs::kUploadId), bad);
        EXPECT_EQ(text(aprs::kUploadId), good) << bad;
        ASSERT_EQ(boxes.shown().size(), 1u) << bad;
        EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_ID_OutRange"));
        EXPECT_EQ(get(doc->image().data(), Aprs::TargetId), 1234u);
    }
    boxes.clear();
    // 16776415 is stored with no box, so it is accepted where 16776416 is not.
    typeAndLeave(at<QWidget>(aprs::kUploadId), "16776415");
    EXPECT_EQ(get(doc->image().data(), Aprs::TargetId), 16776415u);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(AprsPageTest, ReportChannelsOfferDigitalChannelsAndBothVfos) {
    // This is the fourth report list; its positions 1 and 2 are channels 1 and 3, the type-1
    // channels, so channel 2 is left out.
    auto* list = at<QComboBox>(aprs::kFirstReportChannel + 3);
    ASSERT_EQ(list->count(), 5);  // selected, channels 1 and 3, VFO A, VFO B
    EXPECT_EQ(list->itemText(3), "VFO A");
    // Choosing VFO B at position 4 stores 1026.
    choose(list, 4);
    EXPECT_EQ(get(doc->image().data(), Aprs::ReportChannels[3]), 1026);
    EXPECT_EQ(list->currentIndex(), 4);
    set(doc->image().data(), Aprs::ReportChannels[3], 1027);
    set(doc->image().data(), Aprs::ReportChannels[4], 2);  // channel 2 is analog
    // On load, 1027 in the fourth slot and channel 2 in the fifth are both reset to 0, and the
    // list falls back to position 0.
    page->LoadPage();
    EXPECT_EQ(get(doc->image().data(), Aprs::ReportChannels[3]), 0);
    EXPECT_EQ(get(doc->image().data(), Aprs::ReportChannels[4]), 0);
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(AprsPageTest, SymbolTableKeepsTheSymbolAndRepairs) {
    // Out-of-range values in the two symbol bytes are reset to 0 when the page loads.
    byte(0x5748) = 94;
    byte(0x5747) = 2;
    page->LoadPage();
    EXPECT_EQ(byte(0x5748), 0);
    EXPECT_EQ(byte(0x5747), 0);
    auto* symbols = at<QComboBox>(aprs::kSymbol);
    ASSERT_EQ(symbols->count(), aprs::kSymbolCount);
    // Choosing symbol 40 writes 40 at 0x5748, and choosing the table writes at 0x5747; switching
    // the table keeps symbol 40 and the full list.
    choose(symbols, 40);
    EXPECT_EQ(byte(0x5748), 40);
    choose(at<QComboBox>(aprs::kSymbolTable), 1);
    EXPECT_EQ(byte(0x5747), 1);
    EXPECT_EQ(symbols->currentIndex(), 40);
    EXPECT_EQ(symbols->count(), aprs::kSymbolCount);
}

// With the shipped symbol icons loaded, the symbol list shows the icons of the chosen table.
TEST_F(AprsPageTest, ChangingTheTableChangesTheIcons) {
    TempDir program;
    // A temporary program folder links Data to the test data folder, and sAppDir points there
    // before LoadIcons.
    std::filesystem::create_directory_symlink(sourceDir() / "data", program / "Data");
    const std::string appDir = g_Setting.sAppDir;
    g_Setting.sAppDir = program.path().string();
    LoadIcons(g_Setting);
    // Restore puts the old folder back and reloads the icons when the test ends, even when an
    // ASSERT returns early.
    struct Restore {
        std::string appDir;
        ~Restore() {
            g_Setting.sAppDir = appDir;
            LoadIcons(g_Setting);
        }
    } restore{appDir};
    ASSERT_NE(aprsIcon(0, 40), nullptr);
    ASSERT_NE(aprsIcon(1, 40), nullptr);
    // The two tables must have different icons, or shows(1) could pass with table 0's icons.
    ASSERT_NE(aprsIcon(0, 40)->cacheKey(), aprsIcon(1, 40)->cacheKey());

    // The program loads its icons before it makes the pages.
    page = std::make_unique<CAprsView>(ctx);
    open(page.get());
    auto* symbols = at<QComboBox>(aprs::kSymbol);
    choose(symbols, 40);
    // Compares the icons of the first, the 41st and the last symbol with the table's icons by
    // cache key.
    const auto shows = [&](int table) {
        for (int s : {0, 40, aprs::kSymbolCount - 1})
            if (symbols->itemIcon(s).cacheKey() != aprsIcon(table, s)->cacheKey()) return false;
        return true;
    };
    EXPECT_TRUE(shows(0));
    choose(at<QComboBox>(aprs::kSymbolTable), 1);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(symbols->currentIndex(), 40);
    choose(at<QComboBox>(aprs::kSymbolTable), 0);
    EXPECT_TRUE(shows(0));
}

TEST_F(AprsPageTest, ToneBoxNoneEntryByPosition) {
    auto* tone = at<CCodeBox>(aprs::kTone);
    tone->setFocus();
    QApplication::processEvents();
    // Text set in the combo's edit is committed when the focus leaves, as with the line edits.
    tone->setEditText("D023I");
    at<QWidget>(aprs::kFocusLabel)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(get(doc->image().data(), Aprs::Tone), 0xC023);
    // The none entry chosen stores no tone, whatever its text looks like.
    tone->setItemText(0, "D023N");
    tone->setFocus();
    QApplication::processEvents();
    // Position 0 is the none entry, so 0xFFFF is stored even though its text was changed to look
    // like a code.
    tone->setCurrentIndex(0);
    at<QWidget>(aprs::kFocusLabel)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(get(doc->image().data(), Aprs::Tone), 0xFFFF);
}

TEST_F(AprsPageTest, TransmitFrequencyBelowTheBandIsStoredAsItsLimit) {
    // The band limit text is taken before typing; a frequency that is too low must be stored and
    // shown as this text.
    const std::string low = doc->FormatBandLimit(3);
    // The typed frequency lies below the band of the second transmit frequency.
    typeAndLeave(at<QWidget>(aprs::kFirstTxFrequency + 1), "1.00000");
    EXPECT_EQ(doc->GetAprsTxFreqText(1), low);
    EXPECT_EQ(text(aprs::kFirstTxFrequency + 1), low);
}

}  // namespace
}  // namespace cw::test
