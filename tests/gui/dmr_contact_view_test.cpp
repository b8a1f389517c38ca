// The DMR contact page on a document made from the defaults: rows in name order over fixed
// slots, the in-place commits, a name editor opened right after the call type drop-down, Add
// and Delete with the refreshes in their order, and the CSV buttons with the import's outcomes.

#include "pages/contacts/dmr_contact_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "csv/dmr_contact_csv.h"
#include "image/list_records.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "support/channel_page_fixture.h"
#include "support/csv_page_run.h"
#include "support/test_support.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/file_dialogs.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using V = CDMRContactView;
// Pages refreshed, in exactly this order, after each contact change that these tests check: a
// committed name, Delete, Add and an import.
const std::vector<PageId> kRefreshOrder = {PageId::ChannelList, PageId::ChannelEditor,
                                           PageId::RxGroupLists, PageId::OneTouch,
                                           PageId::DmrEmergency};

// Fixture with three contacts in slots 0..2 whose names are out of alphabetical order, so the
// grid's name order differs from slot order.
class DmrContactViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        // Every byte of the slot map starts as 0xFF before any slot is marked used.
        std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
        put(0, "Bravo", 100, kDmrCallGroup);
        put(1, "Alpha", 200, kDmrCallPrivate);
        put(2, "Charlie", kDmrAllCallId, kDmrCallAll);
        // The count and both indexes are rebuilt after all records are written, because the page
        // reads its rows through them.
        doc->UpdateDmrContactCount();
        doc->RebuildDmrContactIndex();
        doc->RebuildDmrContactIdIndex();
        makePage();
    }
    // Clears `refreshed` after opening, so refreshes made while the page loads are not counted by
    // the tests.
    void makePage() {
        page = std::make_unique<V>(ctx);
        open(page.get());
        refreshed.clear();
    }
    // Marks the slot used, then writes name, ID and call type into its record; it does not update
    // the count or the indexes.
    void put(int slot, const char* name, std::uint32_t id, int type) {
        doc->setDmrContactSlotUsed(slot, true);
        doc->SetDmrContactName(slot, name);
        doc->SetDmrContactId(slot, id);
        set(doc->listRecord(ListId::DmrContacts, slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(type));
    }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(V::kGrid); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    // Reads column 1 of every row after the header row 0, giving the names in grid order.
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int r = 1; r < grid()->rowCount(); ++r) v.push_back(cellText(grid(), r, 1));
        return v;
    }
    std::vector<std::uint8_t> imageBytes() const { return {doc->at(0), doc->at(0) + IMAGE_SIZE}; }

    std::unique_ptr<V> page;
    // A reference to the context's update counter; the import test expects one update after a good
    // import.
    int& updates = ctx.updates;
};

// Alpha (slot 1) is row 1, then Bravo and Charlie. Charlie's all-call ID cell has a background and
// opens no editor, while Bravo's ID cell opens one.
TEST_F(DmrContactViewTest, RowsFollowNamesAndTheAllCallIdIsGreyWithoutEditor) {
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(cellText(grid(), 1, 0), "1");
    EXPECT_EQ(cellText(grid(), 1, 2), "Private Call");
    EXPECT_EQ(cellText(grid(), 3, 3), "16777215");
    EXPECT_TRUE(grid()->cell(3, 3).background.isValid());
    EXPECT_FALSE(grid()->cell(2, 3).background.isValid());
    clickCell(grid(), 3, 3);
    EXPECT_FALSE(page->form().item(V::kCallIdEdit)->isVisible());
    clickCell(grid(), 2, 3);
    EXPECT_TRUE(page->form().item(V::kCallIdEdit)->isVisible());
    page->list().commitOpenEditor();
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
    EXPECT_TRUE(button(V::kDelete)->isEnabled());
}

// Renaming Alpha to Zulu moves it to the end and refreshes in kRefreshOrder. A second Zulu is
// rejected with a message, and Bravo's name and the refresh list stay unchanged.
TEST_F(DmrContactViewTest, CommitsRunTheRulesAndRefreshInOrder) {
    MessageBoxRecorder boxes;
    auto* name = page->form().item<CHyEdit>(V::kNameEdit);
    clickCell(grid(), 1, 1);  // Alpha, slot 1
    name->setTextBytes("Zulu");
    page->list().commitOpenEditor();
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Charlie", "Zulu"}));
    EXPECT_EQ(refreshed, kRefreshOrder);

    refreshed.clear();
    clickCell(grid(), 1, 1);  // Bravo
    name->setTextBytes("Zulu");
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc->GetDmrContactName(0), "Bravo");
    EXPECT_TRUE(refreshed.empty());

    boxes.clear();
    auto* id = page->form().item<CHyDigitEdit>(V::kCallIdEdit);
    clickCell(grid(), 1, 3);
    // Bravo is now row 1; ID 16776416 is rejected with the range message and the ID stays 100.
    id->setTextBytes("16776416");
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_CALLID_OutRange"));
    EXPECT_EQ(doc->GetDmrContactId(0), 100u);
    clickCell(grid(), 1, 3);
    // "12ab" stores 12: the leading digits are kept and the letters dropped.
    id->setTextBytes("12ab");
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetDmrContactId(0), 12u);
    EXPECT_EQ(cellText(grid(), 1, 3), "12");

    boxes.clear();
    auto* type = page->form().item<CAddBox>(V::kCallTypeList);
    clickCell(grid(), 1, 2);
    ASSERT_EQ(type->count(), 3);
    // Index 2 asks for an all call, which Charlie already uses; the choice is refused and the cell
    // keeps "Group Call".
    type->setCurrentIndex(2);  // a second all call
    page->list().commitOpenEditor();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_CAN_NOT_SELECT_THIS_ITEM"));
    EXPECT_EQ(cellText(grid(), 1, 2), "Group Call");
}

