// The member list editor over two stores: members kept as candidate index + 1 with a
// member count (zones, scan lists with their fixed head), and members kept as 24-bit call
// IDs ending at the first 0 (RX group lists).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings/setting.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/member_list.h"

namespace {

using Members = std::vector<std::uint32_t>;

// Members as candidate index + 1 with a count; position 0 may be a fixed head.
class IndexStore : public cw::MemberStore {
  public:
    // Candidates are named Ch1, Ch2 and so on. A member value v refers to candidate v - 1 in the
    // test data, so members {4, 2} read "Ch4", "Ch2".
    IndexStore(int candidates, Members members) : members(std::move(members)) {
        for (int k = 0; k < candidates; ++k) names.push_back("Ch" + std::to_string(k + 1));
    }
    // Counts repair calls. The test expects building the editor to make at least one.
    void repair() override { ++repairs; }
    int candidateCount() override { return static_cast<int>(names.size()); }
    std::string candidateName(int k) override { return names[static_cast<std::size_t>(k)]; }
    int memberCount() override { return static_cast<int>(members.size()); }
    std::uint32_t member(int pos) override { return members[static_cast<std::size_t>(pos)]; }
    void append(std::uint32_t value) override { members.push_back(value); }
    void remove(int pos) override { members.erase(members.begin() + pos); }
    void swap(int a, int b) override {
        std::swap(members[static_cast<std::size_t>(a)], members[static_cast<std::size_t>(b)]);
    }

    std::vector<std::string> names;
    Members members;
    int repairs = 0;
};

// Members as 24-bit call IDs in 32 places of 3 bytes; the list ends at the first 0.
class CallIdStore : public cw::MemberStore {
  public:
    // The most members this store can hold. A full list has no terminating 0.
    static constexpr int kPlaces = 32;

    CallIdStore() {
        // Forty nonzero IDs below 2^24, 0x100000 + 7k, so none of them can end the list early.
        for (std::uint32_t id = 0; id < 40; ++id) ids.push_back(0x100000 + id * 7);
    }
    int candidateCount() override { return static_cast<int>(ids.size()); }
    std::string candidateName(int k) override { return "Group " + std::to_string(k); }
    std::uint32_t candidateValue(int k) override { return ids[static_cast<std::size_t>(k)]; }
    // Counts places until the first zero or kPlaces.
    int memberCount() override {
        int n = 0;
        while (n < kPlaces && member(n) != 0) ++n;
        return n;
    }
    std::uint32_t member(int pos) override {
        // Each place is three bytes, least significant first: 0x100007 is stored as 07 00 10.
        const auto* p = &places[static_cast<std::size_t>(3 * pos)];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    void set(int pos, std::uint32_t v) {
        auto* p = &places[static_cast<std::size_t>(3 * pos)];
        p[0] = v & 0xFF;
        p[1] = (v >> 8) & 0xFF;
        p[2] = (v >> 16) & 0xFF;
    }
    // Writes the new member at the first free place. The next place is zeroed to end the list,
    // except after the 32nd place, where nothing is written.
    void append(std::uint32_t value) override {
        const int n = memberCount();
        set(n, value);
        if (n + 1 < kPlaces) set(n + 1, 0);
    }
    // Shifts the later members down and zeroes the place the last one left.
    void remove(int pos) override {
        const int n = memberCount();
        for (int j = pos; j < n - 1; ++j) set(j, member(j + 1));
        set(n - 1, 0);
    }
    void swap(int a, int b) override {
        const std::uint32_t va = member(a);
        set(a, member(b));
        set(b, va);
    }

    std::vector<std::uint32_t> ids;
    // Three bytes more than the 32 places. The test puts a marker in the last one to check that no
    // write goes past the places.
    std::array<std::uint8_t, 3 * kPlaces + 3> places{};  // one more record's worth after
};

class MemberListTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        ASSERT_EQ(cw::g_Setting.LangReader.Open(
                      (cw::test::sourceDir() / "data" / "lang_en.lng").string()),
                  1);
        page = std::make_unique<QWidget>();
        page->resize(500, 400);
        avail = new cw::CGridCtrl(page.get());
        avail->setGeometry(10, 10, 150, 300);
        members = new cw::CGridCtrl(page.get());
        members->setGeometry(250, 10, 150, 300);
        availEdit = new cw::CHyEdit(page.get());
        memberEdit = new cw::CHyEdit(page.get());
        availEdit->hide();
        memberEdit->hide();
        // Only "->" gets a position, so the test can click it with the mouse.
        for (auto** b : {&in, &out, &up, &down}) *b = new QPushButton(page.get());
        in->setGeometry(170, 50, 60, 24);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get(), cw::test::kPatienceMs));
    }
    void TearDown() override {
        editor.reset();
        page.reset();
        cw::g_Setting.LangReader.Close();
    }

    void make(cw::MemberStore& store, cw::MemberListSpec spec) {
        // The old editor is destroyed before the new one attaches to the same grids and buttons.
        editor.reset();
        editor = std::make_unique<cw::MemberListEditor>(nullptr, store, spec);
        editor->attach(avail, availEdit, members, memberEdit, in, out, up, down);
        // ShowCurrent fills both grids from the store.
        editor->ShowCurrent();
    }

    // Which of "->", "<-", "^", "v" are enabled.
    std::string buttons() const {
        std::string s;
        for (QPushButton* b : {in, out, up, down}) s += b->isEnabled() ? '1' : '0';
        return s;
    }
    // Column 0 of every row after the header.
    std::vector<std::string> column(cw::CGridCtrl* grid) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid->rowCount(); ++r) out.push_back(grid->cell(r, 0).text);
        return out;
    }

    std::unique_ptr<QWidget> page;
    cw::CGridCtrl* avail = nullptr;
    cw::CGridCtrl* members = nullptr;
    cw::CHyEdit* availEdit = nullptr;
    cw::CHyEdit* memberEdit = nullptr;
    QPushButton* in = nullptr;
    QPushButton* out = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    std::unique_ptr<cw::MemberListEditor> editor;
};

