/*
 * Computes the navigation tree's contents as plain data, without the widget. buildNavTreeLayout
 * reads item texts from the language file through g_Setting and drops items by the feature bits,
 * navTreeImage derives an item's image index by per-root arithmetic, and navTreeTarget looks an
 * item up in the fixed kTargets table. The three functions share no state, and only
 * buildNavTreeLayout reads settings, so its result follows the language loaded when it is called.
 */
#include "shell/nav_tree_model.h"

#include "image/layout.h"
#include "settings/setting.h"

namespace cw {

namespace {

// Root and child indices that the filtering below compares against; a child index only means
// something together with the root it is tested under.
constexpr int kTwoToneRoot = 7;
constexpr int kDtmfRoot = 8;
constexpr int kFiveToneRoot = 9;
constexpr int kSettingsRoot = 3;
constexpr int kNetworkSub = 4;
constexpr int kAccessoriesSub = 5;
constexpr int kAlarmRoot = 5;
constexpr int kManDownSub = 3;

// A sub of -1 names the root item itself: {2, -1} is root 2, and {1, 1} is the second child of
// root 1.
struct TargetRow {
    TreeEntry item;
    TreeTarget target;
};

// The items that open pages, in the order a click compares them.
constexpr TargetRow kTargets[] = {
    {{0, -1}, {1}},
    {{1, 0}, {2}},
    {{1, 1}, {3, VFO_A_INDEX}},
    {{1, 2}, {3, VFO_B_INDEX}},
    {{1, 3}, {3, 0}},
    {{2, -1}, {4}},
    {{3, 0}, {5}},
    {{3, 1}, {6}},
    {{3, 2}, {7}},
    {{3, 3}, {8}},
    {{3, 4}, {10}},
    {{3, 5}, {9}},
    {{3, 6}, {11}},
    {{4, 0}, {12}},
    {{4, 1}, {13}},
    {{4, 2}, {14}},
    {{4, 3}, {15}},
    {{4, 4}, {16}},
    {{4, 5}, {41}},
    {{5, 0}, {17}},
    {{5, 1}, {18}},
    {{5, 2}, {19}},
    {{5, 3}, {20}},
    {{6, -1}, {21}},
    {{7, 0}, {22}},
    {{7, 1}, {23}},
    {{8, 0}, {35}},
    {{8, 1}, {36}},  // the phone list: the language files add it to the DTMF group
    {{9, 0}, {24}},
    {{9, 1}, {25}},
    {{9, 2}, {26}},
    {{9, 3}, {27}},
    {{9, 4}, {28}},
    {{9, 5}, {29}},
    {{9, 6}, {30}},
    {{9, 7}, {31}},
    {{9, 8}, {32}},
    {{9, 9}, {33}},
    {{9, 10}, {34}},
    {{10, 0}, {37}},
    {{10, 1}, {38}},
    {{11, -1}, {39}},
    {{12, -1}, {40}},
    {{13, -1}, {42}},
    {{14, -1}, {43}},
};

// True only with data loaded and the root's bit clear; before a load every root is kept, so the
// tree lists the whole language file.
bool rootLeftOut(int i, const TreeFeatures& f) {
    if (!f.dataLoaded) return false;
    return (i == kTwoToneRoot && !f.twoTone) || (i == kDtmfRoot && !f.dtmf) ||
           (i == kFiveToneRoot && !f.fiveTone);
}

}  // namespace

NavTreeLayout buildNavTreeLayout(const TreeFeatures& f) {
    NavTreeLayout layout;
    for (int i = 0; i < kTreeRoots; ++i) {
        // A left-out root is skipped without reading its text, so it cannot end the loop, and its
        // slot stays empty while later roots keep their indices: with dtmf clear, root 8 is absent
        // and root 9 stays at 9.
        if (rootLeftOut(i, f)) continue;
        std::string text = g_Setting.GetLangItem("TREEMENU_ROOT", i);
        // An empty root text ends the whole build, so no later root appears even if its text
        // exists.
        if (text.empty()) break;
        const auto ri = static_cast<std::size_t>(i);
        layout.root[ri] = std::move(text);
        const std::string section = "TREEMENU_SUB" + std::to_string(i);
        for (int j = 0; j < kTreeSubs; ++j) {
            if (f.dataLoaded) {
                // continue drops only children 4 and 5 of root 3, so child 6 is still read; the
                // break below instead ends root 5's children at child 3.
                if (i == kSettingsRoot && (j == kNetworkSub || j == kAccessoriesSub)) continue;
                if (i == kAlarmRoot && j == kManDownSub && !f.manDown) break;
            }
            std::string sub = g_Setting.GetLangItem(section, j);
            // An empty child text ends the children of this root only.
            if (sub.empty()) break;
            layout.sub[ri][static_cast<std::size_t>(j)] = std::move(sub);
        }
    }
    return layout;
}

// Root items get b + 1, except roots 13 and 14, which share 11. Children are computed per root:
// root 3 child 2 gives 15 + 2 = 17, root 4 child 5 also gives 17, and root 4 child 1 gives 23.
// Children of roots 1, 7, 9 and 10 share one image each, and other roots give -1.
int navTreeImage(TreeEntry item) {
    const int b = item.root;
    const int j = item.sub;
    if (b < 0 || b >= kTreeRoots) return -1;
    if (j < 0) return (b == 13 || b == 14) ? 11 : b + 1;
    switch (b) {
        case 1:
            return 14;
        case 3:
            return 15 + j;
        case 4:
            return j == 5 ? 17 : 22 + j;
        case 5:
            return 27 + j;
        case 7:
            return 8;
        case 8:
            return 33 + j;
        case 9:
            return 10;
        case 10:
            return 11;
        default:
            return -1;
    }
}

// Linear scan of kTargets requiring both root and sub to be equal; the first match wins, and an
// item with no row, such as a child of root 0, gives nullopt.
std::optional<TreeTarget> navTreeTarget(TreeEntry item) {
    for (const TargetRow& row : kTargets)
        if (row.item.root == item.root && row.item.sub == item.sub) return row.target;
    return std::nullopt;
}

}  // namespace cw
