// The list-page framework on a small page of its own: a list of up to five 4-byte records
// (a 3-byte name and a value byte) after a count byte, plus one byte elsewhere that refers
// to an entry by number (0 none), as channels refer to the lists.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "settings/setting.h"
#include "support/fake_page_context.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace {

// Most entries the test list holds. Add is refused once count() reaches it, and a stored count
// above it is read back as 1.
constexpr int kCapacity = 5;
// Bytes per record: kNameWidth name bytes followed by one value byte at offset kNameWidth.
constexpr int kRecord = 4;
// Names fill these bytes zero-padded, so a three-byte name has no terminating zero and name()
// stops at the first zero or at the width.
constexpr int kNameWidth = 3;

// The bytes of the test list: [0] count, records from 1, then the referring byte.
struct TestImage {
    // 1 + 5 * 4 + 1 = 22 bytes: byte 0 is the count, bytes 1..20 hold the five records and byte 21
    // is the referring byte.
    std::array<std::uint8_t, 1 + kCapacity * kRecord + 1> bytes{};
    std::uint8_t& countByte() { return bytes[0]; }
    // Record i starts at byte 1 + 4 * i, so record(2) is byte 9 and record(4) is byte 17. Callers
    // keep i below kCapacity.
    std::uint8_t* record(int i) { return &bytes[static_cast<std::size_t>(1 + kRecord * i)]; }
    // Holds an entry number counted from 1, with 0 meaning no entry. deleteEntry renumbers it.
    std::uint8_t& reference() { return bytes.back(); }
};

// Binds the list page to TestImage by reading and writing its bytes directly. Its public fields
// let the tests switch re-sorting and slot mapping on and inspect what the page asked for.
class TestBinding : public cw::ListBinding {
  public:
    TestBinding(TestImage& img, cw::CHyEdit* nameEdit, cw::CAddBox* valueBox)
        : img_(img), nameEdit_(nameEdit), valueBox_(valueBox) {}

    int count() override {
        int n = img_.countByte();
        // A count of 0 or above the capacity is repaired to 1 and written back to the image, which
        // is why LoadList leaves countByte() at 1 after the test zeroes it.
        if (n == 0 || n > kCapacity) img_.countByte() = static_cast<std::uint8_t>(n = 1);
        return n;
    }
    int capacity() override { return kCapacity; }

    // Column 1 is the name and column 2 the value as "v" plus the byte, so value 3 reads "v3".
    // Columns 0 and 3 get no text here; the tests see the page put the row number in column 0.
    std::string cellText(int index, int col) override {
        if (col == 1) return name(index);
        if (col == 2) return "v" + std::to_string(img_.record(index)[kNameWidth]);
        return {};
    }
    // Column 3 is read-only, so clicking it opens no editor. The entry last passed to showCurrent
    // gets the highlight colour that the read-only test checks.
    void cellLook(int index, int col, cw::GridCell& cell) override {
        if (col == 3) cell.readOnly = true;
        if (index == currentShown) cell.background = QColor(140, 255, 251);
    }

    // The name edit is limited to kNameWidth bytes. The value box is cleared and refilled with
    // "v0".."v3" on every open so that an item's position equals the value byte it stores. Any
    // other column returns no editor.
    cw::InPlaceEditor* editorFor(int, int col) override {
        if (col == 1) {
            nameEdit_->setTextLimit(kNameWidth);
            return nameEdit_;
        }
        if (col == 2) {
            valueBox_->clear();
            for (int v = 0; v < 4; ++v) valueBox_->addItemBytes("v" + std::to_string(v));
            return valueBox_;
        }
        return nullptr;
    }

    // Column 1 goes through setName, so an empty text becomes a default name. Any other column
    // stores the editor's selection as the value byte and, when sorting is on, moves the record.
    bool commit(int index, int col, const cw::EditValue& value) override {
        if (col == 1) {
            setName(index, value.text);
            return true;
        }
        img_.record(index)[kNameWidth] = static_cast<std::uint8_t>(value.selection);
        if (sortByValue) resort(index);
        return true;
    }

