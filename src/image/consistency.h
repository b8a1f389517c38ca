#pragma once
// Reference repair around deletes. When an entry of a list that other records refer to is
// deleted, the list's DeletedIndexMarker holds the deleted index while the fix-ups run: they
// clear references to that entry and lower the numbers of later entries by one. Between
// deletes the marker holds its rest value (the list's capacity) and the fix-ups only bring
// out-of-range references back into range.
//
// The fix-ups themselves are CDMRDoc members (consistency.cpp); this header holds the two
// renumbering rules and the guard that always puts a marker back to rest. Which fix-ups a
// delete runs is part of each list's row (list_table.h); the delete itself is list_edit.h's.

#include <span>

#include "image/list_table.h"
#include "settings/setting.h"

namespace cw {

class CDMRDoc;

// How one reference reacts to the marker d of its list (capacity `capacity`).
// While deleting (0 <= d < capacity): the deleted entry's reference becomes `deleted` (0 =
// none, or the field's own fallback such as 1), later ones are lowered by one, earlier ones
// stay. At rest (any other d): a reference past the end of the list is treated like one to a
// deleted entry, so that repeated passes never walk a stray value down step by step.

// 1-based reference r (0 = none, n = entry n - 1).
int renumberOneBased(int r, int d, int capacity, int deleted = 0);
// 0-based reference r (n = entry n).
int renumberZeroBased(int r, int d, int capacity, int deleted = 0);

// True while the marker of `list` holds the index of an entry being deleted.
bool isDeleting(MarkedList list);

// Sets a list's marker to the index being deleted for the guard's lifetime and puts it back
// to rest when the guard ends, whatever way the scope is left.
class DeletedIndexScope {
  public:
    DeletedIndexScope(MarkedList list, int index);
    ~DeletedIndexScope();
    DeletedIndexScope(const DeletedIndexScope&) = delete;
    DeletedIndexScope& operator=(const DeletedIndexScope&) = delete;

  private:
    MarkedList list_;
};

// The fix-ups a channel delete runs with the channel marker set, in order (the channels have
// no row in the list table: their names and contact words lie apart from their records).
extern const std::span<const FixUp> kChannelDeleteRepairs;

// The fix-ups a delete in `list` runs with the list's marker set, in order: the repairs of
// the list's row.
std::span<const FixUp> deleteFixUps(MarkedList list);

}  // namespace cw
