// The local contact page on a document made from the defaults: 50 contacts a page with the
// pager, showing that never writes, the in-place commits that keep the ID order, Add and
// Delete down to an empty list, the Enter key, and the CSV buttons with the import's outcomes.

#include "pages/contacts/lcontact_view.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "csv/local_contact_csv.h"
#include "image/list_records.h"
#include "rules/contacts/local_contact_rules.h"
#include "support/channel_page_fixture.h"
#include "support/csv_page_run.h"
#include "support/doc_fixture.h"
#include "support/patience.h"
#include "support/test_support.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/file_dialogs.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using V = CLContactView;
using Ids = std::vector<std::uint32_t>;

// Each test starts with four contacts with IDs 10, 20, 30 and 40, named c0 to c3, and an open
// page. The context's update counter is shared with the page.
class LContactViewTest : public ChannelPageTest {
  protected:
    void SetUp() override {
        // The contacts are written before the page is made, so its first load shows them.
        fill({10, 20, 30, 40});
        makePage();
    }
    void makePage() {
        page = std::make_unique<V>(ctx);
        open(page.get());
    }
    // Contacts with the given IDs, named after their first place.
    void fill(const Ids& ids) {
        // The names and IDs are written at positions 0 to n - 1. The count is written last, since
        // the page reads only that many.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int k = static_cast<int>(i);
            doc->SetLocalContactName(k, "c" + std::to_string(i));
            doc->SetLocalContactId(k, ids[i]);
        }
        setCount(ids.size());
    }
    // Writes the 32-bit little-endian count directly. This lets tests store counts outside the
    // page's range.
    void setCount(std::size_t n) {
        setU32le(doc->at(kLocalContactCountAt), static_cast<std::uint32_t>(n));
    }
    // The IDs come back in stored order, so the checks see the order the page keeps.
    Ids ids() const {
        Ids v;
        for (int k = 0; k < doc->GetLocalContactCount(); ++k)
            v.push_back(doc->GetLocalContactId(k));
        return v;
    }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(V::kGrid); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    QLineEdit* pageNumber() const { return page->form().item<QLineEdit>(V::kPageNumber); }
    std::string pageCount() const {
        return page->form().item<QLabel>(V::kPageCount)->text().toStdString();
    }
    // A full copy of the image; comparing copies proves that nothing at all was written.
    std::vector<std::uint8_t> imageBytes() const { return {doc->at(0), doc->at(0) + IMAGE_SIZE}; }
    // Types the text into the cell's editor and commits it.
    void edit(int row, int col, int editorId, const std::string& text) {
        // The click opens the column's editor. The visibility assert makes a cell that opened
        // nothing fail here, not later.
        clickCell(grid(), row, col);
        auto* e = page->form().item<CHyEdit>(editorId);
        ASSERT_TRUE(e->isVisible());
        e->setTextBytes(text);
        page->list().commitOpenEditor();
    }

    SettingGuard guard;
    std::unique_ptr<V> page;
    // A reference into the context, so the import tests read the count the page raises through it.
    int& updates = ctx.updates;
};

struct PagerCase {
    const char* name;
    int count;
    int rows;  // grid rows, the header included
    const char* pages;
    bool forward;  // Next and Last enabled on the first page
    bool del;
};

// Lets googletest print the case's name and not its raw bytes.
void PrintTo(const PagerCase& c, std::ostream* os) {
    *os << c.name;
}

class LContactPager : public LContactViewTest, public ::testing::WithParamInterface<PagerCase> {};

TEST_P(LContactPager, FirstPageOfTheList) {
    const PagerCase& c = GetParam();
    // The IDs run 1 to count, replacing the four from SetUp. For count 0 only the count changes.
    for (int k = 0; k < c.count; ++k) doc->SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
    setCount(static_cast<std::size_t>(c.count));
    // Loads with contact 0 current, so the first page is the one shown.
    page->list().setCurrent(0);
    page->LoadList();
    EXPECT_EQ(grid()->rowCount(), c.rows);
    EXPECT_EQ(pageCount(), c.pages);
    EXPECT_EQ(pageNumber()->text().toStdString(), "1");
    EXPECT_FALSE(button(V::kFirstPage)->isEnabled());
    EXPECT_FALSE(button(V::kPrevPage)->isEnabled());
    EXPECT_EQ(button(V::kNextPage)->isEnabled(), c.forward);
    EXPECT_EQ(button(V::kLastPage)->isEnabled(), c.forward);
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
    EXPECT_EQ(button(V::kDelete)->isEnabled(), c.del);
    if (c.count > 0) {
        EXPECT_EQ(cellText(grid(), 1, 3), "1");
    }
}