    // Keeps the records in ascending value order, as contacts are kept in ID order, and tells
    // the list where the edited entry went (or only that entries moved).
    void resort(int index) {
        // Works on copies of the first count() records so the sort never reads bytes it has
        // already overwritten.
        const int n = count();
        std::vector<std::array<std::uint8_t, kRecord>> records(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) std::copy_n(img_.record(i), kRecord, records[i].begin());
        // The edited record's bytes are kept to find where it lands after the sort.
        const auto edited = records[static_cast<std::size_t>(index)];
        // stable_sort keeps entries with equal values in their old order.
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a[kNameWidth] < b[kNameWidth];
        });
        int moved = index;
        for (int i = 0; i < n; ++i) {
            std::copy_n(records[i].begin(), kRecord, img_.record(i));
            // Identifies the moved entry by comparing whole records. Example: with values 3, 1, 2
            // after editing entry 0, the order becomes B, C, A and moved ends as 2.
            if (records[i] == edited) moved = i;
        }
        // With followMoved the page is told the new index, otherwise only that entries moved. The
        // re-sort test expects the current entry to be 2 or to stay at 0 respectively.
        list->entriesMoved(followMoved ? std::optional<int>(moved) : std::nullopt);
    }

    // Starts at -2 so that a test can tell whether the page ever reported a current entry.
    void showCurrent(int index) override { currentShown = index; }
    std::optional<int> recordOf(int index) override {
        // With no mapping every row is its own record. Otherwise index must be below
        // rowRecords.size(), and a negative slot means the row has no record, which the page shows
        // as a bare number with no editor.
        if (rowRecords.empty()) return index;
        const int r = rowRecords[static_cast<std::size_t>(index)];
        return r < 0 ? std::nullopt : std::optional<int>(r);
    }

    std::string name(int index) override {
        const auto* p = img_.record(index);
        // Reads the full kNameWidth bytes and then cuts at the first zero. When no zero is
        // present, find returns npos and substr keeps all three bytes.
        std::string s(reinterpret_cast<const char*>(p), kNameWidth);
        return s.substr(0, s.find('\0'));
    }

    std::optional<int> addEntry() override {
        const int n = count();
        // Returns nullopt at the capacity, so the record bytes stay exactly as they were, as the
        // Add test compares.
        if (n >= kCapacity) return std::nullopt;
        img_.countByte() = static_cast<std::uint8_t>(n + 1);
        // Writes the new record at the old count, after raising the count, so that setName's
        // uniqueness check sees the entries that already exist.
        setName(n, "");
        img_.record(n)[kNameWidth] = 0;
        return n;
    }
    // The list's delete as a document runs it: shift, lower the count, renumber the
    // reference to the list.
    std::optional<int> deleteEntry(int d) override {
        // Logs every request, even the refused ones, so the tests can check which index the page
        // asked to delete.
        deletesAsked.push_back(d);
        const int n = count();
        // The list never drops below one entry.
        if (n <= 1) return std::nullopt;
        // Shifts the later records down one place. The old last record's bytes stay in place
        // beyond the new count.
        for (int i = d; i < n - 1; ++i) std::copy_n(img_.record(i + 1), kRecord, img_.record(i));
        img_.countByte() = static_cast<std::uint8_t>(n - 1);
        std::uint8_t& r = img_.reference();
        // The deleted entry has number d + 1. A reference to it is cleared and references to later
        // entries drop by one. Example: with the reference at 3, deleting d = 0 leaves 2, deleting
        // d = 2 leaves 0 and deleting d = 3 leaves 3.
        if (r == d + 1)
            r = 0;
        else if (r > d + 1)
            --r;
        // The returned index becomes the new current entry: the same index, or the one before when
        // the last entry was deleted (n = 4, d = 3 gives 2).
        return d == n - 1 ? n - 2 : d;
    }

    // An empty name becomes "N" and the lowest number no other entry uses.
    void setName(int index, std::string text) {
        if (text.empty()) {
            // Tries N1 through N5 and keeps the first name that nameTaken reports free for this
            // index. If all five are taken, the loop ends with "N5".
            for (int k = 1; k <= kCapacity; ++k) {
                text = "N" + std::to_string(k);
                if (!nameTaken(index, text)) break;
            }
        }
        auto* p = img_.record(index);
        // Zero-fills first, so a shorter name is padded. Then at most kNameWidth bytes are copied,
        // so a longer text is cut.
        std::fill_n(p, kNameWidth, 0);
        std::copy_n(text.data(), std::min<std::size_t>(text.size(), kNameWidth), p);
    }

    // Index of the entry last passed to showCurrent, or -2 if none has been passed.
    int currentShown = -2;
    bool sortByValue = false;  // a value commit re-sorts the list
    bool followMoved = true;   // ... and the moved entry stays current
    // Set by the fixture after the page is built. resort calls entriesMoved through it.
    cw::ListPage* list = nullptr;
    // Indices passed to deleteEntry, in call order.
    std::vector<int> deletesAsked;
    std::vector<int> rowRecords;  // a slot-kept list's rows: row i shows record rowRecords[i]

  private:
    TestImage& img_;
    cw::CHyEdit* nameEdit_;
    cw::CAddBox* valueBox_;
};

