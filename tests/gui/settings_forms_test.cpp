// The small radio settings forms (menu, alerts, accessories, lone worker, man down, Bluetooth)
// driven through their widgets on a document made from the defaults: what clicking, choosing,
// typing and stepping store, what showing repairs and writes back, and the enabling rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "pages/settings/alert_view.h"
#include "pages/settings/bluetooth_view.h"
#include "pages/settings/fm_view.h"
#include "pages/settings/menu_view.h"
#include "pages/settings/worker_safety_view.h"
#include "rules/settings/fm_rules.h"
#include "rules/settings/settings_form_rules.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

template <class Page>
class FormTest : public ChannelPageTest {
  protected:
    // Each test starts from a freshly built page that has already been opened on the fixture's
    // context, so the widgets show the document made from the defaults before the test body runs.
    void SetUp() override { make(); }
    void make() {
        page = std::make_unique<Page>(ctx);
        open(page.get());
    }
    // Looks up a form widget by its id; the `template` keyword is needed because `item` is a
    // member template of a dependent type.
    template <class T>
    T* at(int id) {
        return page->form().template item<T>(id);
    }
    // Returns a reference into the document image, so a test can both poke a byte before reloading
    // a page and read what a widget stored.
    std::uint8_t& byte(std::uint32_t offset) { return *doc->image().at(offset); }
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
    // reach the page's handler; a position of -1 clears the selection.
    static void choose(QComboBox* combo, int position) {
        combo->setCurrentIndex(position);
        emit combo->activated(position);
    }
    // Types into a spin edit and moves the focus to the page's group box (its commit).
    void typeAndLeave(QLineEdit* edit, const QString& text, int group) {
        // The events are processed so the edit really has the focus before typing; selectAll makes
        // the typed text replace the old text, and an empty text is typed as a Backspace over the
        // selection.
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        at<QWidget>(group)->setFocus();
        QApplication::processEvents();
    }
    // Clicks the up or the down button of the spin arrows with the given id.
    void arrow(int upDown, bool up) {
        auto* arrows = at<CUpDown>(upDown);
        click(up ? arrows->upButton() : arrows->downButton());
    }
    std::unique_ptr<Page> page;
};

// --- menu ------------------------------------------------------------------------------------

using MenuPageTest = FormTest<CMenuView>;

TEST_F(MenuPageTest, ANewImageAndTheHiddenEntries) {
    // Entries 11, 19, 27 and 59 start unticked and every other entry from 0 to 60 starts ticked.
    for (int k = 0; k <= 60; ++k) {
        const bool bit7 = k == 11 || k == 19 || k == 27 || k == 59;
        EXPECT_EQ(at<QCheckBox>(menu::kFirstEntry + k)->isChecked(), !bit7) << "entry " << k;
    }
    // The reset time list offers 61 positions, 0 to 60, and a new image selects position 5.
    EXPECT_EQ(at<QComboBox>(menu::kResetTime)->count(), 61);
    EXPECT_EQ(at<QComboBox>(menu::kResetTime)->currentIndex(), 5);
    // Entries 0, 28, 61 and 62 are hidden together with their labels, as are headings 1, 3, 6, 13
    // and 14.
    for (int k : {0, 28, 61, 62}) {
        EXPECT_FALSE(at<QWidget>(menu::kFirstEntry + k)->isVisibleTo(page.get())) << "entry " << k;
        EXPECT_FALSE(at<QWidget>(menu::kFirstLabel + k)->isVisibleTo(page.get())) << "label " << k;
    }
    for (int h : {1, 3, 6, 13, 14})
        EXPECT_FALSE(at<QWidget>(menu::kFirstHeading + h)->isVisibleTo(page.get()))
            << "heading " << h;
    for (int id : {menu::kFirstEntry + 1, menu::kFirstEntry + 60, menu::kFirstLabel + 1,
                   menu::kFirstHeading, menu::kFirstHeading + 12})
        EXPECT_TRUE(at<QWidget>(id)->isVisibleTo(page.get())) << id;
}