// A page holds 50 contacts. So 51 contacts need two pages with a full first page, 51 rows counting
// the header, and 499,999 contacts need 10000 pages because 499,999 / 50 rounds up to 10000.
INSTANTIATE_TEST_SUITE_P(
    Counts, LContactPager,
    ::testing::Values(PagerCase{"NoContact", 0, 1, "/1", false, false},
                      PagerCase{"OneContact", 1, 2, "/1", false, true},
                      PagerCase{"OnePageFull", 50, 51, "/1", false, true},
                      PagerCase{"OneMoreThanAPage", 51, 51, "/2", true, true},
                      PagerCase{"TenThousandPages", 499'999, 51, "/10000", true, true}),
    [](const ::testing::TestParamInfo<PagerCase>& i) { return std::string(i.param.name); });

TEST_F(LContactViewTest, PagerButtonsAndTheTypedPageNumber) {
    Ids many;
    for (std::uint32_t i = 1; i <= 120; ++i) many.push_back(i);
    // 120 contacts split into pages of 50, 50 and 20.
    fill(many);
    page->LoadList();
    click(button(V::kLastPage));
    EXPECT_EQ(grid()->rowCount(), 21);  // 20 contacts on the third page
    EXPECT_EQ(cellText(grid(), 1, 0), "101");
    EXPECT_EQ(pageNumber()->text().toStdString(), "3");
    EXPECT_FALSE(button(V::kNextPage)->isEnabled());
    click(button(V::kPrevPage));
    EXPECT_EQ(cellText(grid(), 1, 0), "51");
    // Moving to a page makes its first contact current: page index 1 starts at contact 50.
    EXPECT_EQ(page->list().current(), 50);
    click(button(V::kFirstPage));
    EXPECT_EQ(cellText(grid(), 1, 0), "1");
    click(button(V::kNextPage));
    EXPECT_EQ(page->list().page(), 1);

    const struct {
        const char* text;
        int page;
    } typed[] = {{"0", 0}, {"3", 2}, {"", 0}, {"abc", 0}, {"99", 2}, {"99999999999", 2}, {"2", 1}};
    for (const auto& t : typed) {
        pageNumber()->setText(t.text);
        // The typed number is applied only when the field loses focus, and the field is then
        // rewritten.
        page->list().OnPageNumberKillFocus();
        EXPECT_EQ(page->list().page(), t.page) << t.text;
        EXPECT_EQ(pageNumber()->text().toStdString(), std::to_string(t.page + 1)) << t.text;
    }
}

TEST_F(LContactViewTest, EnterInThePageNumberGoesToThatPage) {
    Ids many;
    for (std::uint32_t i = 1; i <= 120; ++i) many.push_back(i);
    fill(many);
    page->LoadList();
    pageNumber()->setFocus();
    // Focus arrives through the event loop, so the test waits for it before typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageNumber()->hasFocus(); }, cw::test::kPatienceMs));
    pageNumber()->setText("2");
    // Return applies the number and gives up the focus.
    QTest::keyClick(pageNumber(), Qt::Key_Return);
    EXPECT_FALSE(pageNumber()->hasFocus());
    EXPECT_EQ(page->list().page(), 1);
    EXPECT_EQ(cellText(grid(), 1, 0), "51");
}

TEST_F(LContactViewTest, ShowingEveryPageNeverWritesAndGreysFollowTheStoredType) {
    Ids many;
    // 107 contacts fill pages of 50, 50 and 7.
    for (std::uint32_t i = 1; i <= 107; ++i) many.push_back(i);
    fill(many);
    for (int k = 0; k < 107; ++k) {
        std::uint8_t* rec = doc->at(localContactAddress(k));
        // Byte 0x13 of each record gets k % 4 in its low two bits, and a changing value in the two
        // above. The checks expect the greys to follow only those low two bits.
        rec[0x13] = static_cast<std::uint8_t>(0xA0 | (k % 4) | ((k / 4) % 3) << 2);
    }
    const auto before = imageBytes();
    page->list().setCurrent(0);
    page->LoadList();
    for (int p = 0; p < 3; ++p) {
        QCoreApplication::processEvents();  // the grid paints its rows
        for (int r = 1; r < grid()->rowCount(); ++r) {
            const int type = (p * 50 + r - 1) % 4;
            // The ID column is greyed only for type 2, and the call-alert column for any type but
            // 0.
            EXPECT_EQ(grid()->cell(r, 3).background.isValid(), type == 2) << p << ' ' << r;
            EXPECT_EQ(grid()->cell(r, 4).background.isValid(), type != 0) << p << ' ' << r;
        }
        // On the last page Next is disabled, so the final click leaves the third page shown.
        click(button(V::kNextPage));
    }
    // Row 3 of the third page is index 102, whose type 102 % 4 = 2 shows as All Call.
    EXPECT_EQ(cellText(grid(), 3, 2), "All Call");  // contact 103
    EXPECT_EQ(imageBytes(), before);
}

TEST_F(LContactViewTest, IdCommitKeepsTheOrderAndTheFocusRow) {
    MessageBoxRecorder boxes;
    // Row 2 holds ID 20. Changing it to 35 moves that contact after 30, while the current place
    // stays at index 1, which now holds ID 30.
    edit(2, 3, V::kCallIdEdit, "35");
    EXPECT_EQ(ids(), (Ids{10, 30, 35, 40}));
    EXPECT_EQ(page->list().current(), 1);
    EXPECT_EQ(cellText(grid(), 2, 3), "30");
    EXPECT_EQ(cellText(grid(), 3, 1), "c1");
    // 0 and 16776416 lie outside the accepted IDs and 40 is already taken. Each shows one message
    // box and leaves the list as it was.
    for (const char* refused : {"0", "16776416", "40"}) {
        boxes.clear();
        edit(1, 3, V::kCallIdEdit, refused);
        EXPECT_EQ(boxes.shown().size(), 1u) << refused;
        EXPECT_EQ(ids(), (Ids{10, 30, 35, 40})) << refused;
    }
    // 16776415 is accepted, so the top accepted ID is one below the refused 16776416. The contact
    // moves to the end of the ID order.
    edit(1, 3, V::kCallIdEdit, "16776415");
    EXPECT_EQ(ids(), (Ids{30, 35, 40, 16776415}));
}

TEST_F(LContactViewTest, NameTextAndListCommits) {
    MessageBoxRecorder boxes;
    // The name c2 already belongs to contact 2, so it is refused with the name-exists text.
    edit(1, 1, V::kNameEdit, "c2");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc->GetLocalContactName(0), "c0");
    edit(1, 1, V::kNameEdit, "Desk");
    EXPECT_EQ(cellText(grid(), 1, 1), "Desk");
    edit(1, 6, V::kTextEdit, "Springfield");
    edit(1, 5, V::kColumn5Edit, "AB1CDE");
    EXPECT_EQ(doc->GetLocalContactColumnText(0, 0), "Springfield");
    EXPECT_EQ(doc->GetLocalContactColumn5Text(0), "AB1CDE");

    auto* list = page->form().item<CAddBox>(V::kComboList);
    // Row 2's column 4 opens a list of three call-alert entries; position 1 stores alert 1.
    clickCell(grid(), 2, 4);
    ASSERT_EQ(list->count(), 3);
    list->setCurrentIndex(1);
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetLocalContactCallAlert(1), 1);
    EXPECT_EQ(cellText(grid(), 2, 4), "Ring");
}

