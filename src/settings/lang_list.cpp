#include "settings/lang_list.h"

#include "settings/setting.h"

namespace cw {

std::vector<std::string> langItemsUntilEmpty(std::string_view section, int max) {
    std::vector<std::string> items;
    for (int n = 0; n < max; ++n) {
        std::string item = g_Setting.GetLangItem(section, n);
        if (item.empty()) break;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::string> langItemsFixed(std::string_view section, int count) {
    std::vector<std::string> items;
    for (int n = 0; n < count; ++n) items.push_back(g_Setting.GetLangItem(section, n));
    return items;
}

std::vector<std::string> numberItems(int first, int last, int step) {
    std::vector<std::string> items;
    for (int n = first; step > 0 && n <= last; n += step) items.push_back(std::to_string(n));
    return items;
}

}  // namespace cw