TEST_F(MenuPageTest, EachBoxTogglesOnlyItsBitAndTheSpareByteStaysUntouched) {
    // A marker is put in 0x5101 to show that ticking and unticking every entry leaves it as it
    // was.
    byte(0x5101) = 0x5A;
    for (int k = 0; k < menu::kEntryCount; ++k) {
        auto* box = at<QCheckBox>(menu::kFirstEntry + k);
        // All seventeen bytes 0x5100 to 0x5110 are snapshotted before the click so that bits
        // changed anywhere in that range are counted.
        std::array<std::uint8_t, 0x11> before{};
        for (std::uint32_t a = 0x5100; a <= 0x5110; ++a) before[a - 0x5100] = byte(a);
        box->click();
        const SettingsField* f = MenuEntryField(k);
        int changed = 0;
        for (std::uint32_t a = 0x5100; a <= 0x5110; ++a)
            changed += __builtin_popcount(before[a - 0x5100] ^ byte(a));
        // An entry with a settings field flips exactly one bit; an entry without one flips none.
        EXPECT_EQ(changed, f ? 1 : 0) << "entry " << k;
        if (f) {
            EXPECT_EQ(MenuEntryTicked(doc->image(), k), box->isChecked()) << "entry " << k;
        }
        // The second click restores the bit, so each entry is checked against the same starting
        // image.
        box->click();  // back
    }
    EXPECT_EQ(byte(0x5101), 0x5A);
}

TEST_F(MenuPageTest, ResetTimeStoresItsPositionAndAStrangeByteSelectsNothing) {
    choose(at<QComboBox>(menu::kResetTime), 0);
    // The stored byte is the list position itself: position 0 stores 0 and position 60 stores 60.
    EXPECT_EQ(byte(0x5110), 0);
    choose(at<QComboBox>(menu::kResetTime), 60);
    EXPECT_EQ(byte(0x5110), 60);
    byte(0x5110) = 200;
    page->LoadPage();
    // A byte outside the 61 positions, such as 200, leaves the list with no selection and is not
    // rewritten by loading.
    EXPECT_EQ(at<QComboBox>(menu::kResetTime)->currentIndex(), -1);
    EXPECT_EQ(byte(0x5110), 200);
}

// --- alerts ----------------------------------------------------------------------------------

using AlertPageTest = FormTest<CAlertView>;

TEST_F(AlertPageTest, ANewImage) {
    for (int id : {alert::kSideTone, alert::kKeyTone, alert::kPrivateCallTone, alert::kMessageTone,
                   alert::kGroupCallTone, alert::kCallOutTone, alert::kCallEndTone,
                   alert::kVoiceAnnouncement, alert::kPowerOnTone, alert::kLowBatteryAlarm})
        EXPECT_TRUE(at<QCheckBox>(id)->isChecked()) << id;
    for (int j = 0; j < alert::kPairCount; ++j) {
        // Each of the alert pairs starts at volume position 3 and tone position 0; volumes and
        // tones take alternate ids, so pair j uses the first id plus 2*j.
        EXPECT_EQ(at<QComboBox>(alert::kFirstVolume + 2 * j)->currentIndex(), 3) << j;
        EXPECT_EQ(at<QComboBox>(alert::kFirstTone + 2 * j)->currentIndex(), 0) << j;
    }
    EXPECT_FALSE(at<QCheckBox>(alert::kVibration)->isChecked());
    EXPECT_EQ(at<QComboBox>(alert::kVolumeLevel)->currentIndex(), 0);
}

// A list with no selection stores nothing, except the volume and tone nibbles, which name
// what no selection stores (3 and 0).
TEST_F(AlertPageTest, NoSelectionStoresTheNibblesNamedValuesAndNothingElsewhere) {
    byte(0x5052) = 0x12;
    // The volume sits in the high nibble: with 0x12 in the byte, clearing the selection gives
    // 0x32, keeping the tone nibble 2.
    choose(at<QComboBox>(alert::kFirstVolume), -1);
    EXPECT_EQ(byte(0x5052), 0x32);
    byte(0x5053) = 0x24;
    // Pair 1 lives in the next byte; its tone is the low nibble, so 0x24 becomes 0x20.
    choose(at<QComboBox>(alert::kFirstTone + 2), -1);
    EXPECT_EQ(byte(0x5053), 0x20);
    byte(0x5058) = 0xFF;
    // The volume level list has no named value, so clearing it leaves 0xFF as it was.
    choose(at<QComboBox>(alert::kVolumeLevel), -1);
    EXPECT_EQ(byte(0x5058), 0xFF);
}