// The call type's list holds "Private Call" alone, so its editor opens on no entry with the
// stored type as its placeholder: only picking the entry stores it, and a contact on the
// all-call ID then gets a free ID.
enum class Leave { ClickAway, Escape, Enter, DownThenEscape, PickInList, PickByDown, PickByWheel };

struct CallTypeCase {
    std::string name;
    int type;        // the contact's stored call type
    bool allCallId;  // it holds the all-call ID 16,777,215
    Leave leave;
    bool stores;
};

void PrintTo(const CallTypeCase& c, std::ostream* os) {
    *os << c.name;
}

// Four contact kinds crossed with seven ways of leaving give 28 cases. Only the three picks store
// anything.
std::vector<CallTypeCase> callTypeCases() {
    const struct {
        const char* name;
        int type;
        bool allCallId;
    } contacts[] = {{"Private", 0, false},
                    {"Group", 1, false},
                    {"All", kLocalCallTypeAll, true},  // an all call holds the all-call ID
                    {"GroupOnTheAllCallId", 1, true}};
    const struct {
        const char* name;
        Leave leave;
        bool stores;
    } leaves[] = {
        {"ClickAway", Leave::ClickAway, false},   {"Escape", Leave::Escape, false},
        {"Enter", Leave::Enter, false},           {"DownThenEscape", Leave::DownThenEscape, false},
        {"PickInList", Leave::PickInList, true},  {"PickByDown", Leave::PickByDown, true},
        {"PickByWheel", Leave::PickByWheel, true}};
    std::vector<CallTypeCase> cases;
    for (const auto& c : contacts)
        for (const auto& l : leaves)
            cases.push_back({std::string(c.name) + l.name, c.type, c.allCallId, l.leave, l.stores});
    return cases;
}

