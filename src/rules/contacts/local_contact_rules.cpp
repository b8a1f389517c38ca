/*
 * Reads, writes and checks local contact records directly in the document's bytes, addressing each
 * one through localContactAddress. Cell texts come from the record fields and from the
 * LocalContactTexts drop-down lists. The grid and the export both build rows from the same cell
 * sequence, with the export sized in advance by localContactCellsBound. ID and name checks scan
 * contacts 0 to count - 1 linearly, and LocalContactIdFlags reuses one flag table to find the
 * lowest free ID. Add and the ID-changing commits call ResortLocalContact and report the move
 * through LocalContactCommit.reload.
 */
#include "rules/contacts/local_contact_rules.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"
#include "rules/common/list_paging.h"
#include "settings/lang_list.h"
#include "settings/setting.h"

namespace cw {

namespace {

using R = LocalContactRecord;

// The ten grid columns also give the ten commas counted in localContactCellsBound.
constexpr std::size_t kLocalContactCells = LCONTACT_GRID_COLUMNS;

// The two bits of the call type and of the call alert hold four entries.
constexpr std::size_t kTwoBitEntries = 4;

// There is no range check here; callers pass positions within the list.
const std::uint8_t* recordAt(const CDMRDoc& doc, int k) {
    return doc.at(localContactAddress(k));
}

std::uint32_t idOf(const std::uint8_t* record) {
    return get(record, R::Id);
}

int callTypeOf(const std::uint8_t* record) {
    return static_cast<int>(get(record, R::CallType));
}

// A stored value with no entry gives an empty text, for example a call alert of 3 when the
// language lists only three alerts.
std::string_view entryText(const std::vector<std::string>& list, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return {};
    return list[static_cast<std::size_t>(n)];
}

std::vector<std::string> twoBitList(const CSetting& setting, const char* section) {
    return langItemsUntilEmpty(setting, section, static_cast<int>(kTwoBitEntries));
}

bool isContact(CDMRDoc& doc, int k) {
    return k >= 0 && k < doc.GetLocalContactCount();
}

}  // namespace

int localContactCapacity() {
    // For example, a setting of 1,000 gives 1,000. A setting of 0 or -1 gives kLocalContactMax,
    // and any setting above kLocalContactMax is cut to it.
    const int cap = g_Setting.nLContactCapacity.load();
    return cap > 0 ? std::min(cap, kLocalContactMax) : kLocalContactMax;
}

LocalContactTexts localContactTexts(const CSetting& setting) {
    return {twoBitList(setting, "DMR_CallType"), twoBitList(setting, "DMR_CallAlert")};
}

std::string GetLocalContactCellText(const CDMRDoc& doc, const LocalContactTexts& texts, int k,
                                    int cell) {
    const std::uint8_t* rec = recordAt(doc, k);
    switch (cell) {
        case 0:
            // Positions show from 1, so contact 0 shows "1".
            return std::to_string(k + 1);
        case 1:
            return std::string(view(rec, R::Name));
        case 2:
            return std::string(entryText(texts.callTypes, callTypeOf(rec)));
        case 3:
            return std::to_string(idOf(rec));
        case 4:
            return std::string(
                entryText(texts.callAlerts, static_cast<int>(get(rec, R::CallAlert))));
        case 5:
            return std::string(view(rec, R::Column5Text));
        case 6:
        case 7:
        case 8:
        case 9:
            // Cells 6 to 9 map to column texts 0 to 3.
            return std::string(view(rec, R::ColumnTexts[cell - 6]));
        default:
            return {};
    }
}

namespace {

// (An empty text may have no bytes at all: std::copy, unlike memcpy, takes that.)
char* put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

char* putNumber(char* out, std::uint32_t v) {
    // Ten characters hold any 32-bit unsigned value (at most 4,294,967,295 has ten digits). ptr is
    // the end of the digits written.
    return std::to_chars(out, out + 10, v).ptr;
}

std::size_t longest(const std::vector<std::string>& list) {
    std::size_t n = 0;
    for (const std::string& s : list) n = std::max(n, s.size());
    return n;
}

}  // namespace

// Each variable part counts at its largest: the longest drop-down entry and the full field widths.
// The bound therefore holds for any record, and appendLocalContactCells trims the room that goes
// unused.
std::size_t localContactCellsBound(const LocalContactTexts& texts) {
    // Two numbers of at most 10 digits, the fixed texts, the two entry texts, ten commas.
    return 2 * 10 + R::Name.width + R::Column5Text.width + R::ColumnTexts.width +
           longest(texts.callTypes) + longest(texts.callAlerts) + kLocalContactCells;
}

char* writeLocalContactCells(char* out, const CDMRDoc& doc, const LocalContactTexts& texts, int k) {
    const std::uint8_t* rec = recordAt(doc, k);
    // The order matches the cell numbers of GetLocalContactCellText. Every cell, the last
    // included, is followed by a comma, giving ten commas in all.
    out = putNumber(out, static_cast<std::uint32_t>(k) + 1);
    *out++ = ',';
    out = put(out, view(rec, R::Name));
    *out++ = ',';
    out = put(out, entryText(texts.callTypes, callTypeOf(rec)));
    *out++ = ',';
    out = putNumber(out, idOf(rec));
    *out++ = ',';
    out = put(out, entryText(texts.callAlerts, static_cast<int>(get(rec, R::CallAlert))));
    *out++ = ',';
    out = put(out, view(rec, R::Column5Text));
    *out++ = ',';
    for (int t = 0; t < R::ColumnTexts.count; ++t) {
        out = put(out, view(rec, R::ColumnTexts[t]));
        *out++ = ',';
    }
    return out;
}

void appendLocalContactCells(std::string& out, const CDMRDoc& doc, const LocalContactTexts& texts,
                             int k) {
    const std::size_t at = out.size();
    // The string grows by the bound before the raw writes so that they stay inside it, then
    // shrinks to the real end.
    out.resize(at + localContactCellsBound(texts));
    // The pointer is taken after the resize because the resize may move the string's storage.
    char* end = writeLocalContactCells(out.data() + at, doc, texts, k);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

bool localContactIdCellGrey(const CDMRDoc& doc, int k) {
    return callTypeOf(recordAt(doc, k)) == kLocalCallTypeAll;
}

bool localContactAlertCellGrey(const CDMRDoc& doc, int k) {
    // Only contacts with stored call type 0 have an editable call alert.
    return callTypeOf(recordAt(doc, k)) != 0;
}

// --- free IDs, taken IDs and names -----------------------------------------------------------

std::uint32_t LocalContactIdFlags::lowestFreeId(const CDMRDoc& doc, int count, int except) {
    // A negative count is treated as an empty list.
    count = std::max(count, 0);
    // Flags for IDs 0 to count + 1 at least: count contacts cannot take all of 1 to count + 1.
    const std::size_t size = static_cast<std::size_t>(std::max(localContactCapacity(), count)) + 2;
    // The table only grows and is kept between calls, so repeated lookups reuse its storage.
    if (used_.size() < size) used_.resize(size);
    const std::size_t top = static_cast<std::size_t>(count) + 1;
    // Only flags 1 to top are cleared. Entries above top may hold flags from earlier calls, but
    // they are never read.
    std::fill(used_.begin() + 1, used_.begin() + static_cast<std::ptrdiff_t>(top) + 1, 0);
    for (int j = 0; j < count; ++j) {
        if (j == except) continue;
        const std::uint32_t id = idOf(recordAt(doc, j));
        // IDs above top cannot be the lowest free one, and skipping them keeps the index inside
        // the table. For example, with count 3 and IDs 1, 2 and 9, top is 4 and the result is 3.
        if (id <= top) used_[id] = 1;
    }
    // At most count IDs can fall within 1 to count + 1, so this loop always returns.
    for (std::size_t id = 1; id <= top; ++id)
        if (!used_[id]) return static_cast<std::uint32_t>(id);
    return static_cast<std::uint32_t>(top);  // not reached
}

bool localContactIdTaken(const CDMRDoc& doc, int count, std::uint32_t id, int except) {
    for (int j = 0; j < count; ++j)
        if (j != except && idOf(recordAt(doc, j)) == id) return true;
    return false;
}

bool localContactNameTaken(const CDMRDoc& doc, int except, std::string_view text) {
    const int count = const_cast<CDMRDoc&>(doc).GetLocalContactCount();
    for (int j = 0; j < count; ++j)
        if (j != except && view(recordAt(doc, j), R::Name) == text) return true;
    return false;
}

// --- Add and Delete ----------------------------------------------------------------------------

std::optional<int> addLocalContact(CDMRDoc& doc, LocalContactIdFlags& flags) {
    const int n = doc.GetLocalContactCount();
    if (n >= localContactCapacity()) return std::nullopt;
    doc.SetLocalContactName(n, "");
    std::uint8_t* rec = doc.at(localContactAddress(n));
    set(rec, R::CallType, 1);
    set(rec, R::CallAlert, 0);
    doc.SetLocalContactColumn5Text(n, "");
    for (int t = 0; t < R::ColumnTexts.count; ++t) doc.SetLocalContactColumnText(n, t, "");
    // For example, with three contacts holding IDs 1, 2 and 4, next is 4. It is taken, so the
    // lowest free ID, 3, is used instead. Neither check counts the new record.
    const auto next = static_cast<std::uint32_t>(n) + 1;
    doc.SetLocalContactId(n, localContactIdTaken(doc, n, next) ? flags.lowestFreeId(doc, n) : next);
    setU32le(doc.at(kLocalContactCountAt), next);
    doc.ResortLocalContact(n);
    return n;
}

std::optional<int> deleteLocalContact(CDMRDoc& doc, int current) {
    const int n = doc.GetLocalContactCount();
    if (current < 0 || current >= n) return std::nullopt;
    // Each later record moves down one place. The old last place is not cleared.
    for (int i = current; i < n - 1; ++i) doc.CopyNextLocalContact(i);
    setU32le(doc.at(kLocalContactCountAt), static_cast<std::uint32_t>(n - 1));
    // For example, deleting position 4 of 5 makes 3 current, deleting position 2 of 5 keeps 2, and
    // deleting the only contact gives -1.
    return current == n - 1 ? n - 2 : current;
}

// --- commits -----------------------------------------------------------------------------------

LocalContactCommit commitLocalContactName(CDMRDoc& doc, int k, std::string_view text) {
    LocalContactCommit r;
    if (!isContact(doc, k)) return r;
    if (localContactNameTaken(doc, k, text)) {
        r.messages.emplace_back("IDS_NAME_EXIST");
        return r;
    }
    doc.SetLocalContactName(k, text);
    r.stored = true;
    return r;
}

LocalContactCommit commitLocalContactCallType(CDMRDoc& doc, LocalContactIdFlags& flags, int k,
                                              int position) {
    LocalContactCommit r;
    // Positions 0 to 3 are the four values the two-bit field holds.
    if (position < 0 || position >= static_cast<int>(kTwoBitEntries) || !isContact(doc, k))
        return r;
    const std::uint32_t before = doc.GetLocalContactId(k);
    // The all-call ID is swapped for the lowest ID no other contact has; k is excepted so that its
    // own ID is not counted. For example, with IDs 1, 2 and the all-call ID at k = 2, the contact
    // gets 3.
    if (before == kAllCallId)
        doc.SetLocalContactId(k, flags.lowestFreeId(doc, doc.GetLocalContactCount(), k));
    doc.SetLocalContactCallType(k, position);
    r.stored = true;
    // A contact whose ID changed goes back to its place in ID order.
    if (doc.GetLocalContactId(k) != before) {
        doc.ResortLocalContact(k);
        r.reload = true;
    }
    return r;
}

LocalContactCommit commitLocalContactCallAlert(CDMRDoc& doc, int k, int position) {
    LocalContactCommit r;
    if (position < 0 || position >= static_cast<int>(kTwoBitEntries) || !isContact(doc, k))
        return r;
    set(doc.at(localContactAddress(k)), R::CallAlert, static_cast<unsigned>(position));
    r.stored = true;
    return r;
}

LocalContactCommit commitLocalContactCallId(CDMRDoc& doc, int k, std::string_view text) {
    LocalContactCommit r;
    if (!isContact(doc, k)) return r;
    // For example, "abc" reads as 0 and is refused as out of range.
    const std::int32_t v = typedWholeNumber(text);
    // Comparing as signed values means a negative input is refused, instead of wrapping to a large
    // unsigned ID.
    if (v < static_cast<std::int32_t>(kLocalCallIdMin) ||
        v > static_cast<std::int32_t>(kLocalCallIdMax)) {
        r.messages.emplace_back("IDS_CALLID_OutRange");
        return r;
    }
    const auto id = static_cast<std::uint32_t>(v);
    // The contact's own ID is excepted, so retyping its current ID is accepted.
    if (localContactIdTaken(doc, doc.GetLocalContactCount(), id, k)) {
        r.messages.emplace_back("IDS_CALLID_EXIST");
        return r;
    }
    doc.SetLocalContactId(k, id);
    // The contact is resorted and reload is set even when the typed ID equals the old one.
    doc.ResortLocalContact(k);
    r.stored = true;
    r.reload = true;
    return r;
}

LocalContactCommit commitLocalContactText(CDMRDoc& doc, int k, int column, std::string_view text) {
    LocalContactCommit r;
    // Columns 0 to 4 are not free text; they have their own commits or are fixed.
    if (!isContact(doc, k) || column < 5 || column > 9) return r;
    if (column == 5)
        doc.SetLocalContactColumn5Text(k, text);
    else
        doc.SetLocalContactColumnText(k, column - 6, text);
    r.stored = true;
    return r;
}

}  // namespace cw