TEST_F(AlertPageTest, PairsAreRepairedWhenShownAndEachListKeepsTheOtherNibble) {
    // 0xF7 holds values outside both lists, so showing the page writes back 0x30, the volume 3 and
    // tone 0 of no selection.
    byte(0x5052) = 0xF7;
    page->LoadPage();
    EXPECT_EQ(byte(0x5052), 0x30);
    EXPECT_EQ(at<QComboBox>(alert::kFirstVolume)->currentIndex(), 3);
    EXPECT_EQ(at<QComboBox>(alert::kFirstTone)->currentIndex(), 0);

    // Pair 5 is at 0x5057; choosing volume 0 keeps the tone 2 (0x42 becomes 0x02), then choosing
    // tone 4 keeps the volume 0 (0x04).
    byte(0x5057) = 0x42;
    page->LoadPage();
    choose(at<QComboBox>(alert::kFirstVolume + 10), 0);  // "current volume"
    EXPECT_EQ(byte(0x5057), 0x02);
    choose(at<QComboBox>(alert::kFirstTone + 10), 4);
    EXPECT_EQ(byte(0x5057), 0x04);
}

TEST_F(AlertPageTest, SwitchesVolumeLevelAndVibration) {
    // Unticking the private call tone clears only bit 3 of 0x5050; the other set bits, 0xF6, stay.
    at<QCheckBox>(alert::kPrivateCallTone)->click();  // bit 3
    EXPECT_EQ(byte(0x5050) & 0x08, 0);
    EXPECT_EQ(byte(0x5050) & 0xF6, 0xF6);

    byte(0x5058) = 0x00;
    choose(at<QComboBox>(alert::kVolumeLevel), 2);
    // Choosing position 2 stores 0x10, and the list then reads back position 1.
    EXPECT_EQ(byte(0x5058), 0x10);
    EXPECT_EQ(at<QComboBox>(alert::kVolumeLevel)->currentIndex(), 1);

    // With 0x06 in 0x10A0 the vibration box is shown ticked from 0x5080 but cannot be changed;
    // with 0x07 it can, and unticking it stores 0.
    byte(0x10A0) = 0x06;
    byte(0x5080) = 0x01;
    page->LoadPage();
    EXPECT_FALSE(at<QCheckBox>(alert::kVibration)->isEnabled());
    EXPECT_TRUE(at<QCheckBox>(alert::kVibration)->isChecked());
    byte(0x10A0) = 0x07;
    page->LoadPage();
    EXPECT_TRUE(at<QCheckBox>(alert::kVibration)->isEnabled());
    at<QCheckBox>(alert::kVibration)->click();
    EXPECT_EQ(byte(0x5080), 0x00);
}

class AccessoriesPageTest : public ChannelPageTest {};

TEST_F(AccessoriesPageTest, ShowsItsEmptyTemplateWithTheLanguagesCaption) {
    CAccessoriesView page(ctx);
    open(&page);
    // The accessories form has no entries, and its caption is the text "Accessories".
    EXPECT_TRUE(page.form().entries().empty());
    EXPECT_EQ(page.windowTitle(), "Accessories");
}

// --- lone worker -------------------------------------------------------------------------------

using LoneWorkerPageTest = FormTest<CLoneWorkerView>;

TEST_F(LoneWorkerPageTest, OffDisablesTheTimesAndKeepsThem) {
    // Lone worker starts off with its response and reminder edits and their arrows disabled.
    EXPECT_FALSE(at<QCheckBox>(worker::kLoneOn)->isChecked());
    for (int id :
         {worker::kResponse, worker::kResponseSpin, worker::kReminder, worker::kReminderSpin})
        EXPECT_FALSE(at<QWidget>(id)->isEnabled()) << id;
    at<QCheckBox>(worker::kLoneOn)->click();
    EXPECT_EQ(byte(0x8B00), 1);
    EXPECT_TRUE(at<QWidget>(worker::kReminder)->isEnabled());
    at<QCheckBox>(worker::kLoneOn)->click();
    EXPECT_EQ(byte(0x8B00), 0);
    // Turning lone worker off again keeps both times at their value of 10.
    EXPECT_EQ(byte(0x8B01), 10);
    EXPECT_EQ(byte(0x8B02), 10);
}

