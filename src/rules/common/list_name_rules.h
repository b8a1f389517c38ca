#pragma once
// The commit of an edited entry name, as the list pages of every folder make it: a name
// another entry has is refused, an empty one becomes the list's unique default name.

#include <string_view>

#include "image/list_table.h"

namespace cw {

class CDMRDoc;

enum class ListNameCommit { Stored, Duplicate };

// True when another entry (0..count-1) than i already has the name the text would be stored
// as (cut to the name field after its last whole character). An empty text never is: it
// becomes the list's unique default name.
bool listNameTaken(CDMRDoc& doc, ListId list, int i, std::string_view text);

// Commits an edited name of entry i: refused when the name is taken (listNameTaken);
// otherwise stored through the list's name setter, an empty text becoming the list's unique
// default name.
ListNameCommit commitListName(CDMRDoc& doc, ListId list, int i, std::string_view text);

}  // namespace cw
