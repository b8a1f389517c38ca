/*
 * Computes list paging and typed page numbers with plain integer arithmetic. listPaging gives the
 * page count, the current page and its rows; typedPage reads a number through typedWholeNumber and
 * clamps it to a page.
 */
#include "rules/common/list_paging.h"

#include <algorithm>

namespace cw {

ListPaging listPaging(int count, int current, int rowsPerPage) {
    ListPaging p;
    count = std::max(count, 0);
    if (rowsPerPage <= 0 || count < rowsPerPage) {
        p.rows = count;
        return p;
    }
    p.pages = (count + rowsPerPage - 1) / rowsPerPage;
    // Example: 25 entries, 10 a page, current 23: pages 3, page 2, rows 25 - 20 = 5. A current of
    // -1 counts as entry 0.
    p.page = std::clamp(std::max(current, 0) / rowsPerPage, 0, p.pages - 1);
    p.rows = p.page == p.pages - 1 ? count - (p.pages - 1) * rowsPerPage : rowsPerPage;
    return p;
}

std::int32_t typedWholeNumber(std::string_view text) {
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // 2^31 lets a negative value reach the int32 minimum; a positive one is lowered to 2^31 - 1
    // below.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min(v * 10 + (text[i] - '0'), kLimit);
    if (negative) return static_cast<std::int32_t>(-v);
    return static_cast<std::int32_t>(std::min(v, kLimit - 1));
}

int typedPage(std::string_view text, int pages) {
    const std::int64_t p = std::int64_t{typedWholeNumber(text)} - 1;
    // A page count of 0 or less counts as one page, so the result there is 0.
    return static_cast<int>(std::clamp<std::int64_t>(p, 0, std::max(pages, 1) - 1));
}

}  // namespace cw
