/*
 * Checks the two helpers that turn a numbered section of a language file into a vector:
 * langItemsUntilEmpty, which stops at the first empty entry or at an optional limit, and
 * langItemsFixed, which returns exactly the asked count. Both run against the small Texts type
 * below.
 */
#include "settings/lang_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {
namespace {

// A language file with one section, "List"; every other section is empty.
struct Texts {
    std::vector<std::string> list;
    // Any other section, and any index outside the vector, reads as empty. So an empty string
    // marks both a blank entry and the end of the section.
    std::string GetLangItem(std::string_view section, int n) const {
        if (section != "List" || n < 0 || n >= static_cast<int>(list.size())) return {};
        return list[static_cast<std::size_t>(n)];
    }
};

std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    // The entries run "E0" to "E299" for a count of 300 and none is empty, so the case without a
    // limit must read all 300.
    for (int n = 0; n < count; ++n) items.push_back("E" + std::to_string(n));
    return items;
}

struct UntilEmptyCase {
    const char* what;
    std::vector<std::string> section;
    // An empty optional means no limit, so reading stops only at an empty entry.
    std::optional<int> limit;
    std::vector<std::string> expected;
};

TEST(LangList, UntilEmptyStopsAtTheFirstEmptyEntryOrTheLimit) {
    const UntilEmptyCase cases[] = {
        {"the first empty entry ends the list", {"a", "b", "", "d"}, {}, {"a", "b"}},
        {"a limit below the end", {"a", "b", "c"}, 2, {"a", "b"}},
        {"a limit past the end", {"a", "b"}, 5, {"a", "b"}},
        {"a limit of none", {"a"}, 0, {}},
        {"without a limit, every entry", numbered(300), {}, numbered(300)},
    };
    for (const UntilEmptyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Texts texts{c.section};
        EXPECT_EQ(langItemsUntilEmpty(texts, "List", c.limit), c.expected);
    }
    // A section other than "List" is empty from index 0, so the result is empty.
    const Texts texts{{"a"}};
    EXPECT_TRUE(langItemsUntilEmpty(texts, "Other").empty());
}

TEST(LangList, FixedGivesEveryEntryUpToTheCountEmptyOnesIncluded) {
    const Texts texts{{"a", "", "c"}};
    // A count of 4 asks one past the three entries: index 3 reads as "" and is kept, as the blank
    // at index 1 is.
    EXPECT_EQ(langItemsFixed(texts, "List", 4), (std::vector<std::string>{"a", "", "c", ""}));
    EXPECT_TRUE(langItemsFixed(texts, "List", 0).empty());
}

}  // namespace
}  // namespace cw
