/*
 * MemberList works on one entry's record of a document list, in which a count byte is followed by
 * values laid out at a fixed width. The layout gives the field places, the bounds, an optional
 * flags word and a head of fixed positions that no move touches. count and value repair
 * out-of-range bytes by writing 1 back, while the peek methods apply the same rule without
 * writing. The move methods keep each value and its flag bit together.
 */
#include "rules/channels/member_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/dmr_doc.h"

namespace cw {

// The document and the layout are held by reference, so both must outlive the list.
MemberList::MemberList(CDMRDoc& doc, const MemberLayout& layout, int entry)
    : doc_(doc), layout_(layout), entry_(entry) {}

// The record pointer is fetched again on every call rather than cached.
std::uint8_t* MemberList::record() {
    return doc_.listRecord(layout_.list, entry_);
}

const std::uint8_t* MemberList::record() const {
    return doc_.listRecord(layout_.list, entry_);
}

int MemberList::count() {
    std::uint8_t& n = ref(record(), layout_.count);
    // A count outside the record's positions would let the moves write into the next record.
    if (n < 1 || n > layout_.maximum) n = 1;
    return n;
}

int MemberList::peekCount() const {
    const int n = get(record(), layout_.count);
    return n < 1 || n > layout_.maximum ? 1 : n;
}

int MemberList::peekValue(int p) const {
    const int v = rawValue(p);
    return layout_.repairValues && (v < 1 || v > layout_.maxValue) ? 1 : v;
}

UintField MemberList::position(int p) const {
    const UintField f = layout_.first;
    // Position p starts p widths after the first field. With offset 4 and width 2, position 3 is
    // at 10.
    return {f.offset + f.width * static_cast<std::uint32_t>(p), f.width};
}

int MemberList::rawValue(int p) const {
    return static_cast<int>(get(record(), position(p)));
}

void MemberList::storeValue(int p, int v) {
    set(record(), position(p), static_cast<std::uint32_t>(v));
}

int MemberList::value(int p) {
    const int v = rawValue(p);
    if (layout_.repairValues && (v < 1 || v > layout_.maxValue)) {
        storeValue(p, 1);
        return 1;
    }
    return v;
}

bool MemberList::flag(int p) const {
    if (!layout_.flags) return false;
    return (get(record(), *layout_.flags) >> p) & 1u;
}

void MemberList::storeFlag(int p, bool on) {
    if (!layout_.flags) return;
    // The bit is cut to 16 bits, so only positions 0 to 15 can carry a flag.
    const auto bit = static_cast<std::uint16_t>(1u << p);
    const std::uint16_t word = get(record(), *layout_.flags);
    set(record(), *layout_.flags, static_cast<std::uint16_t>(on ? (word | bit) : (word & ~bit)));
}

void MemberList::exchange(int a, int b) {
    // Reading through value first stores 1 over an out-of-range value before the swap.
    const int va = value(a);
    const int vb = value(b);
    storeValue(a, vb);
    storeValue(b, va);
    const bool fa = flag(a);
    const bool fb = flag(b);
    storeFlag(a, fb);
    storeFlag(b, fa);
}

std::vector<int> MemberList::available(int candidateCount) {
    const int n = count();
    std::vector<char> taken(static_cast<std::size_t>(std::max(candidateCount, 0)), 0);
    // Values held in the fixed head are not marked, so their candidates stay offered. For
    // candidates 5 and values {2,4}, the result is {0,2,4}.
    for (int p = layout_.fixedHead; p < n; ++p) {
        const int v = value(p);
        if (v >= 1 && v <= candidateCount) taken[static_cast<std::size_t>(v - 1)] = 1;
    }
    std::vector<int> items;
    for (int c = 0; c < candidateCount; ++c)
        if (!taken[static_cast<std::size_t>(c)]) items.push_back(c);
    return items;
}

bool MemberList::moveIn(int candidate) {
    const int n = count();
    if (candidate < 0 || n >= layout_.maximum) return false;
    int v = candidate + 1;
    // Candidate c is stored as value c+1. The count is written before the value at old position n.
    if (v > layout_.maxValue) v = 1;
    set(record(), layout_.count, static_cast<std::uint8_t>(n + 1));
    storeValue(n, v);
    return true;
}

bool MemberList::moveOut(int s) {
    const int n = count();
    if (s < layout_.fixedHead || s >= n || n <= layout_.minimum) return false;
    // The old last place keeps its value and flag outside the new count.
    for (int p = s; p < n - 1; ++p) {
        storeValue(p, value(p + 1));
        storeFlag(p, flag(p + 1));
    }
    set(record(), layout_.count, static_cast<std::uint8_t>(n - 1));
    return true;
}

bool MemberList::moveUp(int s) {
    const int n = count();
    const int h = layout_.fixedHead;
    // At least two movable positions are needed. With h=1 and n=4, s may be 2 or 3.
    if (n < h + 2 || s <= h || s >= n) return false;
    exchange(s, s - 1);
    return true;
}

bool MemberList::moveDown(int s) {
    const int n = count();
    const int h = layout_.fixedHead;
    // s may run from the first movable position to n-2.
    if (n < h + 2 || s < h || s >= n - 1) return false;
    exchange(s, s + 1);
    return true;
}

}  // namespace cw