// Channels 0 and 1 point at contacts 1 and 2, Bravo in slot 0 and Alpha in slot 1 as noted.
// Deleting Alpha frees slot 1 but leaves its name bytes there. It clears channel 1's contact word,
// keeps channel 0's reference and sets the deleted-index marker to 800.
TEST_F(DmrContactViewTest, AddAndDeleteKeepSlotsAndChannelReferences) {
    doc->setChannelCount(2);
    doc->SetChannelContact(0, 1);  // Bravo, slot 0
    doc->SetChannelContact(1, 2);  // Alpha, slot 1
    // Reloaded so the page sees the channel references set above.
    page->LoadList();
    page->list().setCurrent(0);  // Alpha
    click(button(V::kDelete));
    EXPECT_FALSE(doc->isDmrContactSlotUsed(1));
    EXPECT_EQ(doc->GetDmrContactName(1), "Alpha");
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Charlie"}));
    EXPECT_EQ(doc->GetChannelContact(0), 1);
    EXPECT_EQ(u16le(doc->at(channelContactWordAddress(1))), 0u);
    EXPECT_EQ(g_Setting.DeletedIndexMarker[MarkedList::DmrContacts], 800);
    EXPECT_EQ(refreshed, kRefreshOrder);

    refreshed.clear();
    // Add reuses the freed slot 1 and makes the last row current.
    click(button(V::kAdd));
    EXPECT_TRUE(doc->isDmrContactSlotUsed(1));
    EXPECT_EQ(page->list().current(), 2);  // the last row, whoever it shows
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(refreshed, kRefreshOrder);
}

// Slots 3 up to the one before the last are filled, leaving only the last slot free. Add is still
// on until it uses that slot, then turns off.
TEST_F(DmrContactViewTest, TheEightHundredthContactDisablesAdd) {
    for (int s = 3; s < kDmrContactCapacity - 1; ++s)
        put(s, ("C" + std::to_string(s)).c_str(), static_cast<std::uint32_t>(1000 + s),
            kDmrCallPrivate);
    page->LoadList();
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
    click(button(V::kAdd));
    EXPECT_TRUE(doc->isDmrContactSlotUsed(kDmrContactCapacity - 1));
    EXPECT_FALSE(button(V::kAdd)->isEnabled());
}

// The first word of the contact index is zeroed. The page still lists all three names, and a
// Delete removes Alpha without touching the 0x16 bytes at 0x1EFE8.
TEST_F(DmrContactViewTest, ADamagedIndexNeverMakesThePageUseAFreeSlot) {
    setU16le(doc->at(kDmrContactIndexAt), 0x0000);
    const std::vector<std::uint8_t> vfo(doc->at(0x1EFE8), doc->at(0x1EFE8) + 0x16);
    page->LoadList();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    page->list().setCurrent(0);
    click(button(V::kDelete));
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Charlie"}));
    EXPECT_EQ(std::vector<std::uint8_t>(doc->at(0x1EFE8), doc->at(0x1EFE8) + 0x16), vfo);
}

