/*
 * Checks and stores edited list entry names against the other entries of the same list. Both
 * functions use the same cut text from storedName, so the duplicate check sees exactly what would
 * be written.
 */
#include "rules/common/list_name_rules.h"

#include "image/dmr_doc.h"
#include "platform/gbk_text.h"

namespace cw {

namespace {

// The part of the text a name field keeps.
std::string_view storedName(ListId list, std::string_view text) {
    // wholeCharPrefix gives how many bytes fit the name field's width without splitting a GBK
    // character.
    return text.substr(0, gbk::wholeCharPrefix(text, listSpec(list).nameField.width));
}

}  // namespace

bool listNameTaken(CDMRDoc& doc, ListId list, int i, std::string_view text) {
    const std::string_view stored = storedName(list, text);
    if (stored.empty()) return false;
    const int count = doc.listCount(list);
    for (int e = 0; e < count; ++e)
        if (e != i && doc.listName(list, e) == stored) return true;
    return false;
}

ListNameCommit commitListName(CDMRDoc& doc, ListId list, int i, std::string_view text) {
    if (listNameTaken(doc, list, i, text)) return ListNameCommit::Duplicate;
    doc.setListName(list, i, storedName(list, text));
    return ListNameCommit::Stored;
}

}  // namespace cw