class LContactCallTypeEditor : public LContactViewTest,
                               public ::testing::WithParamInterface<CallTypeCase> {};

TEST_P(LContactCallTypeEditor, StoresOnlyAPick) {
    const CallTypeCase& c = GetParam();
    // The last of the contacts 10, 20, 30, 40 (row 4), on the all-call ID where the row says.
    constexpr int k = 3;
    // Contact 3's type, and for some rows its ID, are changed before loading, so the shown row
    // reflects them.
    doc->SetLocalContactCallType(k, c.type);
    if (c.allCallId) doc->SetLocalContactId(k, kAllCallId);
    page->LoadList();
    // The whole image, in a buffer the rows share: allocating 46 MB for each costs more than
    // the row itself.
    static std::vector<std::uint8_t> expected;
    // The expected image is taken after the load, so only the edit itself can make it differ.
    expected.assign(doc->at(0), doc->at(0) + IMAGE_SIZE);
    const std::string shown = cellText(grid(), 4, 2);
    ASSERT_EQ(shown, g_Setting.GetLangItem("DMR_CallType", c.type));

    auto* box = page->form().item<CAddBox>(V::kComboList);
    clickCell(grid(), 4, 2);
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, cw::test::kPatienceMs));
    // The single entry and an index of -1 mean nothing is selected when the editor opens. The
    // stored type is shown only as placeholder text.
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "Private Call");
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText().toStdString(), shown);

    // A click on the page away from the box ends the edit and commits any pick.
    const auto clickAway = [&] { QTest::mouseClick(page.get(), Qt::LeftButton, {}, {600, 16}); };
    switch (c.leave) {
        case Leave::ClickAway:
            clickAway();
            break;
        case Leave::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Leave::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Leave::DownThenEscape:
            QTest::keyClick(box, Qt::Key_Down);
            // Down selects entry 0, but Escape throws that away.
            EXPECT_EQ(box->currentIndex(), 0);
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Leave::PickInList:
            box->showPopup();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return box->view()->isVisible(); }, cw::test::kPatienceMs));
            QTest::keyClick(box->view(), Qt::Key_Down);
            // Return in the popup picks the entry and closes the popup. The click away then
            // commits it.
            QTest::keyClick(box->view(), Qt::Key_Return);
            ASSERT_FALSE(box->view()->isVisible());
            clickAway();
            break;
        case Leave::PickByDown:
            QTest::keyClick(box, Qt::Key_Down);
            clickAway();
            break;
        case Leave::PickByWheel: {
            const QPointF at = box->rect().center();
            // A delta of -120 is one wheel notch down, which selects entry 0.
            QWheelEvent notch(at, box->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &notch);
            clickAway();
            break;
        }
    }
    // Every way of leaving closes the editor.
    EXPECT_FALSE(box->isVisible());

    if (c.stores) {
        // Private call; a contact on the all-call ID takes the lowest free ID, 1, and moves
        // to the front of the ID order.
        const auto place = [&](int j) { return expected.begin() + localContactAddress(j); };
        // Builds the expected record: clearing the low two bits of byte 0x13 makes the type
        // private, 0.
        std::vector<std::uint8_t> record(place(k), place(k) + kLocalContactRecordSize);
        record[0x13] &= 0xFC;
        int to = k;
        if (c.allCallId) {
            // Bytes 0x10 to 0x12 hold the ID in little-endian order, set here to 1. Records 0 to 2
            // shift up one place so ID 1 lands first: {10, 20, 30, all-call} becomes {1, 10, 20,
            // 30}.
            record[0x10] = 1;
            record[0x11] = 0;
            record[0x12] = 0;
            for (to = k; to > 0; --to)
                std::copy_n(place(to - 1), kLocalContactRecordSize, place(to));
        }
        std::copy(record.begin(), record.end(), place(to));
    }
    // Finds the first byte that differs, so a failure reports its offset in hex.
    const std::uint8_t* got =
        std::mismatch(doc->at(0), doc->at(0) + IMAGE_SIZE, expected.begin()).first;
    EXPECT_EQ(got, doc->at(0) + IMAGE_SIZE)
        << "first difference at 0x" << std::hex << (got - doc->at(0));
    EXPECT_EQ(ids(), c.stores && c.allCallId ? (Ids{1, 10, 20, 30})
                                             : (Ids{10, 20, 30, c.allCallId ? kAllCallId : 40}));
}