// Sets up four columns: the row number, a unique name whose commits refresh the RX group lists, a
// value whose commits refresh one-touch, and a fourth column that cellLook marks read-only. Add
// and delete refresh the channel list and the channel editor, in that order. rowsPerPage 0 is used
// for the unpaged list.
cw::ListPageSpec testSpec(int rowsPerPage = 0) {
    cw::ListPageSpec spec;
    spec.headerSection = "Test_List";
    spec.columns = {{.width = 40, .align = Qt::AlignCenter},
                    {.width = 100, .uniqueName = true, .refresh = {cw::PageId::RxGroupLists}},
                    {.width = 60, .align = Qt::AlignCenter, .refresh = {cw::PageId::OneTouch}},
                    {.width = 60}};
    spec.rowsPerPage = rowsPerPage;
    spec.refreshOnAddDelete = {cw::PageId::ChannelList, cw::PageId::ChannelEditor};
    return spec;
}

// A page with the grid, the two hidden editors, Add, Delete, a pager and a background
// static, shown and active.
class ListPageTest : public testing::Test {
  protected:
    void SetUp() override {
        // The language file must open, because the page's messages are looked up by string ID,
        // such as IDS_NAME_EXIST.
        cw::test::shellQtApp();
        ASSERT_EQ(cw::g_Setting.LangReader.Open(
                      (cw::test::sourceDir() / "data" / "lang_en.lng").string()),
                  1);
        makePage(0);
    }
    void TearDown() override {
        // The page goes first, while the language reader it may still use is open.
        page_.reset();
        cw::g_Setting.LangReader.Close();
    }

    void makePage(int rowsPerPage) {
        // Replacing page_ deletes the previous page and every widget it owns, so makePage can
        // rebuild the page with another rowsPerPage.
        page_ = std::make_unique<QWidget>();
        page_->resize(500, 400);
        grid = new cw::CGridCtrl(page_.get());
        grid->setGeometry(10, 10, 300, 200);
        nameEdit = new cw::CHyEdit(page_.get());
        valueBox = new cw::CAddBox(page_.get());
        // Both editors start hidden and disabled. The tests expect the list to show one only when
        // a cell opens it.
        for (QWidget* w : {static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(valueBox)}) {
            w->hide();
            w->setEnabled(false);
        }
        add = new QPushButton("Add", page_.get());
        add->setGeometry(320, 10, 60, 24);
        del = new QPushButton("Delete", page_.get());
        del->setGeometry(320, 40, 60, 24);
        background = new QLabel(page_.get());
        background->setGeometry(400, 300, 1, 1);
        // The binding is rebuilt along with the page, so its flags and logs start fresh.
        binding = std::make_unique<TestBinding>(img, nameEdit, valueBox);
        list = new cw::ListPage(page_.get(), testSpec(rowsPerPage), *binding);
        list->attach(grid, add, del);
        binding->list = list;
        // Collects every page the list asks to refresh, in order, for the tests to compare.
        list->setRefreshPage([this](cw::PageId p) { refreshed.push_back(p); });
        list->setBackgroundFocus(background);
        page_->show();
        page_->activateWindow();
        // The window must be active, or the focus changes that commit an open editor and the
        // has-focus checks would not take effect.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get(), cw::test::kPatienceMs));
    }

