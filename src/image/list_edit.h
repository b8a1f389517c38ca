#pragma once
// Add and Delete of every list, run from the list's row of the list table (list_table.h):
// the only place where entries join or leave a list and where a DeletedIndexMarker is set.
//
// Delete follows one protocol for every list: the later records move down one place over the
// deleted one and the count is lowered (or the list's own close-up runs); the list's marker
// takes the deleted index; the list's reference repairs run, in the row's order; the list's
// own renumbering runs; the marker is back at rest. Nothing of this is left to a page.

#include <functional>
#include <optional>
#include <span>

#include "image/list_table.h"

namespace cw {

class CDMRDoc;

// How many entries the list may hold: its capacity, for the local contacts the radio's.
int listCapacity(ListId list);
// How few entries the list keeps: 0 for a list that may be empty, else 1.
int listMinimum(ListId list);

// The fixed lists have no Add or Delete: both answer nothing for them.

// Entry `count` joins the list: the count grows, the entry gets its defaults (the row's
// init, else its default name). Returns its index, or nothing at the capacity.
// A slot-kept list (DMR contacts) takes its own free slot instead and returns the slot;
// the encryption keys take their own first free key ID; the RX group lists set their next
// used-map bit.
std::optional<int> addListEntry(CDMRDoc& doc, ListId list);

// Entry `index` leaves the list by the delete protocol. Returns the entry that is current
// afterwards (the same index, or the new last entry when the last one went), or nothing when
// the list is at its minimum (nothing changes then).
// On a slot-kept list `index` is the slot, which is freed without moving any record; returns
// the slot, or nothing when nothing was deleted.
std::optional<int> deleteListEntry(CDMRDoc& doc, ListId list, int index);

// The delete protocol itself, for a list without a row of its own (the channels) and for
// tests of the repairs: `closeUp` moves the records and lowers the count, then with `marker`
// naming `index` the `repairs` run and then `after`; the marker is at rest when this
// returns, whatever way it is left.
void runDeleteProtocol(CDMRDoc& doc, std::optional<MarkedList> marker, int index,
                       std::span<const FixUp> repairs, const std::function<void()>& closeUp,
                       const std::function<void()>& after = {});
// The same with the repairs that a delete in `marker`'s list runs (deleteFixUps).
void runDeleteProtocol(CDMRDoc& doc, MarkedList marker, int index,
                       const std::function<void()>& closeUp);

}  // namespace cw
