#pragma once
// The DMR ID page's rules that need no window: ID and name commits. A new entry's defaults
// (initDmrId) and the ID range are the list's own (image/list_entries.h). The count byte reads
// 0 or above 250 as 1 and is not written back by reading.

#include <cstdint>
#include <optional>
#include <string_view>

#include "image/list_entries.h"

namespace cw {

class CDMRDoc;

// ID: an empty text changes nothing; a text that is no whole number in 1..16777215 is
// refused ("IDS_DMRID_OutRange"). IDs need not be unique. Returns the message's language
// key, or null.
const char* commitDmrId(CDMRDoc& doc, int i, std::string_view text);

// Name: the name of another entry is refused ("IDS_NAME_EXIST"); an empty name stores the
// default name.
const char* commitDmrIdName(CDMRDoc& doc, int i, std::string_view text);

}  // namespace cw
