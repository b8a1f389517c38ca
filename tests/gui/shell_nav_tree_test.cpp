// Which tree items exist for a language file and the radio's feature bits, what each opens,
// and the page table's captions.
#include <gtest/gtest.h>

#include <string>

#include "image/layout.h"
#include "settings/setting.h"
#include "shell/nav_tree_model.h"
#include "shell/page_table.h"
#include "support/shell_gui_env.h"

namespace {

using cw::TreeEntry;
using cw::TreeFeatures;

// The shipped English language file, opened in g_Setting's reader.
class NavTreeTest : public testing::Test {
  protected:
    void SetUp() override { open(cw::test::sourceDir() / "data" / "lang_en.lng"); }
    void TearDown() override { cw::g_Setting.LangReader.Close(); }
    void open(const std::filesystem::path& p) {
        ASSERT_EQ(cw::g_Setting.LangReader.Open(p.string()), 1) << p;
    }
};

struct FeatureCase {
    const char* name;
    TreeFeatures features;
    bool twoTone, dtmf, fiveTone, manDown, networkAndAccessories;
};

void PrintTo(const FeatureCase& c, std::ostream* os) {
    *os << c.name;
}

class NavTreeFeatures : public NavTreeTest, public testing::WithParamInterface<FeatureCase> {};

TEST_P(NavTreeFeatures, ListsTheItemsTheBitsAllow) {
    const FeatureCase& c = GetParam();
    cw::NavTreeLayout t = cw::buildNavTreeLayout(c.features);
    EXPECT_EQ(t.has({7, -1}), c.twoTone);
    EXPECT_EQ(t.has({7, 1}), c.twoTone);
    EXPECT_EQ(t.has({8, -1}), c.dtmf);
    EXPECT_EQ(t.has({8, 0}), c.dtmf);
    EXPECT_EQ(t.has({8, 1}), c.dtmf);
    EXPECT_EQ(t.has({9, -1}), c.fiveTone);
    EXPECT_EQ(t.has({9, 10}), c.fiveTone);
    EXPECT_EQ(t.has({5, 3}), c.manDown);
    EXPECT_EQ(t.has({3, 4}), c.networkAndAccessories);
    EXPECT_EQ(t.has({3, 5}), c.networkAndAccessories);
    // Whatever is left out, the items after it keep their places.
    EXPECT_TRUE(t.has({3, 6}));
    EXPECT_TRUE(t.has({5, 2}));
    for (int root : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14})
        EXPECT_TRUE(t.has({root, -1})) << root;
    EXPECT_EQ(*t.sub[10][1], "ZDC1200 Contacts");
    EXPECT_FALSE(t.has({1, 4}));  // no fifth channel entry in the file
}

constexpr TreeFeatures kAll{true, true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, NavTreeFeatures,
    testing::Values(
        // Before any data, every entry of the file is listed whatever the bits say.
        FeatureCase{"NoData", {false, false, false, false, false}, true, true, true, true, true},
        FeatureCase{"DataAllBits", kAll, true, true, true, true, false},
        FeatureCase{"NoDtmf", {true, true, false, true, true}, true, false, true, true, false},
        FeatureCase{"NoTwoTone", {true, false, true, true, true}, false, true, true, true, false},
        FeatureCase{"NoFiveTone", {true, true, true, false, true}, true, true, false, true, false},
        FeatureCase{"NoManDown", {true, true, true, true, false}, true, true, true, false, false},
        FeatureCase{
            "NoBits", {true, false, false, false, false}, false, false, false, false, false}),
    [](const testing::TestParamInfo<FeatureCase>& i) { return std::string(i.param.name); });

