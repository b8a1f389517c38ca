#pragma once
// The DMR ID page's rules that need no window: ID and name commits and the defaults of a new
// entry. The count byte reads 0 or above 250 as 1 and is not written back by reading.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

class CDMRDoc;

inline constexpr std::uint32_t kDmrIdMin = 1;
inline constexpr std::uint32_t kDmrIdMax = 16'777'215;

std::uint32_t dmrIdValue(const CDMRDoc& doc, int i);

// ID: an empty text changes nothing; a text that is no whole number in 1..16777215 is
// refused ("IDS_DMRID_OutRange"). IDs need not be unique. Returns the message's language
// key, or null.
const char* commitDmrId(CDMRDoc& doc, int i, std::string_view text);

// Name: the name of another entry is refused ("IDS_NAME_EXIST"); an empty name stores the
// default name.
const char* commitDmrIdName(CDMRDoc& doc, int i, std::string_view text);

// The defaults of a new entry `index` (the list's Add, list_edit.h): the lowest ID from 1
// that no earlier entry has, and the default name. The list's Delete moves the later entries
// down one place and runs the channel repairs; channels keep their DMR ID numbers.
void initDmrId(CDMRDoc& doc, int index);

}  // namespace cw