// The good file replaces the three contacts with Xray and Yank and leaves slot 2 free; it
// refreshes in kRefreshOrder and makes one update.
TEST_F(DmrContactViewTest, ImportAppliesOnlyACompleteFile) {
    TempDir dir;
    const std::string good = (dir / "good.csv").string();
    writeFile(dir / "good.csv",
              "No.,Name,Call Type,Call ID,\r\n1,Xray,7,Group Call,\r\n2,Yank,8,Private Call,\r\n");
    // A file with only the header line also reports completion. It leaves no contact rows, turns
    // Delete off and clears channel 0's contact.
    writeFile(dir / "header.csv", "No.,Name,Call Type,Call ID,\r\n");
    doc->setChannelCount(1);
    doc->SetChannelContact(0, 1);

    FileDialogAnswerer files;
    MessageBoxRecorder boxes;
    // Runs the page's CSV import on `path`, answering the file dialog with it, and returns the
    // text of the message it shows.
    auto runImport = [&](const std::string& path) {
        return runCsvImport(*page, path, files, boxes);
    };
    refreshed.clear();
    EXPECT_EQ(runImport(good), g_Setting.GetLangString("IDS_ImportComplete"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Xray", "Yank"}));
    EXPECT_FALSE(doc->isDmrContactSlotUsed(2));
    EXPECT_EQ(refreshed, kRefreshOrder);
    EXPECT_EQ(updates, 1);

    EXPECT_EQ(runImport((dir / "header.csv").string()),
              g_Setting.GetLangString("IDS_ImportComplete"));
    EXPECT_EQ(grid()->rowCount(), 1);  // no contact row
    EXPECT_FALSE(button(V::kDelete)->isEnabled());
    EXPECT_EQ(doc->GetChannelContact(0), 0);
}

// A name cell opened by one click or two right after the call type drop-down of another row.
// While the drop-down's list is open it holds the pointer and the keyboard, so input made before
// the program has handled what closed the list (Escape or Enter in it, or the first press of a
// double click) still reaches the list's window: the clicks and the typing go there. The name
// editor has the keys all the same, and the typed name is stored into the record it was opened
// on. Without the list (Down and Escape on the closed box) they reach the page's window.
enum class LeftBy { NoList, ListEscape, ListEnter, ListFirstPress };

// `name` labels the case, `leftBy` is how the call type box is left, and `clicks` is one click or
// a double click on the name cell.
struct NameAfterCallType {
    const char* name;
    LeftBy leftBy;
    int clicks;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const NameAfterCallType& c, std::ostream* os) {
    *os << c.name;
}

const NameAfterCallType kNameAfterCallType[] = {
    {"NoListDoubleClick", LeftBy::NoList, 2},
    {"ListEscapeClick", LeftBy::ListEscape, 1},
    {"ListEscapeDoubleClick", LeftBy::ListEscape, 2},
    {"ListEnterDoubleClick", LeftBy::ListEnter, 2},
    {"ListFirstPressDoubleClick", LeftBy::ListFirstPress, 2},
};

// Input as the window system hands it to `window`, which passes it on to its widgets: for a
// double click, press, release, press, double click, release.
void deliver(QWindow* window, QEvent& e) {
    // Marked spontaneous, the event is handled as input from the window system, not as one the
    // program sent itself.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // The event is delivered to the window at once, before this returns.
    QApplication::instance()->notify(window, &e);
}
void clickAt(QWindow* window, QPoint global, int clicks) {
    const QPointF at = window->mapFromGlobal(global);
    // The first pass skips the double-click event, so one click is press and release and two
    // clicks add the second press and double click.
    for (int i = 0; i < clicks; ++i) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            if (type == QEvent::MouseButtonDblClick && i == 0) continue;
            QMouseEvent press(type, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            deliver(window, press);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        deliver(window, release);
    }
}
void typeAt(QWindow* window, char letter) {
    // Only lower-case 'a'..'z' map right, as an offset from Qt::Key_A.
    const int key = Qt::Key_A + (letter - 'a');
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(QChar(letter)));
        deliver(window, e);
    }
}

class DmrContactNameAfterCallType : public DmrContactViewTest,
                                    public ::testing::WithParamInterface<NameAfterCallType> {};

// Opens Alpha's call type box, then leaves it one of four ways. It clicks Charlie's name cell and
// types through whichever window held the input, then checks only slot 2 took the typed name.
TEST_P(DmrContactNameAfterCallType, TheNameEditorHasTheKeysAndStoresIntoItsRecord) {
    const NameAfterCallType& c = GetParam();
    auto* box = page->form().item<CAddBox>(V::kCallTypeList);
    auto* name = page->form().item<CHyEdit>(V::kNameEdit);
    clickCell(grid(), 1, 2);  // Alpha's call type
    ASSERT_EQ(QApplication::focusWidget(), box);
    QWindow* input = page->windowHandle();  // the window the click and the keys reach
    if (c.leftBy == LeftBy::NoList) {
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Escape);
    } else {
        // F4 opens the drop-down's list; from then on clicks and keys go to the list's own window.
        QTest::keyClick(box, Qt::Key_F4);
        ASSERT_TRUE(box->view()->isVisible());
        input = box->view()->window()->windowHandle();
        if (c.leftBy == LeftBy::ListEscape) {
            QTest::keyClick(box->view(), Qt::Key_Escape);
        } else if (c.leftBy == LeftBy::ListEnter) {
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Return);
        }
    }
    // Only in the first-press case is the list still open, so the click's first press is what
    // closes it.
    ASSERT_EQ(box->view()->isVisible(), c.leftBy == LeftBy::ListFirstPress);

    // Charlie's name, slot 2.
    clickAt(input, grid()->mapToGlobal(grid()->cellRect(3, 1).center()), c.clicks);
    // After the click the list is closed and the name editor is open and focused.
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name) << "the name editor has the keys";
    for (char k : std::string("xyz")) typeAt(input, k);
    // Moving focus away commits the name editor into slot 2.
    grid()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    EXPECT_EQ(doc->GetDmrContactName(2), "xyz");
    EXPECT_EQ(doc->GetDmrContactName(0), "Bravo");
    EXPECT_EQ(doc->GetDmrContactName(1), "Alpha");
}

// Each case runs under its own name, taken from the table.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, DmrContactNameAfterCallType,
                         ::testing::ValuesIn(kNameAfterCallType),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw::test
