#pragma once
// The entries of a drop-down list as the pages fill them: from a language list section, or a
// range of numbers. One definition for every page, dialog, rule and CSV file.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cw {

// Where the texts of a language list come from (the program's settings, the call-record
// tool's, a channel editor's context): entry n of a section, empty past its end.
template <class T>
concept LangItemSource = requires(T& texts, std::string_view section, int n) {
    { texts.GetLangItem(section, n) } -> std::convertible_to<std::string>;
};

// Entries 0, 1, 2 ... of a language list section up to the first empty one, at most `limit`
// of them when there is a limit.
template <LangItemSource Texts>
std::vector<std::string> langItemsUntilEmpty(Texts& texts, std::string_view section,
                                             std::optional<int> limit = std::nullopt) {
    std::vector<std::string> items;
    for (int n = 0; !limit || n < *limit; ++n) {
        std::string item = texts.GetLangItem(section, n);
        if (item.empty()) break;
        items.push_back(std::move(item));
    }
    return items;
}

// Entries 0 to count - 1 of a language list section; a missing entry gives an empty text.
template <LangItemSource Texts>
std::vector<std::string> langItemsFixed(Texts& texts, std::string_view section, int count) {
    std::vector<std::string> items;
    for (int n = 0; n < count; ++n) items.push_back(texts.GetLangItem(section, n));
    return items;
}

// The same from the program's settings (g_Setting); at most `max` entries up to an empty one.
std::vector<std::string> langItemsUntilEmpty(std::string_view section, int max = 256);
std::vector<std::string> langItemsFixed(std::string_view section, int count);

// The numbers first, first + step, ... up to last, as "%d".
std::vector<std::string> numberItems(int first, int last, int step = 1);

}  // namespace cw
