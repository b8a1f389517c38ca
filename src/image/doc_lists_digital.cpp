// Quick texts, encryption keys and the DMR ID list.

#include <algorithm>

#include "image/dmr_doc.h"
#include "image/list_codes.h"
#include "image/list_records.h"

namespace cw {

// --- quick texts -----------------------------------------------------------------------------

std::string CDMRDoc::GetQuickText(int i) const {
    // A quick text is stored in the list's name field, so it follows the same naming and
    // default-name rules as other list names.
    return listName(ListId::QuickTexts, i);
}

void CDMRDoc::SetQuickText(int i, std::string_view text) {
    setListName(ListId::QuickTexts, i, text);
}

// --- encryption keys -------------------------------------------------------------------------

int CDMRDoc::GetEncryptKeyCount() const {
    // Counting stops at the first record after record 0 whose KeyId is 0, so the result ranges
    // from 1 to kEncryptKeyCapacity. For example, with nonzero IDs in records 1 and 2 and zero in
    // record 3, the count is 3, and any nonzero IDs after record 3 are not counted.
    int n = 1;  // record 0 always counts
    while (n < kEncryptKeyCapacity &&
           get(listRecord(ListId::EncryptKeys, n), EncryptKeyRecord::KeyId) != 0)
        ++n;
    return n;
}

std::string CDMRDoc::GetEncryptKeyName(int i) const {
    return listName(ListId::EncryptKeys, i);
}

void CDMRDoc::SetEncryptKeyName(int i, std::string_view text) {
    setListName(ListId::EncryptKeys, i, text);
}

// n is the number of hex digits to format. It is clamped to twice the field's byte width because
// each byte gives two digits, so a width of w bytes allows up to 2w digits.
std::string CDMRDoc::GetEncryptKeyText(int i, int n) const {
    const int maxDigits = static_cast<int>(2 * EncryptKeyRecord::KeyDigits.width);
    return FormatHexDigits(listRecord(ListId::EncryptKeys, i) + EncryptKeyRecord::KeyDigits.offset,
                           std::clamp(n, 0, maxDigits));
}

// --- DMR IDs ---------------------------------------------------------------------------------

int CDMRDoc::GetDmrIdCount() const {
    // A count byte of 0, or one above kDmrIdCapacity, is read as 1. Unlike the zone getters, this
    // one writes nothing back.
    const int n = *image_.at(kDmrIdCountAt);
    return (n == 0 || n > kDmrIdCapacity) ? 1 : n;
}

void CDMRDoc::SetDmrIdValue(int i, std::uint32_t id) {
    // The ID is written as three little-endian bytes at the record's Id offset.
    setU24le(listRecord(ListId::DmrIds, i) + DmrIdRecord::Id.offset, id);
}

std::string CDMRDoc::GetDmrIdName(int i) const {
    return listName(ListId::DmrIds, i);
}

void CDMRDoc::SetDmrIdName(int i, std::string_view text) {
    setListName(ListId::DmrIds, i, text);
}

}  // namespace cw
