// The local contact list: up to 500,000 records kept in ascending ID order, 44 to a block
// after a 16-byte header that holds the count.

#include <cstring>
#include <utility>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"

namespace cw {

namespace {

using R = LocalContactRecord;

std::uint32_t idAt(const std::uint8_t* record) {
    return get(record, R::Id);
}

void swapRecords(std::uint8_t* a, std::uint8_t* b) {
    std::uint8_t tmp[R::kSize];
    std::memcpy(tmp, a, R::kSize);
    std::memcpy(a, b, R::kSize);
    std::memcpy(b, tmp, R::kSize);
}

}  // namespace

int CDMRDoc::GetLocalContactCount() {
    // Only a count the image cannot hold is dropped. A count above the capacity a radio
    // reported is kept: that radio may hold fewer, but the list is still the user's.
    std::uint8_t* at = image_.at(kLocalContactCountAt);
    const std::uint32_t n = u32le(at);
    if (n > static_cast<std::uint32_t>(kLocalContactMax)) {
        setU32le(at, 0);
        return 0;
    }
    return static_cast<int>(n);
}

std::string CDMRDoc::GetLocalContactName(int i) const {
    return listName(ListId::LocalContacts, i);
}

void CDMRDoc::SetLocalContactName(int i, std::string_view text) {
    setListName(ListId::LocalContacts, i, text);
}

std::uint32_t CDMRDoc::GetLocalContactId(int i) const {
    return idAt(listRecord(ListId::LocalContacts, i));
}

void CDMRDoc::SetLocalContactId(int i, std::uint32_t id) {
    set(listRecord(ListId::LocalContacts, i), R::Id, id);
}

int CDMRDoc::GetLocalContactCallType(int i) const {
    return static_cast<int>(get(listRecord(ListId::LocalContacts, i), R::CallType));
}

void CDMRDoc::SetLocalContactCallType(int i, int type) {
    set(listRecord(ListId::LocalContacts, i), R::CallType, static_cast<unsigned>(type));
    if (type == 2) SetLocalContactId(i, kAllCallId);
}

int CDMRDoc::GetLocalContactCallAlert(int i) const {
    return static_cast<int>(get(listRecord(ListId::LocalContacts, i), R::CallAlert));
}

std::string CDMRDoc::GetLocalContactColumn5Text(int i) const {
    return get(listRecord(ListId::LocalContacts, i), R::Column5Text);
}

void CDMRDoc::SetLocalContactColumn5Text(int i, std::string_view text) {
    set(listRecord(ListId::LocalContacts, i), R::Column5Text, text);
}

std::string CDMRDoc::GetLocalContactColumnText(int i, int k) const {
    return get(listRecord(ListId::LocalContacts, i), R::ColumnTexts[k]);
}

void CDMRDoc::SetLocalContactColumnText(int i, int k, std::string_view text) {
    set(listRecord(ListId::LocalContacts, i), R::ColumnTexts[k], text);
}

void CDMRDoc::CopyNextLocalContact(int i) {
    copyNextListRecord(ListId::LocalContacts, i);
}

void CDMRDoc::SwapLocalContacts(int a, int b) {
    if (a == b) return;
    swapRecords(listRecord(ListId::LocalContacts, a), listRecord(ListId::LocalContacts, b));
}

void CDMRDoc::ResortLocalContact(int k) {
    // Upward: each earlier record j whose ID is above the one now at place k changes places
    // with it. The record at place k is carried in a buffer and stored once at the end, which
    // is the same sequence of exchanges without writing place k every time.
    std::uint8_t carried[R::kSize];
    std::uint8_t* placeK = listRecord(ListId::LocalContacts, k);
    std::memcpy(carried, placeK, R::kSize);
    bool moved = false;
    for (int j = 0; j < k; ++j) {
        std::uint8_t* placeJ = listRecord(ListId::LocalContacts, j);
        if (idAt(carried) < idAt(placeJ)) {
            swapRecords(carried, placeJ);
            moved = true;
        }
    }
    if (moved) std::memcpy(placeK, carried, R::kSize);

    // Downward: the record at place m changes places with each later record whose ID is
    // smaller, following it as it moves. The count is read afresh for every place.
    int m = k;
    for (int j = k + 1; j < GetLocalContactCount(); ++j) {
        if (GetLocalContactId(j) < GetLocalContactId(m)) {
            SwapLocalContacts(j, m);
            m = j;
        }
    }
}

}  // namespace cw