// A language file decides how far the lists go: an empty root text ends the roots, an empty
// child text ends that root's children, and without the man-down bit the alarm group ends
// before its fourth child, later ones included.
TEST_F(NavTreeTest, LanguageEntriesEndTheLists) {
    cw::test::TempDir dir;
    cw::test::writeFile(dir / "t.lng",
                        "[TREEMENU_ROOT]\n0=A\n1=B\n2=C\n3=D\n4=E\n5=F\n6=\n7=H\n"
                        "[TREEMENU_SUB1]\n0=b0\n1=\n2=b2\n"
                        "[TREEMENU_SUB5]\n0=f0\n1=f1\n2=f2\n3=f3\n4=f4\n");
    open(dir / "t.lng");
    cw::NavTreeLayout t = cw::buildNavTreeLayout({});
    EXPECT_TRUE(t.has({5, -1}));
    EXPECT_FALSE(t.has({6, -1}));
    EXPECT_FALSE(t.has({7, -1}));
    EXPECT_TRUE(t.has({1, 0}));
    EXPECT_FALSE(t.has({1, 2}));
    EXPECT_TRUE(t.has({5, 4}));                           // an extra entry gets an item ...
    EXPECT_FALSE(cw::navTreeTarget({5, 4}).has_value());  // ... that opens nothing

    cw::NavTreeLayout noManDown = cw::buildNavTreeLayout({true, true, true, true, false});
    EXPECT_TRUE(noManDown.has({5, 2}));
    EXPECT_FALSE(noManDown.has({5, 3}));
    EXPECT_FALSE(noManDown.has({5, 4}));
}

// Every page that the tree names is opened by the item that names it (the channel editor
// by three items, each with its channel); group items open nothing.
TEST_F(NavTreeTest, ClickTargetsAgreeWithThePageTable) {
    for (const cw::PageTableRow& row : cw::PageTable) {
        if (!row.caption.valid()) continue;
        auto target = cw::navTreeTarget(row.caption);
        ASSERT_TRUE(target.has_value()) << row.className;
        EXPECT_EQ(target->page, row.page) << row.className;
    }
    EXPECT_EQ(cw::navTreeTarget({1, 1})->channel, cw::VFO_A_INDEX);
    EXPECT_EQ(cw::navTreeTarget({1, 2})->channel, cw::VFO_B_INDEX);
    EXPECT_EQ(cw::navTreeTarget({1, 3})->channel, 0);
    EXPECT_EQ(cw::navTreeTarget({1, 0})->channel, -1);
    for (int group : {1, 3, 4, 5, 7, 8, 9, 10})
        EXPECT_FALSE(cw::navTreeTarget({group, -1})) << group;
    // The phone list has no caption of its own but is reached from the DTMF group.
    EXPECT_EQ(cw::navTreeTarget({8, 1})->page, cw::PageId::PhoneList);
    EXPECT_EQ(cw::navTreeImage({8, 1}), 34);
    // Network and Accessories sit in the tree in the other order than their pages.
    EXPECT_EQ(cw::navTreeTarget({3, 4})->page, cw::PageId::Network);
    EXPECT_EQ(cw::navTreeTarget({3, 5})->page, cw::PageId::Accessories);
}

TEST_F(NavTreeTest, CaptionsComeFromTheTreeEntries) {
    EXPECT_EQ(cw::pageCaptionText(cw::PageId::ChannelEditor),
              "Channel");  // the channel editor: its channel item
    EXPECT_EQ(cw::pageCaptionText(cw::PageId::DmrIds), "DMR IDs");
    EXPECT_EQ(cw::pageCaptionText(cw::PageId::FmRadio), "FM Broadcast");
    EXPECT_EQ(cw::pageCaptionText(cw::PageId::Start), "");
    EXPECT_EQ(cw::pageCaptionText(cw::PageId::PhoneList), "");
    // Images: roots show their number + 1, except the last two.
    EXPECT_EQ(cw::navTreeImage({12, -1}), 13);
    EXPECT_EQ(cw::navTreeImage({13, -1}), 11);
    EXPECT_EQ(cw::navTreeImage({4, 5}), 17);
    EXPECT_EQ(cw::navTreeImage({6, 0}), -1);  // children of other roots keep theirs
}

TEST(PageTable, ReloadOperationsAreThoseOfTheListedPages) {
    std::string withReload;
    for (const cw::PageTableRow& row : cw::PageTable) {
        EXPECT_EQ(cw::pageIndex(row.page), &row - cw::PageTable.data());
        if (row.hasReload()) withReload += std::to_string(cw::pageIndex(row.page)) + " ";
    }
    EXPECT_EQ(withReload, "1 2 3 4 5 6 7 10 14 18 21 23 24 26 27 29 30 31 38 40 ");
}

}  // namespace