TEST_F(LoneWorkerPageTest, TheResponseTimeBoundsTheReminder) {
    byte(0x8B00) = 1;
    struct Case {
        int response;
        int reminder;
        int max;
        int after;
    };
    // Each case gives the stored response and reminder, then the reminder's expected maximum and
    // its value after loading: a response of 4 caps the reminder at 239 and cuts 250 to it, while
    // 5 and 0 leave the maximum at 255 and the reminder at 250.
    const Case cases[] = {{4, 250, 239, 239}, {5, 250, 255, 250}, {0, 250, 255, 250}};
    for (const Case& c : cases) {
        byte(0x8B01) = static_cast<std::uint8_t>(c.response);
        byte(0x8B02) = static_cast<std::uint8_t>(c.reminder);
        page->LoadPage();
        EXPECT_EQ(at<CSpanEdit>(worker::kReminder)->m_nMax, c.max) << c.response;
        EXPECT_EQ(byte(0x8B02), c.after) << c.response;
        EXPECT_EQ(at<CSpanEdit>(worker::kReminder)->text().toInt(), c.after) << c.response;
    }
    // Lowering the response time by typing cuts the reminder at once.
    byte(0x8B01) = 10;
    page->LoadPage();
    // Typing a response of 2 and leaving the edit lowers the reminder from 250 to 119 without a
    // reload.
    typeAndLeave(at<CSpanEdit>(worker::kResponse), "2", worker::kLoneGroup);
    EXPECT_EQ(byte(0x8B01), 2);
    EXPECT_EQ(byte(0x8B02), 119);
}

TEST_F(LoneWorkerPageTest, StepsWrapAtBothEnds) {
    byte(0x8B00) = 1;
    byte(0x8B01) = 255;
    byte(0x8B02) = 0;
    page->LoadPage();
    // Stepping up from 255 wraps the response to 1, not to 0, and leaves the reminder alone.
    arrow(worker::kResponseSpin, true);
    EXPECT_EQ(byte(0x8B01), 1);
    EXPECT_EQ(byte(0x8B02), 0);
    // Stepping the reminder down from 0 wraps it to 59.
    arrow(worker::kReminderSpin, false);
    EXPECT_EQ(byte(0x8B02), 59);  // the top of 0..59
}

// --- man down ----------------------------------------------------------------------------------

using ManDownPageTest = FormTest<CManDownView>;

TEST_F(ManDownPageTest, TheEntryDelayBoundsThePreAlert) {
    byte(0x8B05) = 1;
    byte(0x8B07) = 3;
    byte(0x8B09) = 5;
    page->LoadPage();
    // A pre-alert of 5 above an entry delay of 3 is cut to 3 when the page is shown, and 3 becomes
    // its maximum.
    EXPECT_EQ(byte(0x8B09), 3);
    EXPECT_EQ(at<CSpanEdit>(worker::kPreAlert)->m_nMax, 3);
    typeAndLeave(at<CSpanEdit>(worker::kEntryDelay), "10", worker::kDownGroup);
    EXPECT_EQ(byte(0x8B07), 10);
    // An entry delay of 10 raises the pre-alert maximum only to 6; an entry delay of 0 makes the
    // maximum 0 and clears the stored pre-alert.
    EXPECT_EQ(at<CSpanEdit>(worker::kPreAlert)->m_nMax, 6);
    typeAndLeave(at<CSpanEdit>(worker::kEntryDelay), "0", worker::kDownGroup);
    EXPECT_EQ(at<CSpanEdit>(worker::kPreAlert)->m_nMax, 0);
    EXPECT_EQ(byte(0x8B09), 0);
    typeAndLeave(at<CSpanEdit>(worker::kEntryDelay), "99", worker::kDownGroup);
    // Typing 99 stores 70, and stepping up from 70 wraps the delay to 0.
    EXPECT_EQ(byte(0x8B07), 70);  // held to its range
    arrow(worker::kEntryDelaySpin, true);
    EXPECT_EQ(byte(0x8B07), 0);  // wraps
}

