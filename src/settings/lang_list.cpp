/*
 * Binds the language-list helpers to g_Setting and builds number ranges as text.
 */
#include "settings/lang_list.h"

#include "settings/setting.h"

namespace cw {

std::vector<std::string> langItemsUntilEmpty(std::string_view section, int max) {
    return langItemsUntilEmpty(g_Setting, section, max);
}

std::vector<std::string> langItemsFixed(std::string_view section, int count) {
    return langItemsFixed(g_Setting, section, count);
}

std::vector<std::string> numberItems(int first, int last, int step) {
    std::vector<std::string> items;
    // A step of zero or less gives no entries; 1 to 7 by 3 gives 1, 4, 7.
    for (int n = first; step > 0 && n <= last; n += step) items.push_back(std::to_string(n));
    return items;
}

}  // namespace cw
