#pragma once
// What the zone, scan list and roaming zone pages share: the ordered member list of one entry
// as it lies in the image (count, member values, the scan list's flag bits) with the four
// moves of the member editor. The pages keep no copy: every read goes to the image and every
// move writes it at once.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "image/byte_view.h"
#include "image/list_table.h"

namespace cw {

class CDMRDoc;

// How one kind of entry keeps its members inside its record.
struct MemberLayout {
    ListId list;
    Field<U8> count;    // the member count
    UintField first;    // member position 0 (a byte or a word); the others follow it
    int maximum;        // positions the record holds; "->" is refused at it
    int fixedHead;      // leading positions that are not real members (never moved or removed)
    int minimum;        // "<-" is refused at or below it
    int maxValue;       // member values run 1..maxValue (channel or roaming channel numbers)
    bool repairValues;  // a value outside 1..maxValue reads as 1 and 1 is written back
    std::optional<Field<U16le>> flags;  // bit j = position j
};

// The member list of entry `entry`. Every read keeps inside the record: a count outside
// 1..maximum reads as 1 and 1 is written back.
class MemberList {
  public:
    MemberList(CDMRDoc& doc, const MemberLayout& layout, int entry);

    const MemberLayout& layout() const { return layout_; }
    int entry() const { return entry_; }

    int count();
    // The value at position p (0 <= p < maximum), repaired when the layout says so.
    int value(int p);
    // What count and value give, with nothing written (for painting).
    int peekCount() const;
    int peekValue(int p) const;
    bool flag(int p) const;

    // The candidates (0-based, ascending) that no real member names: candidate c is taken when
    // a position from the fixed head to count - 1 holds c + 1.
    std::vector<int> available(int candidateCount);

    // The member editor's moves. Each returns false and changes nothing when the move is not
    // allowed; flag bits travel with their members, and a member moved in keeps the flag bit
    // its new position had.
    bool moveIn(int candidate);   // appends candidate + 1 (stored as 1 when out of range)
    bool moveOut(int position);   // removes a real member; later ones move up
    bool moveUp(int position);    // exchanges with the position before
    bool moveDown(int position);  // exchanges with the position after

  private:
    std::uint8_t* record();
    const std::uint8_t* record() const;
    UintField position(int p) const;
    int rawValue(int p) const;
    void storeValue(int p, int v);
    void storeFlag(int p, bool on);
    void exchange(int a, int b);

    CDMRDoc& doc_;
    const MemberLayout& layout_;
    int entry_;
};

}  // namespace cw
