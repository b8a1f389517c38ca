#pragma once
// The DMR ID page's rules that need no window: ID and name commits, Add and Delete. The count
// byte reads 0 or above 250 as 1 and is not written back by reading.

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

// Adds entry `count` with the lowest ID from 1 that no entry has and the default name.
// Returns its index, or nothing at 250 entries.
std::optional<int> addDmrId(CDMRDoc& doc);

// Deletes entry `current` (later entries move down one place). A stored count of 0, 1 or
// above 250 deletes nothing. Channels keep their DMR ID numbers. Returns the entry that is
// current afterwards.
std::optional<int> deleteDmrId(CDMRDoc& doc, int current);

}  // namespace cw