TEST_F(ManDownPageTest, ExitDelayListAndTheSwitch) {
    auto* exit = at<QComboBox>(worker::kExitDelay);
    // The exit delay list has 256 positions, and its last one is the language string
    // IDS_Infinite2; choosing it stores 255.
    ASSERT_EQ(exit->count(), 256);
    EXPECT_EQ(gbkText(exit->itemText(255)), g_Setting.GetLangString("IDS_Infinite2"));
    byte(0x8B05) = 1;
    page->LoadPage();
    choose(exit, 255);
    EXPECT_EQ(byte(0x8B08), 255);

    // A switch byte of 2 shows the box unticked with the exit delay disabled; clicking it stores 1
    // and then 0.
    byte(0x8B05) = 2;
    page->LoadPage();
    EXPECT_FALSE(at<QCheckBox>(worker::kDownOn)->isChecked());
    EXPECT_FALSE(exit->isEnabled());
    at<QCheckBox>(worker::kDownOn)->click();
    EXPECT_EQ(byte(0x8B05), 1);
    EXPECT_TRUE(exit->isEnabled());
    at<QCheckBox>(worker::kDownOn)->click();
    EXPECT_EQ(byte(0x8B05), 0);
}

// --- Bluetooth -------------------------------------------------------------------------------

using BluetoothPageTest = FormTest<CBluetoothView>;

TEST_F(BluetoothPageTest, GainsSpeakerAndTheOnBit) {
    EXPECT_FALSE(at<QCheckBox>(bluetooth::kOn)->isChecked());
    // Both gains start at position 2 and the speaker at position 0; the second gain stores its
    // position in 0x5172.
    EXPECT_EQ(at<QComboBox>(bluetooth::kGain1)->currentIndex(), 2);
    EXPECT_EQ(at<QComboBox>(bluetooth::kGain2)->currentIndex(), 2);
    EXPECT_EQ(at<QComboBox>(bluetooth::kSpeaker)->currentIndex(), 0);
    EXPECT_GT(at<QComboBox>(bluetooth::kSpeaker)->count(), 0);
    choose(at<QComboBox>(bluetooth::kGain2), 4);
    EXPECT_EQ(byte(0x5172), 4);
    // The on switch is bit 0 of 0x5170, so 0xF0 becomes 0xF1 and the high bits stay.
    byte(0x5170) = 0xF0;
    at<QCheckBox>(bluetooth::kOn)->click();
    EXPECT_EQ(byte(0x5170), 0xF1);
    byte(0x5171) = 9;
    page->LoadPage();
    // A first gain byte of 9 selects nothing, and loading does not rewrite it.
    EXPECT_EQ(at<QComboBox>(bluetooth::kGain1)->currentIndex(), -1);
    EXPECT_EQ(byte(0x5171), 9);
}

// --- FM broadcast ------------------------------------------------------------------------------

class FmPageTest : public FormTest<CFMView> {
  protected:
    // Each channel takes 16 bytes from 0x5500, with its frequency stored low byte first.
    void setFrequency(int i, std::uint16_t v) {
        byte(0x5500 + 16 * i) = static_cast<std::uint8_t>(v);
        byte(0x5501 + 16 * i) = static_cast<std::uint8_t>(v >> 8);
    }
    CGridCtrl* grid() { return at<CGridCtrl>(fm::kGrid); }
    // Opens the frequency editor of channel i, optionally types over its text, and leaves it.
    std::string editFrequency(int i, const char* typed) {
        // Grid row i+1 holds channel i, and column 1 holds the frequency.
        clickCell(grid(), i + 1, 1);
        auto* editor = at<CSpanEdit>(fm::kFrequencyEditor);
        EXPECT_TRUE(editor->isVisible());
        // The text shown when the editor opens is returned so that the test can check how the
        // stored value is displayed.
        const std::string opened = gbkText(editor->text());
        if (typed) editor->setTextBytes(typed);
        // Committing the open editor stores its text and hides the editor.
        page->list()->commitOpenEditor();
        return opened;
    }
};