    void fill(std::initializer_list<const char*> names) {
        // Clears the whole image, including the reference byte. Each name is cut to kNameWidth
        // bytes and entry i gets value i. Callers pass at most kCapacity names.
        img = {};
        int i = 0;
        for (const char* n : names) {
            std::copy_n(n, std::min<std::size_t>(std::strlen(n), kNameWidth), img.record(i));
            img.record(i)[kNameWidth] = static_cast<std::uint8_t>(i);
            ++i;
        }
        img.countByte() = static_cast<std::uint8_t>(i);
    }

    std::vector<std::string> names() {
        std::vector<std::string> out;
        // Reads the count byte directly instead of calling count(), so the check does not repair
        // the image as it reads.
        for (int i = 0; i < img.countByte(); ++i) out.push_back(binding->name(i));
        return out;
    }

    QWidget* viewport() const {
        // Mouse events must reach the table view's viewport, not the grid widget itself.
        return qobject_cast<QAbstractItemView*>(grid->tableView())->viewport();
    }
    void clickCell(int row, int col) {
        // Grid row 0 is the header, so entry i sits in row i + 1. The cell centre is mapped from
        // grid coordinates to viewport coordinates.
        const QPoint p = viewport()->mapFrom(grid, grid->cellRect(row, col).center());
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, p);
    }
    // Clicks an empty spot of the page away from every control. The tests use it to take the focus
    // from an open editor, which commits or rejects its text.
    void clickBackground() { QTest::mouseClick(page_.get(), Qt::LeftButton, {}, {450, 350}); }

    TestImage img;
    std::unique_ptr<QWidget> page_;
    cw::CGridCtrl* grid = nullptr;
    cw::CHyEdit* nameEdit = nullptr;
    cw::CAddBox* valueBox = nullptr;
    QPushButton* add = nullptr;
    QPushButton* del = nullptr;
    QLabel* background = nullptr;
    std::unique_ptr<TestBinding> binding;
    cw::ListPage* list = nullptr;
    std::vector<cw::PageId> refreshed;
};

TEST_F(ListPageTest, ButtonsFollowTheCountAndTheHandlersCheckAgain) {
    fill({"A"});
    // One entry gives two rows: the header and the entry.
    list->LoadList();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    // Called directly even though Delete is disabled, to check that the handler refuses on its
    // own.
    list->OnDelete();  // at one entry nothing happens
    EXPECT_EQ(img.countByte(), 1);

    fill({"A", "B", "C", "D", "E"});
    list->LoadList();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    const auto before = img.bytes;
    // Likewise, Add is disabled at five entries, and the handler still checks the count itself.
    list->OnAdd();  // at the capacity nothing happens
    EXPECT_EQ(img.bytes, before);

    // After count() repairs the value, one entry row plus the header remains.
    img.countByte() = 0;  // read as 1 and written back by the page's rule
    list->LoadList();
    EXPECT_EQ(img.countByte(), 1);
    EXPECT_EQ(grid->rowCount(), 2);
}

TEST_F(ListPageTest, AddGivesTheNewEntryItsDefaultsAndMakesItCurrent) {
    fill({"N1", "B"});
    list->LoadList();
    list->OnAdd();
    EXPECT_EQ(img.countByte(), 3);
    // "N1" is taken by entry 0, so the new entry's default name is "N2".
    EXPECT_EQ(binding->name(2), "N2");  // the lowest number no other entry uses
    EXPECT_EQ(list->current(), 2);
    EXPECT_EQ(binding->currentShown, 2);
    EXPECT_EQ(grid->rowCount(), 4);
    // Row 3 column 0 is the new entry's number cell, and the focus stays on Add.
    EXPECT_EQ(grid->focusCell(), (cw::GridCellId{3, 0}));
    EXPECT_TRUE(add->hasFocus());
    // Add refreshes the pages in spec.refreshOnAddDelete, in order.
    EXPECT_EQ(refreshed,
              (std::vector<cw::PageId>{cw::PageId::ChannelList, cw::PageId::ChannelEditor}));
}