INSTANTIATE_TEST_SUITE_P(Table, LContactCallTypeEditor, ::testing::ValuesIn(callTypeCases()),
                         [](const ::testing::TestParamInfo<CallTypeCase>& i) {
                             return i.param.name;
                         });

TEST_F(LContactViewTest, AddFindsAFreeIdAndKeepsTheFocusOnTheLastPlace) {
    // With IDs 10 to 40 the new contact gets ID 5 and sorts to the front. The current place moves
    // to index 4, the last one.
    click(button(V::kAdd));  // ID 5 is free: the new contact moves to the front
    EXPECT_EQ(ids(), (Ids{5, 10, 20, 30, 40}));
    EXPECT_EQ(page->list().current(), 4);
    EXPECT_EQ(doc->GetLocalContactName(0), "Contact 5");
    EXPECT_EQ(cellText(grid(), 1, 2), "Group Call");
    // A capacity of 5 now equals the count, so the reload turns Add off.
    g_Setting.nLContactCapacity = 5;
    page->LoadList();
    EXPECT_FALSE(button(V::kAdd)->isEnabled());
    const auto before = imageBytes();
    // Calling the handler directly while Add is off still writes nothing.
    page->list().OnAdd();
    EXPECT_EQ(imageBytes(), before);
}

TEST_F(LContactViewTest, DeleteWorksDownToAnEmptyList) {
    // Deleting the last contact moves the current place back to the new last one, index 2.
    page->list().setCurrent(3);
    click(button(V::kDelete));
    EXPECT_EQ(ids(), (Ids{10, 20, 30}));
    EXPECT_EQ(page->list().current(), 2);
    // Deleting the first contact keeps the current place at 0, which now holds ID 20.
    page->list().setCurrent(0);
    click(button(V::kDelete));
    EXPECT_EQ(ids(), (Ids{20, 30}));
    EXPECT_EQ(page->list().current(), 0);
    EXPECT_EQ(cellText(grid(), 1, 1), "c1");
    // Two more deletes empty the list: nothing is current, the grid keeps only its header, and
    // only Add stays usable.
    click(button(V::kDelete));
    click(button(V::kDelete));
    EXPECT_EQ(ids(), Ids{});
    EXPECT_EQ(page->list().current(), -1);
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_FALSE(button(V::kDelete)->isEnabled());
    EXPECT_TRUE(button(V::kAdd)->isEnabled());
}

