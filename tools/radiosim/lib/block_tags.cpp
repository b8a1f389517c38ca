/*
 * Maps configuration block numbers to the tag bytes that name them in flash, and derives two
 * cached lists from that map. taggedBlocks keeps each block from kFirstBlock to kLastBlock whose
 * tag is not -1. unusedTags marks the tags those blocks use and lists the rest. Both lists are
 * built once, on their first call.
 */
#include "radiosim/lib/block_tags.h"

#include <array>

namespace cw::radiosim {

int blockTag(int b) {
    if (b < kFirstBlock || b > kLastBlock || b == 13 || b == 36) return -1;
    switch (b) {
        case 2:
            return 2;
        case 3:
            return 22;
        case 4:
            return 36;
        case 5:
            return 4;
        case 6:
            return 69;
        case 7:
            return 11;
        case 8:
            return 17;
        case 9:
            return 5;
        case 10:
            return 10;
        case 11:
            return 19;
        case 12:
            return 18;
        case 14:
            return 6;
        case 30:
            return 39;
        case 37:
            return 63;
        case 51:
            return 3;
        case 52:
            return 80;
        case 53:
            return 81;
        case 54:
            return 7;
        case 55:
            return 0;
        default:
            break;
    }
    // Blocks with no explicit case fall into offset ranges: block 20, for example, gives 20 + 8 =
    // 28.
    if (b >= 15 && b <= 27) return b + 8;
    if (b == 28 || b == 29) return b + 9;
    if (b >= 31 && b <= 35) return b + 9;
    if (b >= 38 && b <= 42) return b + 26;
    return b + 27;  // 43 to 50
}

const std::vector<int>& taggedBlocks() {
    static const std::vector<int> blocks = [] {
        std::vector<int> v;
        for (int b = kFirstBlock; b <= kLastBlock; ++b)
            if (blockTag(b) >= 0) v.push_back(b);
        return v;
    }();
    return blocks;
}

const std::vector<int>& unusedTags() {
    static const std::vector<int> tags = [] {
        std::array<bool, 256> used{};
        for (int b : taggedBlocks()) used[static_cast<std::size_t>(blockTag(b))] = true;
        std::vector<int> v;
        // The loop stops below 255, so 255 is never listed even though no block uses it.
        for (int t = 0; t < 255; ++t)
            if (!used[static_cast<std::size_t>(t)]) v.push_back(t);
        return v;
    }();
    return tags;
}

}  // namespace cw::radiosim