// A slot-kept list: the binding maps rows to records; the page deletes the row, and the
// binding's delete works out its record.
TEST_F(ListPageTest, ARowWithoutARecordShowsItsNumberOnlyAndOpensNoEditor) {
    fill({"A", "B", "C"});
    // Row 0 shows slot 2, row 1 has no record and row 2 shows slot 0. cellText still receives the
    // row index, so row 0 shows "A".
    binding->rowRecords = {2, -1, 0};
    list->LoadList();
    // The record-less entry 1 (grid row 2) keeps its number but gets no name or value text.
    EXPECT_EQ(grid->cell(2, 0).text, "2");
    EXPECT_EQ(grid->cell(2, 1).text, "");
    EXPECT_EQ(grid->cell(2, 2).text, "");
    EXPECT_EQ(grid->cell(1, 1).text, "A");
    // The click makes entry 1 current but opens no editor.
    clickCell(2, 1);
    EXPECT_FALSE(nameEdit->isVisible());
    EXPECT_EQ(list->current(), 1);
    clickCell(1, 1);
    EXPECT_TRUE(nameEdit->isVisible());
    // Closes the open name editor before the delete.
    list->commitOpenEditor();

    list->setCurrent(0);
    // The page passes the row index 0 and leaves the record mapping to the binding.
    list->OnDelete();
    EXPECT_EQ(binding->deletesAsked, std::vector<int>{0});
}

struct DeleteCase {
    const char* name;
    int deleted;
    std::vector<std::string> left;
    int current;
    // Entry number counted from 1, as stored in the reference byte.
    int reference;  // after the delete; before it the reference was entry 3 (number 3)
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class ListPageDelete : public ListPageTest, public testing::WithParamInterface<DeleteCase> {};

// Four entries A..D, with the reference at number 3, deleted at each position in turn.
TEST_P(ListPageDelete, ShiftsTheRecordsAndRenumbersReferences) {
    const DeleteCase& c = GetParam();
    fill({"A", "B", "C", "D"});
    img.reference() = 3;  // entry "C"
    // Saves the last record before the delete, to check afterwards that its bytes stay in place
    // beyond the new count.
    const std::array<std::uint8_t, kRecord> oldLast{img.record(3)[0], img.record(3)[1],
                                                    img.record(3)[2], img.record(3)[3]};
    list->LoadList();
    list->setCurrent(c.deleted);
    // Only the refreshes caused by the delete itself are compared.
    refreshed.clear();
    list->OnDelete();
    EXPECT_EQ(names(), c.left);
    EXPECT_EQ(img.countByte(), 3);
    EXPECT_EQ(list->current(), c.current);
    EXPECT_EQ(img.reference(), c.reference);
    EXPECT_EQ(binding->deletesAsked, std::vector<int>{c.deleted})
        << "one delete, of the current entry";
    // The record at the old last place keeps its bytes beyond the new count.
    EXPECT_TRUE(std::equal(oldLast.begin(), oldLast.end(), img.record(3)));
    // Three entries plus the header row.
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(del->hasFocus());
    EXPECT_EQ(refreshed,
              (std::vector<cw::PageId>{cw::PageId::ChannelList, cw::PageId::ChannelEditor}));
}

// Traced through deleteEntry: First and Middle lower the reference from 3 to 2, Referenced clears
// it and Last leaves it at 3 with the current entry at 2.
INSTANTIATE_TEST_SUITE_P(Table, ListPageDelete,
                         testing::Values(DeleteCase{"First", 0, {"B", "C", "D"}, 0, 2},
                                         DeleteCase{"Middle", 1, {"A", "C", "D"}, 1, 2},
                                         DeleteCase{"Referenced", 2, {"A", "B", "D"}, 2, 0},
                                         DeleteCase{"Last", 3, {"A", "B", "C"}, 2, 3}),
                         [](const testing::TestParamInfo<DeleteCase>& i) { return i.param.name; });

TEST_F(ListPageTest, NamesAreEditedInPlaceAndKeptUnique) {
    fill({"A", "B", "C"});
    list->LoadList();
    // Records the message boxes shown from here on.
    cw::MessageBoxRecorder boxes;

    clickCell(2, 1);  // entry 1's name
    ASSERT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(list->current(), 1);
    EXPECT_EQ(grid->editCell(), (cw::GridCellId{2, 1}));
    EXPECT_EQ(nameEdit->textBytes(), "B");
    // "A" belongs to entry 0, so leaving the editor must reject it.
    nameEdit->setTextBytes("A");  // another entry's name
    clickBackground();
    EXPECT_FALSE(nameEdit->isVisible());
    EXPECT_EQ(grid->editCell(), cw::GridCellId{});
    // The rejection shows exactly one IDS_NAME_EXIST box, leaves the names unchanged and refreshes
    // nothing.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, cw::g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(refreshed.empty());

    clickCell(2, 1);
    nameEdit->setTextBytes("B");  // its own name again is no duplicate
    // nameTaken ignores the entry being edited, so committing "B" again raises no box.
    QTest::keyClick(nameEdit, Qt::Key_Return);
    EXPECT_EQ(boxes.shown().size(), 1u);

    clickCell(3, 1);
    nameEdit->clear();  // an empty name gets the default
    clickBackground();
    // Entry 2's empty name becomes "N1", the first default name no other entry uses.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "N1"}));
    // One RxGroupLists refresh comes from the Return commit of "B" and one from "N1".
    EXPECT_EQ(refreshed,
              (std::vector<cw::PageId>{cw::PageId::RxGroupLists, cw::PageId::RxGroupLists}));
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ListPageTest, ListEditorStoresItsSelectionAndNothingWithoutOne) {
    fill({"A", "B"});
    list->LoadList();
    clickCell(1, 2);
    ASSERT_TRUE(valueBox->isVisible());
    // Entry 0 has value 0, and the box's item order matches the values.
    EXPECT_EQ(valueBox->currentIndex(), 0);  // the cell shows "v0"
    valueBox->setCurrentIndex(3);
    clickBackground();
    EXPECT_EQ(img.record(0)[kNameWidth], 3);
    EXPECT_EQ(refreshed, std::vector<cw::PageId>{cw::PageId::OneTouch});

    clickCell(2, 2);
    // An index of -1 means no item is selected. The test expects no store and no further refresh.
    valueBox->setCurrentIndex(-1);
    clickBackground();
    EXPECT_EQ(img.record(1)[kNameWidth], 1);  // unchanged
    EXPECT_EQ(refreshed, std::vector<cw::PageId>{cw::PageId::OneTouch});
}

// A commit that re-sorts the list moves its entry: the whole list is loaded again, and the
// current entry follows the moved one or, where the list keeps the place, stays where it was.
TEST_F(ListPageTest, ACommitThatReSortsReloadsTheListAndTheCurrentEntryFollowsOrStays) {
    // Each pass refills the image, so both passes start from A, B, C with values 0, 1, 2.
    binding->sortByValue = true;
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow ? "following" : "keeping the place");
        binding->followMoved = follow;
        fill({"A", "B", "C"});  // values 0, 1, 2
        list->setCurrent(0);
        list->LoadList();
        clickCell(1, 2);
        ASSERT_TRUE(valueBox->isVisible());
        // Value 3 is higher than B's 1 and C's 2, so A sorts last.
        valueBox->setCurrentIndex(3);  // "A" now sorts last
        clickBackground();
        EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "A"}));
        EXPECT_EQ(grid->cell(1, 1).text, "B") << "every row was filled again";
        EXPECT_EQ(grid->cell(3, 1).text, "A");
        EXPECT_EQ(grid->cell(3, 2).text, "v3");
        const int expected = follow ? 2 : 0;
        EXPECT_EQ(list->current(), expected);
        EXPECT_EQ(binding->currentShown, expected) << "the page shows the current entry";
        // Grid rows are one higher than entry indices because of the header.
        EXPECT_EQ(grid->focusCell().row, expected + 1);
    }
}