TEST_F(LContactViewTest, ACountAboveTheRadiosCapacityIsShownWithAddOff) {
    // Four stored contacts against a capacity of 2 are all shown, and the count is left at 4.
    g_Setting.nLContactCapacity = 2;
    page->LoadList();
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_FALSE(button(V::kAdd)->isEnabled());
    EXPECT_EQ(u32le(doc->at(kLocalContactCountAt)), 4u);
    // A count above kLocalContactMax loads as an empty list, and the load writes the count back as
    // 0.
    setCount(kLocalContactMax + 1);
    page->LoadList();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(u32le(doc->at(kLocalContactCountAt)), 0u);
}

class LContactImportTest : public LContactViewTest {
  protected:
    // Runs an import of `path` to its end; the first message shown.
    std::string runImport(const std::string& path) {
        // Answers the file dialog with the path and records the message boxes. It returns the
        // first message shown.
        return runCsvImport(*page, path, files, boxes);
    }

    TempDir dir;
    FileDialogAnswerer files;
    MessageBoxRecorder boxes;
    // The header row that export writes and import expects, with CRLF line ends.
    const std::string head =
        "No.,Name,Call Type,Call ID,Call Alert,Callsign,City,State,Country,Remarks,\r\n";
};

TEST_F(LContactImportTest, OnlyACompleteFileIsAppliedInIdOrder) {
    writeFile(dir / "good.csv", head + "1,Yank,Group Call,8,\r\n2,Xray,,7,\r\n");
    // "one" in the No. column makes the whole file invalid.
    writeFile(dir / "words.csv", head + "one,X,,1,\r\n0,Y,,2,\r\n");
    const auto before = imageBytes();
    EXPECT_EQ(runImport((dir / "words.csv").string()), g_Setting.GetLangString("IDS_INVALIDFILE"));
    EXPECT_EQ(imageBytes(), before);
    // A refused file leaves the image untouched and raises no update.
    EXPECT_EQ(updates, 0);

    EXPECT_EQ(runImport((dir / "good.csv").string()),
              g_Setting.GetLangString("IDS_ImportComplete"));
    // The file lists IDs 8 then 7; they are stored sorted as 7, 8. One update is raised for the
    // whole import.
    EXPECT_EQ(ids(), (Ids{7, 8}));
    EXPECT_EQ(cellText(grid(), 1, 1), "Xray");
    EXPECT_EQ(cellText(grid(), 2, 2), "Group Call");
    EXPECT_EQ(updates, 1);
}

// An empty list has no current contact, and Delete does nothing; after an import into it the
// first contact is current and Delete takes that one.
TEST_F(LContactImportTest, AnImportIntoAnEmptyListMakesTheFirstContactCurrent) {
    setCount(0);
    page->LoadList();
    EXPECT_EQ(page->list().current(), -1);
    const auto before = imageBytes();
    // With nothing current, Delete changes no byte.
    page->list().OnDelete();
    EXPECT_EQ(imageBytes(), before);
    writeFile(dir / "two.csv", head + "1,A,,1,\r\n2,B,,2,\r\n");
    ASSERT_EQ(runImport((dir / "two.csv").string()), g_Setting.GetLangString("IDS_ImportComplete"));
    // After the import, contact 0 is current, so the next Delete removes ID 1.
    EXPECT_EQ(page->list().current(), 0);
    page->list().OnDelete();
    EXPECT_EQ(ids(), Ids{2});
}

TEST_F(LContactImportTest, ExportWritesTheColumnsOfTheLanguageFile) {
    // Queues the save path that the export's file dialog will return.
    files.queueAnswer((dir / "c.csv").string());
    page->OnExportCsv();
    EXPECT_EQ(readFile(dir / "c.csv").substr(0, head.size()), head);
}

}  // namespace
}  // namespace cw::test
