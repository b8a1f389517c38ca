// The drop-downs laid over grid cells, used by mouse and keys as a user does: a click on the
// cell opens the editor, its list is opened by a click on the arrow, by F4 or by Alt+Down,
// the editor and its list stay up, a click in the list chooses an entry and gives the focus
// back to the editor without storing anything yet, and the focus leaving the editor stores
// the choice once. One row per grid column whose editor is a drop-down: the keys page's
// one-touch lists, the 2-tone list's format and system, and a tone column of the channel list.
// The channel list's two tone columns have tables of their own: the list opens on the cell's
// tone, Enter keeps it, a pick is stored; a step of the wheel or the arrow keys goes from the
// cell's tone and is stored once.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "image/tone_word.h"
#include "pages/channels/dch_view.h"
#include "pages/settings/key_view.h"
#include "pages/signalling/two_tone_list_view.h"
#include "rules/channels/channel_list_rules.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "rules/settings/key_rules.h"
#include "rules/signalling/two_tone_rules.h"
#include "support/channel_page_fixture.h"
#include "support/dmr_contact_fixture.h"
#include "support/patience.h"
#include "support/tone_list_check.h"
#include "widgets/edit_base.h"
#include "widgets/list_page.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

// Contacts for the one-touch rows: slot 0 private "Pat", slot 1 group "Grp".
void useContacts(CDMRDoc& doc) {
    useDmrContacts(doc, {{0, "Pat", 100, kDmrCallPrivate}, {1, "Grp", 200, kDmrCallGroup}});
}

// One-touch entry 0 calls Pat (slot 0) privately.
void oneTouchCallsPat(CDMRDoc& doc, int callType) {
    useContacts(doc);
    std::uint8_t* e = doc.at(oneTouchAddress(0));
    set(e, OneTouchEntry::CallMode, 1);
    doc.SetOneTouchContact(0, 1);
    set(e, OneTouchEntry::CallType, static_cast<std::uint8_t>(callType));
}

// Two 2-tone systems "T1" and "T2" and one list entry with its defaults.
void twoToneEntry(CDMRDoc& doc) {
    *doc.at(kTwoToneSystemCountAt) = 2;
    for (int s = 0; s < 2; ++s) {
        doc.Init2ToneSystem(s);
        doc.SetTwoToneSystemName(s, "T" + std::to_string(s + 1));
    }
    *doc.at(kTwoToneListCountAt) = 1;
    doc.Init2ToneListEntry(0);
}

// A byte of one-touch entry 0.
template <class F>
int oneTouchByte(CDMRDoc& doc, F field) {
    return get(doc.at(oneTouchAddress(0)), field);
}

struct DropDownCase {
    const char* name;
    std::function<void(CDMRDoc&)> prepare;
    std::function<std::unique_ptr<CPageView>(PageContext&)> make;
    std::function<ListPage&(CPageView&)> list;
    int row, col;  // the grid cell
    int pick;      // the list position chosen
    std::function<int(CDMRDoc&)> stored;
    int expected;  // what `stored` reads once the choice is stored
};

enum class OpenBy { ArrowClick, F4, AltDown };

std::string openByName(OpenBy how) {
    switch (how) {
        case OpenBy::ArrowClick:
            return "Arrow";
        case OpenBy::F4:
            return "F4";
        default:
            return "AltDown";
    }
}