TEST_F(ListPageTest, ReadOnlyAndNumberCellsOpenNoEditorButSelectTheEntry) {
    fill({"A", "B", "C"});
    list->LoadList();
    // The read-only column gets no editor, and the current entry stays at 0.
    clickCell(3, 3);  // read-only: no begin-edit at all
    EXPECT_EQ(list->current(), 0);
    clickCell(3, 0);  // the number column: the entry becomes current, no editor
    EXPECT_EQ(list->current(), 2);
    EXPECT_EQ(binding->currentShown, 2);
    EXPECT_EQ(list->openEditor(), nullptr);
    EXPECT_EQ(grid->cell(3, 0).text, "3");
    EXPECT_EQ(grid->cell(3, 1).text, "C");
    // Entry 2 is current, so cellLook gives its cells the highlight colour.
    EXPECT_EQ(grid->cell(3, 1).background, QColor(140, 255, 251));
}

TEST_F(ListPageTest, ANumberColumnWithItsOwnTextLabelsTheRows) {
    fill({"A", "B"});
    cw::ListPageSpec spec = testSpec();
    // A column-0 text function replaces the plain row number, so entry 1 reads "Key 2".
    spec.columns[0].text = [](int i) { return "Key " + std::to_string(i + 1); };
    // A second page on the same binding, attached to a grid with no buttons. It checks the
    // labelling without touching the first page.
    auto* labelled = new cw::ListPage(page_.get(), spec, *binding);
    auto* other = new cw::CGridCtrl(page_.get());
    labelled->attach(other);
    labelled->LoadList();
    EXPECT_EQ(other->cell(2, 0).text, "Key 2");
    EXPECT_EQ(other->cell(2, 0).align, Qt::AlignCenter);
    list->LoadList();
    EXPECT_EQ(grid->cell(2, 0).text, "2") << "without a text: the number";
}