TEST_F(MemberListTest, GridsShowCandidatesLeftOutAndMembersInOrder) {
    // Five candidates with members 4 and 2: candidates 1, 3 and 5 stay available, in candidate
    // order.
    IndexStore store(5, {4, 2});
    make(store, {.maximum = 4, .fixedHead = 0, .minimum = 1});
    EXPECT_EQ(column(avail), (std::vector<std::string>{"Ch1", "Ch3", "Ch5"}));
    EXPECT_EQ(column(members), (std::vector<std::string>{"Ch4", "Ch2"}));
    EXPECT_EQ(avail->cell(0, 0).text, cw::g_Setting.GetLangString("IDS_ALIAS"));
    // m_AvailItems holds the candidate index shown in each available row.
    EXPECT_EQ(editor->m_AvailItems, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(editor->m_nAvailCount, 3);
    EXPECT_EQ(buttons(), "0000");  // nothing selected
    EXPECT_GE(store.repairs, 1);
}

TEST_F(MemberListTest, SelectingOneSideClearsTheOtherAndItsButtons) {
    IndexStore store(5, {4, 2, 5});
    make(store, {.maximum = 4, .fixedHead = 0, .minimum = 1});
    // Grid row 2 is member position 1, the middle of three, so "<-", "^" and "v" turn on.
    editor->OnMemberBeginEdit(2);
    EXPECT_EQ(editor->m_nMemberSel, 1);
    EXPECT_EQ(buttons(), "0111");
    EXPECT_TRUE(memberEdit->isVisible());
    EXPECT_EQ(memberEdit->textBytes(), "Ch2");
    // The member edit only highlights the name, and it is read-only.
    EXPECT_TRUE(memberEdit->isReadOnly());
    // Selecting an available row clears the member selection and leaves only "->" on.
    editor->OnAvailBeginEdit(1);
    EXPECT_EQ(editor->m_nMemberSel, -1);
    EXPECT_EQ(editor->m_nAvailSel, 0);
    EXPECT_EQ(buttons(), "1000");
    EXPECT_FALSE(memberEdit->isVisible());  // it lost the focus to the other highlight
    // Row 0 is the header, and the selection stays on available item 0.
    editor->OnAvailBeginEdit(0);            // the header row changes nothing
    EXPECT_EQ(editor->m_nAvailSel, 0);
    // OnLButtonUp clears the selection, and every button goes off.
    editor->OnLButtonUp();
    EXPECT_EQ(editor->m_nAvailSel, -1);
    EXPECT_EQ(buttons(), "0000");
}

TEST_F(MemberListTest, MovingInKeepsTheCandidateRowAndStopsAtTheMaximum) {
    IndexStore store(4, {2});
    make(store, {.maximum = 3, .fixedHead = 0, .minimum = 1});
    // With member 2 in, the rows are Ch1, Ch3, Ch4, so row 3 is Ch4.
    editor->OnAvailBeginEdit(3);  // "Ch4", the last candidate
    QTest::mouseClick(in, Qt::LeftButton);
    EXPECT_FALSE(availEdit->isVisible());  // the click took the focus from the highlight
    EXPECT_EQ(store.members, (Members{2, 4}));
    // The selection keeps its row, clipped to the new last row: two candidates remain, so it is 1.
    EXPECT_EQ(editor->m_nAvailSel, 1);  // the new last row
    EXPECT_EQ(avail->focusCell(), (cw::GridCellId{2, 0}));
    // Available row 1 is now "Ch3". Moving it in reaches the maximum of 3.
    editor->OnMoveIn();  // "Ch3"
    EXPECT_EQ(store.members, (Members{2, 4, 3}));
    EXPECT_EQ(editor->m_nAvailSel, 0);
    // At the maximum, "->" stays off with a candidate selected, and OnMoveIn adds nothing.
    EXPECT_EQ(buttons(), "0000");  // at the maximum "->" stays off with a candidate selected
    editor->OnMoveIn();
    EXPECT_EQ(store.members, (Members{2, 4, 3}));
}

TEST_F(MemberListTest, MovingTheOnlyCandidateInLeavesNoSelection) {
    IndexStore store(3, {1, 2});
    make(store, {.maximum = 8, .fixedHead = 0, .minimum = 1});
    editor->OnAvailBeginEdit(1);
    editor->OnMoveIn();
    EXPECT_EQ(store.members, (Members{1, 2, 3}));
    // No candidate is left, so no selection remains.
    EXPECT_EQ(editor->m_nAvailSel, -1);
    EXPECT_EQ(avail->rowCount(), 1);  // only the header
    EXPECT_EQ(buttons(), "0000");
}

struct EdgeCase {
    const char* name;
    int fixedHead;
    Members start;
    // Position in the store counted from 0. The grid row is one higher.
    int selected;  // member position
    const char* buttons;
    // Each result starts again from the case's start list.
    Members afterUp, afterDown, afterOut;
    // The member selection expected after "<-".
    int selAfterOut;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class MemberListEdges : public MemberListTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(MemberListEdges, ButtonsAndMovesAtTheEdges) {
    const EdgeCase& c = GetParam();
    const cw::MemberListSpec spec{.maximum = 8, .fixedHead = c.fixedHead, .minimum = 1};
    for (int step = 0; step < 3; ++step) {
        // Every step gets a fresh store and editor, so each move starts from the same list.
        IndexStore store(6, c.start);
        make(store, spec);
        // + 1 skips the header row.
        editor->OnMemberBeginEdit(c.selected + 1);
        EXPECT_EQ(buttons(), c.buttons);
        switch (step) {
            case 0:
                editor->OnMoveUp();
                EXPECT_EQ(store.members, c.afterUp);
                break;
            case 1:
                editor->OnMoveDown();
                EXPECT_EQ(store.members, c.afterDown);
                break;
            case 2:
                editor->OnMoveOut();
                EXPECT_EQ(store.members, c.afterOut);
                EXPECT_EQ(editor->m_nMemberSel, c.selAfterOut);
                break;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, MemberListEdges, testing::Values(
    EdgeCase{"FirstMember",       0, {1, 2, 3}, 0, "0101", {1, 2, 3}, {2, 1, 3}, {2, 3}, 0},
    EdgeCase{"MiddleMember",      0, {1, 2, 3}, 1, "0111", {2, 1, 3}, {1, 3, 2}, {1, 3}, 1},
    EdgeCase{"LastMember",        0, {1, 2, 3}, 2, "0110", {1, 3, 2}, {1, 2, 3}, {1, 2}, 1},
    EdgeCase{"AtTheMinimum",      0, {4},       0, "0000", {4},       {4},       {4},    0},
    EdgeCase{"FixedHead",         1, {0, 2, 3}, 0, "0000", {0, 2, 3}, {0, 2, 3}, {0, 2, 3}, 0},
    EdgeCase{"FirstAfterHead",    1, {0, 2, 3}, 1, "0101", {0, 2, 3}, {0, 3, 2}, {0, 3}, 1},
    EdgeCase{"LastAfterHead",     1, {0, 2, 3}, 2, "0110", {0, 3, 2}, {0, 2, 3}, {0, 2}, 1},
    EdgeCase{"OnlyMemberAndHead", 1, {0, 5},    1, "0100", {0, 5},    {0, 5},    {0},    0}),
    [](const testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(MemberListTest, FixedHeadNeverCountsAsAMemberOfTheCandidates) {
    // With fixedHead 1, position 0 is the head and is not matched against the candidates.
    IndexStore store(3, {1, 1});  // the head holds the value of candidate 1
    store.names = {"A", "B", "C"};
    make(store, {.maximum = 16, .fixedHead = 1, .minimum = 1});
    // Only position 1 makes "A" a member; the head's value does not hide anything else.
    EXPECT_EQ(column(avail), (std::vector<std::string>{"B", "C"}));
    IndexStore headOnly(3, {1});
    // A store holding only the head shows every candidate as available.
    make(headOnly, {.maximum = 16, .fixedHead = 1, .minimum = 1});
    EXPECT_EQ(column(avail), (std::vector<std::string>{"Ch1", "Ch2", "Ch3"}));
}

TEST_F(MemberListTest, CallIdMembersEndAtTheFirstZeroAndStopAt32) {
    CallIdStore store;
    store.places.back() = 0xAA;  // the byte after the last place must stay
    make(store, {.maximum = 32, .fixedHead = 0, .minimum = 0});
    // Forty candidates plus the header row.
    EXPECT_EQ(avail->rowCount(), 41);
    // Each pass moves the first available candidate in, so the members become ids[0..31] in order.
    for (int k = 0; k < 32; ++k) {
        editor->OnAvailBeginEdit(1);
        editor->OnMoveIn();
    }
    EXPECT_EQ(store.memberCount(), 32);
    EXPECT_EQ(store.member(31), store.ids[31]);
    EXPECT_EQ(store.places.back(), 0xAA);
    // Eight candidates stay out once 32 members fill the places.
    EXPECT_EQ(column(avail).size(), 8u);
    EXPECT_EQ(column(members).front(), "Group 0");
    editor->OnAvailBeginEdit(1);
    // The list is full, so "->" stays off even with a candidate selected.
    EXPECT_EQ(buttons(), "0000");  // full: "->" off

    // Row 6 is member position 5, ids[5]. Removing it shifts ids[6] into position 5 and zeroes
    // place 31.
    editor->OnMemberBeginEdit(6);
    EXPECT_EQ(buttons(), "0111");
    editor->OnMoveOut();
    EXPECT_EQ(store.memberCount(), 31);
    EXPECT_EQ(store.member(5), store.ids[6]);
    EXPECT_EQ(store.member(31), 0u);
    // "Group 5" comes back ahead of Groups 32..39, in candidate order.
    EXPECT_EQ(column(avail).front(), "Group 5");  // back among the candidates, in their order

    // Down to no member at all: "<-" works at minimum 0 until the list is empty.
    for (int left = 31; left > 0; --left) {
        editor->OnMemberBeginEdit(1);
        editor->OnMoveOut();
    }
    EXPECT_EQ(store.memberCount(), 0);
    EXPECT_EQ(members->rowCount(), 1);
    // With no members left, no member selection remains.
    EXPECT_EQ(editor->m_nMemberSel, -1);
}

}  // namespace
