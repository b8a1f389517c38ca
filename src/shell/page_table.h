#pragma once
// PageTable: the 44 pages of the editor, in page order. The page index is the position in
// the application's page templates and open frames; the tree entry names the page and gives
// its frame caption; pages with a reload operation are reloaded by RefreshPage.

#include <array>
#include <string>

#include "image/page_id.h"

namespace cw {

// An entry of the navigation tree's language sections: entry `root` of "TREEMENU_ROOT"
// (sub < 0) or entry `sub` of "TREEMENU_SUB<root>". root < 0: none.
struct TreeEntry {
    int root = -1;
    int sub = -1;
    constexpr bool valid() const { return root >= 0; }
};

struct PageTableRow {
    PageId page;
    const char* className;  // the page's view class
    int templateId;         // its dialog template
    TreeEntry caption;      // the tree entry that gives its frame caption
    const char* reloadOps;  // its reload operation(s), in order; null: none
    constexpr bool hasReload() const { return reloadOps != nullptr; }
};

extern const std::array<PageTableRow, kPageCount> PageTable;

// The language text of a tree entry (GBK bytes; empty when the entry has no text).
std::string treeEntryText(TreeEntry entry);

// The text of a page's frame caption: its caption entry's text; empty for pages 0 and 36.
std::string pageCaptionText(PageId page);

// The PageTable row of a page.
const PageTableRow& pageRow(PageId page);

}  // namespace cw
