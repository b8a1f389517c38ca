#pragma once
// The entries of a drop-down list as the pages fill them: from a language list section, or a
// range of numbers. One definition for every page and dialog.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Entries 0, 1, 2 ... of a language list section (GetLangItem) up to the first empty one,
// at most `max` of them.
std::vector<std::string> langItemsUntilEmpty(std::string_view section, int max = 256);

// Entries 0 to count - 1 of a language list section; a missing entry gives an empty text.
std::vector<std::string> langItemsFixed(std::string_view section, int count);

// The numbers first, first + step, ... up to last, as "%d".
std::vector<std::string> numberItems(int first, int last, int step = 1);

}  // namespace cw