TEST_F(ListPageTest, ProtectedEditsTakeNoPaste) {
    fill({"A", "B"});
    list->LoadList();
    // Blocks paste in the name edit, both from the context menu and from the keyboard shortcuts
    // below.
    list->blockPaste({nameEdit});
    EXPECT_EQ(nameEdit->contextMenuPolicy(), Qt::PreventContextMenu);
    clickCell(1, 1);
    QApplication::clipboard()->setText("Z");
    QTest::keyClick(nameEdit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(nameEdit, Qt::Key_Insert, Qt::ShiftModifier);
    // Both Ctrl+V and Shift+Insert are tried, and the text stays "A".
    EXPECT_EQ(nameEdit->textBytes(), "A");  // the selected name was not replaced
}

TEST_F(ListPageTest, PagedListShowsOnePageAndTheDerivedCounts) {
    // Two rows per page: five entries make ceil(5 / 2) = 3 pages.
    makePage(2);
    auto* first = new QPushButton(page_.get());
    auto* prev = new QPushButton(page_.get());
    auto* next = new QPushButton(page_.get());
    auto* last = new QPushButton(page_.get());
    auto* number = new QLineEdit(page_.get());
    auto* pages = new QLabel(page_.get());
    list->attachPager(first, prev, next, last, number, pages);
    fill({"A", "B", "C", "D", "E"});
    list->LoadList();
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->page(), 0);
    // The first page shows entries 0 and 1 under the header.
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(pages->text(), "/3");

    list->OnLastPage();
    EXPECT_EQ(list->page(), 2);
    // Going to the last page makes its first entry, index 4, current.
    EXPECT_EQ(list->current(), 4);
    EXPECT_EQ(grid->rowCount(), 2);  // one entry on the last page
    EXPECT_EQ(grid->cell(1, 0).text, "5");
    EXPECT_EQ(grid->cell(1, 1).text, "E");
    // The page number box counts from 1.
    EXPECT_EQ(number->text(), "3");
    EXPECT_FALSE(next->isEnabled());

    // Text that is not a number goes to the first page, "9" is clamped to the last page and "0"
    // goes to the first. The box is rewritten with the page actually shown.
    for (auto [typed, page] : {std::pair{"abc", 0}, {"9", 2}, {"2", 1}, {"0", 0}}) {
        number->setText(typed);
        list->OnPageNumberKillFocus();
        EXPECT_EQ(list->page(), page) << typed;
        EXPECT_EQ(number->text(), QString::number(page + 1)) << typed;
    }

    list->OnNextPage();  // page 2 shows entries 2 and 3
    // On page 1, grid row 2 is entry 3, so the edit lands on entry 3.
    clickCell(2, 1);
    EXPECT_EQ(list->current(), 3);
    nameEdit->setTextBytes("X");
    clickBackground();
    EXPECT_EQ(binding->name(3), "X");
}

