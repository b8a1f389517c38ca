#pragma once
// Paging of a long list: which page shows the current entry, how many pages there are and how
// many rows the page holds, and the page a typed page number goes to. Plain arithmetic, so
// the list page framework and the tests share one rule.

#include <cstdint>
#include <string_view>

namespace cw {

struct ListPaging {
    int pages = 1;
    int page = 0;  // 0-based
    int rows = 0;  // entries on `page`
};

// A list of `count` entries shown `rowsPerPage` a page (0: all on one page), with `current`
// the current entry (-1: none). Fewer entries than a page: one page with them all. Otherwise
// the pages are count / rowsPerPage rounded up, the page is the one holding the current
// entry (at most the last), and the last page holds what is left.
ListPaging listPaging(int count, int current, int rowsPerPage);

// A number typed into an edit, read as the C library's atoi reads it: leading blanks, an
// optional sign, then digits; nothing of that reads as 0. Beyond the range of a 32-bit int
// the value stays at the nearest end of that range.
std::int32_t typedWholeNumber(std::string_view text);

// The page (0-based) that a typed page number goes to: the number less one, raised to the
// first page and lowered to the last.
int typedPage(std::string_view text, int pages);

}  // namespace cw
