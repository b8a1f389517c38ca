// 2-tone systems and list, 5-tone codes, contacts, status entries and user systems.

#include <algorithm>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"

namespace cw {

namespace {

using Decode = FiveToneDecodeRecord;

// An empty text given to SetFiveToneContactCodeText stores this code instead, so that setter never
// leaves the contact's code empty.
constexpr char kDefaultContactCode[] = "12345";
// An empty text given to SetFiveToneStatusCodeText stores this code instead.
constexpr char kDefaultStatusCode[] = "123";

// ApplyFiveToneStandard clamps each tone it writes into this range, so a table entry of 0 stores
// 310 and one of 4000 stores 3000.
constexpr int kMinUserTone = 310;  // Hz
constexpr int kMaxUserTone = 3000;
// A table duration outside 2..255 stores the fallback 7, that is 70 ms.
constexpr int kMinToneDuration = 2;  // 10 ms units
constexpr int kMaxToneDuration = 255;
constexpr int kFallbackToneDuration = 7;

// True for exactly the bytes Parse5ToneCode stores: digits, A-G and R as themselves, and H-O and
// X-Z for the groups. A group such as (A1) is therefore counted as one symbol.
bool isCodeSymbol(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'O') || c == 'R' || (c >= 'X' && c <= 'Z');
}

}  // namespace

// --- 2-tone ----------------------------------------------------------------------------------

std::string CDMRDoc::GetTwoToneSystemName(int i) const {
    return listName(ListId::TwoToneSystems, i);
}

void CDMRDoc::SetTwoToneSystemName(int i, std::string_view text) {
    setListName(ListId::TwoToneSystems, i, text);
}

std::string CDMRDoc::GetTwoToneListName(int i) const {
    return listName(ListId::TwoToneList, i);
}

void CDMRDoc::SetTwoToneListName(int i, std::string_view text) {
    setListName(ListId::TwoToneList, i, text);
}

// --- 5-tone codes ----------------------------------------------------------------------------

std::string CDMRDoc::GetFiveToneSequenceCodeText(int i) const {
    return get(listRecord(ListId::FiveToneSequences, i), FiveToneSequenceRecord::Code);
}

std::string CDMRDoc::GetAddressRangeMinText(int k) const {
    const MulticallGroup& g = kMulticallAddress;
    // The k-th range of the multicall address group is shown in that group's own code width. The
    // status getters below do the same with kMulticallStatus.
    return Format5ToneCode(image_.at(multicallRangeMin(g, k)), g.codeWidth);
}

std::string CDMRDoc::GetAddressRangeMaxText(int k) const {
    const MulticallGroup& g = kMulticallAddress;
    return Format5ToneCode(image_.at(multicallRangeMax(g, k)), g.codeWidth);
}

std::string CDMRDoc::GetStatusRangeMinText(int k) const {
    const MulticallGroup& g = kMulticallStatus;
    return Format5ToneCode(image_.at(multicallRangeMin(g, k)), g.codeWidth);
}

std::string CDMRDoc::GetStatusRangeMaxText(int k) const {
    const MulticallGroup& g = kMulticallStatus;
    return Format5ToneCode(image_.at(multicallRangeMax(g, k)), g.codeWidth);
}

std::string CDMRDoc::GetFiveToneDecodeCodeText(int d, int q) const {
    // Decode::Parts[q] is the offset of part q inside decode record d, and PartCode is the code
    // field within that part.
    return get(listRecord(ListId::FiveToneDecodes, d) + Decode::Parts[q], Decode::PartCode);
}

int CDMRDoc::GetFiveToneDecodeCodeLength(int d, int q) const {
    // The symbols the code's bytes hold, counted in place.
    const std::uint8_t* code =
        listRecord(ListId::FiveToneDecodes, d) + Decode::Parts[q] + Decode::PartCode.offset;
    // A first byte of 0x00 or 0xFF is the unset mark that Format5ToneCode also shows as empty, so
    // it counts no symbols.
    if (code[0] == 0x00 || code[0] == 0xFF) return 0;
    // All width bytes are scanned, not only those before a zero. Stored H2 followed by zeros gives
    // 2, the two symbols of (A1)2.
    return static_cast<int>(std::count_if(code, code + Decode::PartCode.width, isCodeSymbol));
}

// --- 5-tone contacts and status entries ------------------------------------------------------

std::string CDMRDoc::GetFiveToneContactName(int i) const {
    return listName(ListId::FiveToneContacts, i);
}

void CDMRDoc::SetFiveToneContactName(int i, std::string_view text) {
    setListName(ListId::FiveToneContacts, i, text);
}

std::string CDMRDoc::GetFiveToneContactCodeText(int i) const {
    return get(listRecord(ListId::FiveToneContacts, i), FiveToneContactRecord::Code);
}

bool CDMRDoc::SetFiveToneContactCodeText(int i, std::string_view text) {
    return set(listRecord(ListId::FiveToneContacts, i), FiveToneContactRecord::Code,
               text.empty() ? kDefaultContactCode : text);
}

void CDMRDoc::CopyNextFiveToneContact(int i) {
    copyNextListRecord(ListId::FiveToneContacts, i);
}

std::string CDMRDoc::GetFiveToneStatusName(int i) const {
    return listName(ListId::FiveToneStatus, i);
}

void CDMRDoc::SetFiveToneStatusName(int i, std::string_view text) {
    setListName(ListId::FiveToneStatus, i, text);
}

std::string CDMRDoc::GetFiveToneStatusCodeText(int i) const {
    return get(listRecord(ListId::FiveToneStatus, i), FiveToneStatusRecord::Code);
}

bool CDMRDoc::SetFiveToneStatusCodeText(int i, std::string_view text) {
    return set(listRecord(ListId::FiveToneStatus, i), FiveToneStatusRecord::Code,
               text.empty() ? kDefaultStatusCode : text);
}

void CDMRDoc::CopyNextFiveToneStatus(int i) {
    copyNextListRecord(ListId::FiveToneStatus, i);
}

// --- user systems ----------------------------------------------------------------------------

void CDMRDoc::ApplyFiveToneStandard(int s, int u) {
    using U = FiveToneUserSystemRecord;
    // An out-of-range s uses this all-zero standard, so the record gets duration 7 and every tone
    // 310 Hz instead of a read outside the table.
    static constexpr FiveToneStandard kNone{};
    const FiveToneStandard& standard = (s >= 0 && s < kFiveToneStandardCount)
                                           ? FiveToneStandardTable[static_cast<std::size_t>(s)]
                                           : kNone;
    std::uint8_t* record = listRecord(ListId::FiveToneUserSystems, u);
    int duration = standard[kFiveToneStandardDuration];
    if (duration < kMinToneDuration || duration > kMaxToneDuration)
        duration = kFallbackToneDuration;
    set(record, U::ToneDuration, static_cast<std::uint8_t>(duration));
    // Every tone slot of the record is written, so no tone from an earlier standard survives. An
    // entry of 250 Hz, for example, stores 310.
    for (int k = 0; k < U::Tones.count; ++k) {
        const int f =
            std::clamp<int>(standard[static_cast<std::size_t>(k)], kMinUserTone, kMaxUserTone);
        set(record, U::Tones[k], static_cast<std::uint16_t>(f));
    }
}

}  // namespace cw
