#pragma once
// The entry list of a member page (zones, scan lists, roaming zones): one name column with
// the list's unique-name rule, and Add and Delete from the list's row. The three pages differ
// only in the list, texts, heights and pages to refresh they hand in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/dmr_doc.h"
#include "pages/common/list_page_doc.h"
#include "rules/common/list_name_rules.h"

namespace cw {

// The entry list of a member page: the number, and the entry's name edited in place (unique
// in the list); a stored name shows the current entry again, whose caption holds it.
inline ListPageSpec entryListSpec(ListId list, PageContext& ctx, std::function<void()> showCurrent,
                                  const char* headerSection, int rowHeight, int headerHeight,
                                  std::vector<PageId> refresh) {
    return {
        .headerSection = headerSection,
        .columns =
            {
                {.width = 40, .align = Qt::AlignCenter},
                {.width = 140,
                 .text = [&ctx, list](int i) { return ctx.doc().listName(list, i); },
                 .editor = CellEditor::Text,
                 .commit =
                     [&ctx, list, showCurrent](int i, const EditValue& v) {
                         if (commitListName(ctx.doc(), list, i, v.text) != ListNameCommit::Stored)
                             return false;
                         showCurrent();
                         return true;
                     },
                 .uniqueName = true,
                 .refresh = refresh},
            },
        .headerHeight = headerHeight,
        .rowHeight = rowHeight,
        .refreshOnAddDelete = refresh,
    };
}

}  // namespace cw
