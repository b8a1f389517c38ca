/*
 * Commits edits of a DMR contact's name, call type and call ID to the document. Each commit first
 * checks that the slot is used, then checks for conflicts against every other used slot before
 * writing. Message keys collect in a DmrContactCommit, and stored is set only when the record was
 * written. The name and call-type commits rebuild both contact indexes after writing. The call-ID
 * commit rebuilds only the ID index, and it does so even when it refuses the ID.
 */
#include "rules/contacts/dmr_contact_rules.h"

#include <cstdio>

#include "image/dmr_doc.h"
#include "image/list_records.h"

namespace cw {

// Reading stops at the first non-digit, so "123abc" gives 123, and "", "-5" or "abc" give 0. A
// long run of digits wraps modulo 2^32 through the unsigned multiply.
std::uint32_t leadingDecimal(std::string_view text) {
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

DmrContactCommit commitDmrContactName(CDMRDoc& doc, int slot, std::string_view text) {
    DmrContactCommit r;
    if (!dmrContactSlotUsed(doc, slot)) return r;
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        if (s == slot || !doc.isDmrContactSlotUsed(s)) continue;
        // The comparison is exact, against each other used slot only. The first match refuses the
        // name and returns before anything is written.
        if (doc.GetDmrContactName(s) == text) {
            r.messages.emplace_back("IDS_NAME_EXIST");
            return r;
        }
    }
    doc.SetDmrContactName(slot, text);
    rebuildDmrContactIndexes(doc);
    r.stored = true;
    return r;
}

DmrContactCommit commitDmrContactCallType(CDMRDoc& doc, int slot, int position) {
    DmrContactCommit r;
    // Position 0 maps to kDmrCallPrivate. A negative position (no selection) gives a type below
    // kDmrCallPrivate, which the next line rejects without writing.
    const int type = position + kDmrCallPrivate;
    if (!dmrContactSlotUsed(doc, slot) || type < kDmrCallPrivate || type > kDmrCallAll) return r;
    if (type == kDmrCallAll) {
        // Only one used contact may be all-call. This slot is skipped, so choosing all call again
        // on the all-call contact passes.
        for (int s = 0; s < kDmrContactCapacity; ++s) {
            if (s != slot && doc.isDmrContactSlotUsed(s) &&
                dmrContactCallType(doc, s) == kDmrCallAll) {
                r.messages.emplace_back("IDS_CAN_NOT_SELECT_THIS_ITEM");
                return r;
            }
        }
        doc.SetDmrContactId(slot, kDmrAllCallId);
    } else {
        const std::uint32_t id = doc.GetDmrContactId(slot);
        const bool clash = dmrCallIdTaken(doc, type, id, slot);
        if (clash) r.messages.emplace_back("IDS_CALLID_EXIST");
        // The ID is replaced on a clash or when it is out of range. If no ID of the type is free,
        // the old ID stays, yet the type below is still stored.
        if (clash || id < kDmrCallIdMin || id > kDmrCallIdMax) {
            if (const auto free = lowestFreeDmrCallId(doc, type, slot))
                doc.SetDmrContactId(slot, *free);
        }
    }
    // The type is written after the ID is settled. The type counts and indexes are then refreshed,
    // so they see both changes.
    setDmrContactCallType(doc, slot, type);
    doc.UpdateDmrContactTypeCounts();
    rebuildDmrContactIndexes(doc);
    r.stored = true;
    return r;
}

DmrContactCommit commitDmrContactCallId(CDMRDoc& doc, int slot, std::string_view text,
                                        std::string& shown) {
    DmrContactCommit r;
    if (!dmrContactSlotUsed(doc, slot)) return r;
    const int type = dmrContactCallType(doc, slot);
    std::string accepted;
    const std::uint32_t v = leadingDecimal(text);
    // Text that reads as 0 (for example "abc" or "") is out of range. It falls back to the text
    // shown when editing began.
    if (v < kDmrCallIdMin || v > kDmrCallIdMax) {
        accepted = shown;
        r.messages.emplace_back("IDS_CALLID_OutRange");
    } else {
        accepted = std::to_string(v);
    }
    std::uint32_t candidate = leadingDecimal(accepted);
    // An empty fallback takes the lowest free ID of the contact's type, or 0 when none is free.
    if (accepted.empty()) candidate = lowestFreeDmrCallId(doc, type, slot).value_or(0);
    // On a clash, `shown` and the stored ID stay as they were, but the ID index is still rebuilt.
    if (dmrCallIdTaken(doc, type, candidate, slot)) {
        r.messages.emplace_back("IDS_CALLID_EXIST");
        doc.RebuildDmrContactIdIndex();
        return r;
    }
    shown = accepted;
    doc.SetDmrContactId(slot, candidate);
    doc.RebuildDmrContactIdIndex();
    r.stored = true;
    return r;
}

bool dmrContactCallIdEditable(const CDMRDoc& doc, int slot) {
    return dmrContactSlotUsed(doc, slot) && dmrContactCallType(doc, slot) != kDmrCallAll;
}

}  // namespace cw