// The page-number box goes to the typed page when it loses the focus, but not when it loses
// it by going (a closing page's controls go before the list made after them): nothing may read
// a box that is being destroyed.
TEST_F(ListPageTest, APageNumberGoesToItsPageOnLeavingTheBoxButNotWhenTheBoxGoes) {
    makePage(2);
    // The number box gets its own parent, so deleting that parent destroys the box while the list
    // lives on.
    auto* pager = new QWidget(page_.get());
    pager->setGeometry(10, 220, 300, 30);
    auto* number = new QLineEdit(pager);
    // The other pager controls are absent, and attachPager takes null for them.
    list->attachPager(nullptr, nullptr, nullptr, nullptr, number, nullptr);
    pager->show();
    fill({"A", "B", "C", "D", "E"});
    list->LoadList();

    number->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(number->hasFocus());
    number->setText("3");
    // Moving the focus to Delete makes the box lose the focus, so the list goes to page 3 and
    // shows its only entry, index 4.
    del->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(binding->currentShown, 4);

    number->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(number->hasFocus());
    number->setText("1");
    // Destroying the focused box must not jump to the typed page 1. The page, the current entry
    // and the grid stay as they were.
    delete pager;
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(list->current(), 4);
    EXPECT_EQ(binding->currentShown, 4);
    EXPECT_EQ(grid->cell(1, 1).text, "E");
}

}  // namespace

namespace {

// The framework over the document's own list operations: zones, whose records continue in
// a second block from zone 28 on.
class ZoneBinding : public cw::DocListBinding {
  public:
    // Zone names are read and written through the document, and cellText ignores the column.
    ZoneBinding(cw::PageContext& ctx, cw::CHyEdit* nameEdit)
        : DocListBinding(cw::ListId::Zones, ctx), nameEdit_(nameEdit) {}
    std::string cellText(int index, int) override { return doc().GetZoneName(index); }
    // Only the name column opens an editor.
    cw::InPlaceEditor* editorFor(int, int col) override { return col == 1 ? nameEdit_ : nullptr; }
    bool commit(int index, int, const cw::EditValue& value) override {
        doc().SetZoneName(index, value.text);
        return true;
    }

  private:
    cw::CHyEdit* nameEdit_;
};

TEST(DocListPage, ZonesAreAddedAndDeletedThroughTheDocumentsListOperations) {
    cw::test::shellQtApp();
    ASSERT_EQ(
        cw::g_Setting.LangReader.Open((cw::test::sourceDir() / "data" / "lang_en.lng").string()),
        1);
    auto doc = std::make_unique<cw::CDMRDoc>();
    // Thirty zones named Z1..Z30, so the list crosses from the first block into the second.
    doc->setListCount(cw::ListId::Zones, 30);
    for (int i = 0; i < 30; ++i) doc->SetZoneName(i, "Z" + std::to_string(i + 1));

    QWidget page;
    auto* grid = new cw::CGridCtrl(&page);
    auto* nameEdit = new cw::CHyEdit(&page);
    nameEdit->hide();
    cw::test::FakePageContext ctx(doc.get());
    ZoneBinding binding(ctx, nameEdit);
    cw::ListPageSpec spec;
    spec.columns = {{.width = 40}, {.width = 140}};
    spec.columns[1].uniqueName = true;
    cw::ListPage list(&page, spec, binding);
    list.setRefreshPage({});
    list.attach(grid);
    list.LoadList();
    // Thirty zones plus the header row. Row 28 is zone index 27, "Z28".
    EXPECT_EQ(grid->rowCount(), 31);
    EXPECT_EQ(grid->cell(28, 1).text, "Z28");

    // Deleting index 27 must pull Z29 and Z30 down across the block boundary.
    list.setCurrent(27);  // the last zone of the first block
    list.OnDelete();
    EXPECT_EQ(doc->listCount(cw::ListId::Zones), 29);
    EXPECT_EQ(doc->GetZoneName(27), "Z29");  // moved over from the second block
    EXPECT_EQ(doc->GetZoneName(28), "Z30");
    EXPECT_EQ(list.current(), 27);

    list.OnAdd();
    EXPECT_EQ(doc->listCount(cw::ListId::Zones), 30);
    // The new zone goes at the end, index 29, and becomes current.
    EXPECT_EQ(list.current(), 29);
    // A zone first tries its own number for its default name.
    EXPECT_EQ(doc->GetZoneName(29), cw::g_Setting.GetLangString("IDS_Zone") + " 30");
    // Entry 1 is named "Z2", so the name is taken for any other entry, but not for entry 1 itself.
    EXPECT_TRUE(binding.nameTaken(0, "Z2"));
    EXPECT_FALSE(binding.nameTaken(1, "Z2"));
    cw::g_Setting.LangReader.Close();
}

}  // namespace