void PrintTo(const DropDownCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(OpenBy how, std::ostream* os) {
    *os << openByName(how);
}

template <class Page>
ListPage& listOf(CPageView& p) {
    return static_cast<Page&>(p).list();
}
ListPage& keyList1(CPageView& p) {
    return static_cast<CKeyView&>(p).oneTouchList();
}
ListPage& keyList2(CPageView& p) {
    return static_cast<CKeyView&>(p).oneTouchList2();
}
ListPage& channelList(CPageView& p) {
    return *static_cast<CDchView&>(p).list();
}

template <class Page>
std::unique_ptr<CPageView> make(PageContext& ctx) {
    return std::make_unique<Page>(ctx);
}

const DropDownCase kCases[] = {
    {"OneTouchCallMode", [](CDMRDoc&) {}, make<CKeyView>, keyList1, 1, kOneTouchMode, 1,
     [](CDMRDoc& d) { return oneTouchByte(d, OneTouchEntry::CallMode); }, 1},
    // Entries: None, Grp, Pat (sorted by name); Pat is slot number 1.
    {"OneTouchTarget",
     [](CDMRDoc& d) {
         useContacts(d);
         set(d.at(oneTouchAddress(0)), OneTouchEntry::CallMode, 1);
     },
     make<CKeyView>, keyList1, 1, kOneTouchTarget, 2,
     [](CDMRDoc& d) { return int(u16le(d.at(oneTouchContactWordAddress(0)))); }, 1},
    {"OneTouchCallType", [](CDMRDoc& d) { oneTouchCallsPat(d, 0); }, make<CKeyView>, keyList1, 1,
     kOneTouchCallType, 2, [](CDMRDoc& d) { return oneTouchByte(d, OneTouchEntry::CallType); }, 3},
    {"OneTouchQuickText", [](CDMRDoc& d) { oneTouchCallsPat(d, 3); }, make<CKeyView>, keyList1, 1,
     kOneTouchQuickText, 1, [](CDMRDoc& d) { return oneTouchByte(d, OneTouchEntry::QuickText); },
     1},
    // List 2 with its feature; entry 1 is "Grp", slot number 2.
    {"OneTouchList2Contact",
     [](CDMRDoc& d) {
         useContacts(d);
         d.at(kVersionReplyAt[0])[1] = 0x08;
     },
     make<CKeyView>, keyList2, 3, 1, 1,
     [](CDMRDoc& d) { return int(u16le(d.at(oneTouchContactWordAddress(oneTouchList2Word(2))))); },
     2},
    {"TwoToneEncodeFormat", twoToneEntry, make<C2TListView>, listOf<C2TListView>, 1, 2, 1,
     [](CDMRDoc& d) { return twoToneListFormat(d, 0); }, 1},
    {"TwoToneSystem", twoToneEntry, make<C2TListView>, listOf<C2TListView>, 1, 3, 1,
     [](CDMRDoc& d) { return twoToneListSystem(d, 0); }, 1},
    // Entry 9 of the tone list is 88.5 Hz, stored as its BCD tenths.
    {"ChannelRxTone", [](CDMRDoc&) {}, make<CDchView>, channelList, 1, 8, 9,
     [](CDMRDoc& d) { return int(get(d.channelRecord(0), ChannelRecord::RxTone)); }, 0x0885},
};

// Opens the list of `box` as a user does.
void openList(QComboBox* box, OpenBy how) {
    switch (how) {
        case OpenBy::ArrowClick: {
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = box->isEditable();
            opt.subControls = QStyle::SC_All;
            const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                             QStyle::SC_ComboBoxArrow, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
            break;
        }
        case OpenBy::F4:
            QTest::keyClick(box, Qt::Key_F4);
            break;
        case OpenBy::AltDown:
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            break;
    }
}

class GridDropDownTest : public ChannelPageTest,
                         public ::testing::WithParamInterface<std::tuple<DropDownCase, OpenBy>> {
  protected:
    const DropDownCase& row() const { return std::get<0>(GetParam()); }
};

TEST_P(GridDropDownTest, TheListOpensStaysAndItsChoiceIsStoredWhenTheFocusLeaves) {
    const DropDownCase& c = row();
    c.prepare(*doc);
    std::unique_ptr<CPageView> page = c.make(ctx);
    open(page.get());
    ListPage& list = c.list(*page);
    CGridCtrl* grid = list.grid();
    QSignalSpy stores(&list, &ListPage::listChanged);

    clickCell(grid, c.row, c.col);
    ASSERT_NE(list.openEditor(), nullptr) << "the cell opens an editor";
    auto* box = qobject_cast<QComboBox*>(list.openEditor()->editorWidget());
    ASSERT_NE(box, nullptr) << "the editor is a drop-down";
    ASSERT_EQ(QApplication::focusWidget(), box) << "the editor has the focus as a click gives it";
    ASSERT_LT(c.pick, box->count());
    const std::string picked = gbkText(box->itemText(c.pick));
    const int before = c.stored(*doc);
    ASSERT_NE(before, c.expected) << "the choice changes the value";

    openList(box, std::get<1>(GetParam()));
    ASSERT_TRUE(box->view()->isVisible()) << "the list is open";
    ASSERT_TRUE(box->isVisible()) << "the editor stays over its cell";
    EXPECT_NE(list.openEditor(), nullptr) << "the edit is still under way";
    EXPECT_EQ(stores.count(), 0);

    clickEntry(box, c.pick);
    EXPECT_FALSE(box->view()->isVisible()) << "the click closes the list";
    EXPECT_TRUE(box->isVisible()) << "the editor stays until the focus leaves it";
    EXPECT_EQ(QApplication::focusWidget(), box) << "the closed list gives the editor the focus";
    EXPECT_EQ(box->currentIndex(), c.pick);
    EXPECT_EQ(c.stored(*doc), before) << "nothing is stored while the editor is open";
    EXPECT_EQ(stores.count(), 0);

    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(list.openEditor(), nullptr);
    EXPECT_EQ(c.stored(*doc), c.expected);
    EXPECT_EQ(cellText(grid, c.row, c.col), picked);
    EXPECT_EQ(stores.count(), 1) << "stored once";
}

// Another program's window coming up while the list is open closes the list, and the editor
// stays open over its cell: no control of the program took the focus. Once its window is active
// again the focus is back in it, and leaving it then stores what it holds.
class OpenDropDownTest : public ChannelPageTest {};

TEST_F(OpenDropDownTest, AnotherProgramsWindowClosesTheListAndKeepsTheEditor) {
    twoToneEntry(*doc);
    C2TListView page(ctx);
    open(&page);
    ListPage& list = page.list();
    clickCell(list.grid(), 1, 2);
    auto* box = qobject_cast<QComboBox*>(list.openEditor()->editorWidget());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(box->view()->isVisible());

    QWidget other;  // takes no focus, as another program's window
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, cw::test::kPatienceMs));
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(list.openEditor(), dynamic_cast<InPlaceEditor*>(box));
    EXPECT_EQ(twoToneListFormat(*doc, 0), 0);

    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page, cw::test::kPatienceMs));
    EXPECT_EQ(QApplication::focusWidget(), box);
    list.grid()->tableView()->setFocus(Qt::MouseFocusReason);  // a click elsewhere
    EXPECT_EQ(list.openEditor(), nullptr);
    EXPECT_EQ(twoToneListFormat(*doc, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDropDownColumn, GridDropDownTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(OpenBy::ArrowClick, OpenBy::F4,
                                                              OpenBy::AltDown)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    openByName(std::get<1>(info.param));
                         });

