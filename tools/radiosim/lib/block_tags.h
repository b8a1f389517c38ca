#pragma once
// Which tag byte names which configuration block in the radio's flash sectors.

#include <vector>

namespace cw::radiosim {

inline constexpr int kFirstBlock = 2;
inline constexpr int kLastBlock = 55;

// The tag of a configuration block 2 to 55, or -1 for the blocks that are never kept in a
// tagged sector (13, 36) and for anything outside that range.
int blockTag(int block);
// Blocks 2 to 55 without 13 and 36, in increasing order.
const std::vector<int>& taggedBlocks();
// Tag values no block uses, in increasing order (0xFF, the erased value, not among them).
const std::vector<int>& unusedTags();

}  // namespace cw::radiosim
