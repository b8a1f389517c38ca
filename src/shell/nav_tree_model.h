#pragma once
// What the navigation tree holds, without the widget: which items exist (from the language
// sections "TREEMENU_ROOT" and "TREEMENU_SUB<n>" and the radio's feature bits), which image
// each shows, and which page a click on each opens.

#include <array>
#include <optional>
#include <string>

#include "shell/page_table.h"

namespace cw {

inline constexpr int kTreeRoots = 15;
inline constexpr int kTreeSubs = 11;

// The inputs of the tree's feature filtering. The bits only count while the document holds
// data; before that every item of the language file is listed.
struct TreeFeatures {
    bool dataLoaded = false;
    bool twoTone = true;  // identity record "radio has function" bits
    bool dtmf = true;
    bool fiveTone = true;
    bool manDown = true;
};

// The items of one build: a text for every item that exists (GBK bytes).
struct NavTreeLayout {
    std::array<std::optional<std::string>, kTreeRoots> root;
    std::array<std::array<std::optional<std::string>, kTreeSubs>, kTreeRoots> sub;

    bool has(TreeEntry e) const {
        if (e.root < 0 || e.root >= kTreeRoots) return false;
        if (e.sub < 0) return root[static_cast<std::size_t>(e.root)].has_value();
        if (e.sub >= kTreeSubs) return false;
        return sub[static_cast<std::size_t>(e.root)][static_cast<std::size_t>(e.sub)].has_value();
    }
};

// The items BuildTree makes, with the language file of g_Setting:
// - roots in order until the first empty root text; with data, the 2-tone (7), DTMF (8) and
//   5-tone (9) roots are left out without their bits (later roots keep their places);
// - children of each root in order until the first empty text; with data, Network and
//   Accessories (children 4 and 5 of root 3) are left out, and without the man-down bit the
//   children of root 5 end before child 3.
NavTreeLayout buildNavTreeLayout(const TreeFeatures& features);

// The image RetitleTree gives an item, or -1 when the item keeps the one it has.
int navTreeImage(TreeEntry item);

// What a click on an item opens: the page, then (for the VFO and channel items) the channel
// the channel pages move to (-1: none).
struct TreeTarget {
    PageId page;
    int channel = -1;
};
std::optional<TreeTarget> navTreeTarget(TreeEntry item);

}  // namespace cw