// The tone columns of the channel list: the cell's list opens on the entry equal to the
// cell's text (on none for a tone the list does not hold), Enter closes it and the stored tone
// stays as it was, and a tone picked from the list is stored.
struct ToneCase {
    const char* name;
    int col;
    std::uint16_t word;  // the channel's tone in that column
    int shown;           // the list entry it opens on; -1 for none
};

void PrintTo(const ToneCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries: "None", the 50 CTCSS tones from 67.0, the DCS codes with "N", then with "I".
const ToneCase kToneCases[] = {
    {"DecodeCtcss", kColRxTone, 0x0719, 3},
    {"EncodeCtcss", kColTxTone, 0x0719, 3},
    {"DecodeDcsNormal", kColRxTone, 0x8023, 51},
    {"EncodeDcsInverted", kColTxTone, 0xC754, 258},
    {"EncodeNone", kColTxTone, kNoTone, 0},
    // 65.0 Hz is a tone the channel may hold but the list does not offer.
    {"DecodeOffTheList", kColRxTone, 0x0650, -1},
};

// The list entry picked: 88.5 Hz.
constexpr int kPickedTone = 9;
constexpr std::uint16_t kPickedWord = 0x0885;

class GridToneTest : public ChannelPageTest,
                     public ::testing::WithParamInterface<std::tuple<ToneCase, OpenBy>> {
  protected:
    const ToneCase& row() const { return std::get<0>(GetParam()); }
    OpenBy how() const { return std::get<1>(GetParam()); }

    std::uint16_t word() {
        const std::uint8_t* r = doc->channelRecord(0);
        return row().col == kColRxTone ? get(r, ChannelRecord::RxTone)
                                       : get(r, ChannelRecord::TxTone);
    }
    void setWord(std::uint16_t w) {
        std::uint8_t* r = doc->channelRecord(0);
        if (row().col == kColRxTone)
            set(r, ChannelRecord::RxTone, w);
        else
            set(r, ChannelRecord::TxTone, w);
    }

    // Clicks the cell and returns its editor.
    static QComboBox* edit(ListPage& list, int col) {
        clickCell(list.grid(), 1, col);
        if (!list.openEditor()) return nullptr;
        return qobject_cast<QComboBox*>(list.openEditor()->editorWidget());
    }
};

TEST_P(GridToneTest, TheListOpensOnTheCellsToneEnterKeepsItAndAPickIsStored) {
    const ToneCase& c = row();
    setWord(c.word);
    CDchView page(ctx);
    open(&page);
    ListPage& list = *page.list();
    CGridCtrl* grid = list.grid();
    const std::string shown = cellText(grid, 1, c.col);
    QSignalSpy stores(&list, &ListPage::listChanged);

    QComboBox* box = edit(list, c.col);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(gbkText(box->currentText()), shown);
    openList(box, how());
    ASSERT_NO_FATAL_FAILURE(checkOpenToneList(box, c.shown, qtext(shown)));
    EXPECT_EQ(stores.count(), 0);
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(list.openEditor(), nullptr);
    EXPECT_EQ(word(), c.word) << "the stored tone is kept";
    EXPECT_EQ(cellText(grid, 1, c.col), shown);

    box = edit(list, c.col);
    ASSERT_NE(box, nullptr);
    openList(box, how());
    ASSERT_TRUE(box->view()->isVisible());
    clickEntry(box, kPickedTone);
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(word(), kPickedWord) << "the picked tone is stored";
    EXPECT_EQ(cellText(grid, 1, c.col), "88.5");
}

INSTANTIATE_TEST_SUITE_P(ToneColumns, GridToneTest,
                         ::testing::Combine(::testing::ValuesIn(kToneCases),
                                            ::testing::Values(OpenBy::ArrowClick, OpenBy::F4,
                                                              OpenBy::AltDown)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    openByName(std::get<1>(info.param));
                         });

// A step of a tone cell's editor (a wheel notch over it, Down, Up): the shared table, a shown
// text set by the grid in the cell's place.
class GridToneStepTest : public ChannelPageTest,
                         public ::testing::WithParamInterface<ToneStepParam> {
  protected:
    const ToneStepCase& row() const { return std::get<0>(GetParam()); }
    bool decode() const { return std::get<1>(GetParam()) == ToneBox::Decode; }
    ToneStep step() const { return std::get<2>(GetParam()); }
};

TEST_P(GridToneStepTest, AStepGoesFromTheTextShownAndIsStoredOnce) {
    const ToneStepCase& c = row();
    const int col = decode() ? kColRxTone : kColTxTone;
    set(doc->channelRecord(0), decode() ? ChannelRecord::RxTone : ChannelRecord::TxTone, c.word);
    CDchView page(ctx);
    open(&page);
    ListPage& list = *page.list();
    CGridCtrl* grid = list.grid();
    const std::vector<std::uint8_t> before = recordBytes(doc->channelRecord(0));
    QSignalSpy stores(&list, &ListPage::listChanged);

    clickCell(grid, 1, col);
    ASSERT_NE(list.openEditor(), nullptr);
    auto* box = qobject_cast<QComboBox*>(list.openEditor()->editorWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), box);
    QString text = qtext(cellText(grid, 1, col));
    if (c.from == ToneFrom::Typed) {
        text = c.text;
        QTest::keyClicks(box->lineEdit(), text);  // over the text, which the editor selects
    } else if (c.from == ToneFrom::Shown) {
        text = c.text;
        list.openEditor()->ShowEditor(c.text, box->geometry());
    }
    ASSERT_EQ(box->currentText(), text) << "the text stays as shown or typed";
    EXPECT_EQ(box->currentIndex(), box->findText(text, Qt::MatchFixedString))
        << "the box's entry is its text's, case ignored";

    stepBox(box, step());
    const bool down = stepsDown(step());
    EXPECT_EQ(box->currentText(), down ? c.down : c.up);
    EXPECT_EQ(recordBytes(doc->channelRecord(0)), before) << "nothing is stored yet";
    EXPECT_EQ(stores.count(), 0);

    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(list.openEditor(), nullptr);
    EXPECT_EQ(recordBytes(doc->channelRecord(0)),
              withToneWord(before.data(), decode(), down ? c.downWord : c.upWord));
    EXPECT_EQ(stores.count(), 1) << "stored once";
}

INSTANTIATE_TEST_SUITE_P(ToneColumns, GridToneStepTest, toneStepParams(), toneStepParamName);

}  // namespace
}  // namespace cw::test