TEST_F(FmPageTest, ModeAndStepWithNoSelectionStoreNothing) {
    // Clearing mode or step stores nothing, but choosing step 0 clears bit 4, so 0xFF becomes
    // 0xEF.
    byte(0x5090) = 0xFF;
    choose(at<QComboBox>(fm::kMode), -1);
    choose(at<QComboBox>(fm::kStep), -1);
    EXPECT_EQ(byte(0x5090), 0xFF);
    choose(at<QComboBox>(fm::kStep), 0);
    EXPECT_EQ(byte(0x5090), 0xEF);
}

TEST_F(FmPageTest, FrequencyEditorCommits) {
    struct Case {
        const char* what;
        std::uint16_t before;
        const char* typed;  // null: left as it opened
        const char* opened;
        std::uint16_t after;
        const char* cell;
    };
    // 8705 shows as 87.050; 87.555 keeps only two decimals (8755); 250 is held at 200.000 (20000);
    // 0 or an empty text stores 0 with an empty cell; 0xFFFF opens as empty and stays 0xFFFF
    // unless typed over.
    const Case cases[] = {
        {"left unchanged", 8705, nullptr, "87.050", 8705, "87.050"},
        {"87.5", 8705, "87.5", "87.050", 8750, "87.500"},
        {"87.555", 8705, "87.555", "87.050", 8755, "87.550"},
        {"250", 8705, "250", "87.050", 20000, "200.000"},
        {"zero", 8705, "0", "87.050", 0, ""},
        {"emptied", 8705, "", "87.050", 0, ""},
        {"no frequency left unchanged", 0xFFFF, nullptr, "", 0xFFFF, ""},
        {"no frequency typed", 0xFFFF, "88.1", "", 8810, "88.100"},
    };
    for (const Case& c : cases) {
        setFrequency(3, c.before);
        page->LoadList();
        EXPECT_EQ(editFrequency(3, c.typed), c.opened) << c.what;
        EXPECT_EQ(FmFrequency(doc->image(), 3), c.after) << c.what;
        EXPECT_EQ(cellText(grid(), 4, 1), c.cell) << c.what;
        EXPECT_FALSE(at<CSpanEdit>(fm::kFrequencyEditor)->isVisible()) << c.what;
    }
}

TEST_F(FmPageTest, NamesAndPasteBlocking) {
    // The clipboard holds other text so the test can show that Ctrl+V adds nothing and the name
    // stays "News".
    QApplication::clipboard()->setText("PASTED");
    // Row 2 is channel 1; column 2 holds the name.
    clickCell(grid(), 2, 2);
    auto* name = at<CHyEdit>(fm::kNameEditor);
    ASSERT_TRUE(name->isVisible());
    name->setTextBytes("News");
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->textBytes(), "News");
    EXPECT_EQ(name->contextMenuPolicy(), Qt::PreventContextMenu);
    page->list()->commitOpenEditor();
    EXPECT_EQ(FmChannelName(doc->image(), 1), "News");
    EXPECT_EQ(cellText(grid(), 2, 2), "News");
}

TEST_F(FmPageTest, ModeStepAndCurrentChannel) {
    // The grid has 21 rows, a heading row and 20 channels, and row 20 is labelled 20.
    EXPECT_EQ(grid()->rowCount(), 21);
    EXPECT_EQ(cellText(grid(), 20, 0), "20");
    // Mode is bit 2 and step is bit 4 of 0x5090: 0x04 shows mode 1, step 1 makes 0x14, mode 0
    // makes 0x10.
    byte(0x5090) = 0x04;
    page->LoadPage();
    EXPECT_EQ(at<QComboBox>(fm::kMode)->currentIndex(), 1);
    choose(at<QComboBox>(fm::kStep), 1);  // "50K"
    EXPECT_EQ(byte(0x5090), 0x14);
    choose(at<QComboBox>(fm::kMode), 0);
    EXPECT_EQ(byte(0x5090), 0x10);
    choose(at<QComboBox>(fm::kCurrent), 19);
    EXPECT_EQ(byte(0x5091), 19);
    // A current channel byte of 25 selects nothing in the list.
    byte(0x5091) = 25;
    page->LoadPage();
    EXPECT_EQ(at<QComboBox>(fm::kCurrent)->currentIndex(), -1);
}

}  // namespace
}  // namespace cw::test
