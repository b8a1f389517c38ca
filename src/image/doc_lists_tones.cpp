// 2-tone systems and list, 5-tone codes, contacts, status entries and user systems.

#include <algorithm>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_records.h"

namespace cw {

namespace {

using Decode = FiveToneDecodeRecord;
using Multicall = MulticallSettings;

constexpr char kDefaultContactCode[] = "12345";
constexpr char kDefaultStatusCode[] = "123";

constexpr int kMinUserTone = 310;  // Hz
constexpr int kMaxUserTone = 3000;
constexpr int kMinToneDuration = 2;  // 10 ms units
constexpr int kMaxToneDuration = 255;
constexpr int kFallbackToneDuration = 7;

bool isCodeSymbol(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'O') || c == 'R' || (c >= 'X' && c <= 'Z');
}

std::uint32_t addressRangeAt(int k) {
    return Multicall::AddressRanges + Multicall::kAddressRangeSize * static_cast<std::uint32_t>(k);
}

std::uint32_t statusRangeAt(int k) {
    return Multicall::StatusRanges + Multicall::kStatusRangeSize * static_cast<std::uint32_t>(k);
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
    const ByteField f = FiveToneSequenceRecord::Code;
    return Format5ToneCode(listRecord(ListId::FiveToneSequences, i) + f.offset, f.width);
}

// A range: an enable byte, then the minimum code, then the maximum code.
std::string CDMRDoc::GetAddressRangeMinText(int k) const {
    return Format5ToneCode(image_.at(addressRangeAt(k) + 1), Multicall::kAddressCodeWidth);
}

std::string CDMRDoc::GetAddressRangeMaxText(int k) const {
    return Format5ToneCode(image_.at(addressRangeAt(k) + 1 + Multicall::kAddressCodeWidth),
                           Multicall::kAddressCodeWidth);
}

std::string CDMRDoc::GetStatusRangeMinText(int k) const {
    return Format5ToneCode(image_.at(statusRangeAt(k) + 1), Multicall::kStatusCodeWidth);
}

std::string CDMRDoc::GetStatusRangeMaxText(int k) const {
    return Format5ToneCode(image_.at(statusRangeAt(k) + 1 + Multicall::kStatusCodeWidth),
                           Multicall::kStatusCodeWidth);
}

std::string CDMRDoc::GetFiveToneDecodeCodeText(int d, int q) const {
    const std::uint8_t* part = listRecord(ListId::FiveToneDecodes, d) + Decode::Parts +
                               Decode::kPartSize * static_cast<std::uint32_t>(q);
    return Format5ToneCode(part + Decode::PartCode.offset, Decode::PartCode.width);
}

int CDMRDoc::GetFiveToneDecodeCodeLength(int d, int q) const {
    const std::uint8_t* code = listRecord(ListId::FiveToneDecodes, d) + Decode::Parts +
                               Decode::kPartSize * static_cast<std::uint32_t>(q) +
                               Decode::PartCode.offset;
    if (code[0] == 0x00 || code[0] == 0xFF) return 0;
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
    const ByteField f = FiveToneContactRecord::Code;
    return Format5ToneCode(listRecord(ListId::FiveToneContacts, i) + f.offset, f.width);
}

bool CDMRDoc::SetFiveToneContactCodeText(int i, std::string_view text) {
    const ByteField f = FiveToneContactRecord::Code;
    return Parse5ToneCode(text.empty() ? kDefaultContactCode : text,
                          listRecord(ListId::FiveToneContacts, i) + f.offset, f.width);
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
    const ByteField f = FiveToneStatusRecord::Code;
    return Format5ToneCode(listRecord(ListId::FiveToneStatus, i) + f.offset, f.width);
}

bool CDMRDoc::SetFiveToneStatusCodeText(int i, std::string_view text) {
    const ByteField f = FiveToneStatusRecord::Code;
    return Parse5ToneCode(text.empty() ? kDefaultStatusCode : text,
                          listRecord(ListId::FiveToneStatus, i) + f.offset, f.width);
}

void CDMRDoc::CopyNextFiveToneStatus(int i) {
    copyNextListRecord(ListId::FiveToneStatus, i);
}

// --- user systems ----------------------------------------------------------------------------

void CDMRDoc::ApplyFiveToneStandard(int s, int u) {
    using U = FiveToneUserSystemRecord;
    static constexpr FiveToneStandard kNone{};
    const FiveToneStandard& standard = (s >= 0 && s < kFiveToneStandardCount)
                                           ? FiveToneStandardTable[static_cast<std::size_t>(s)]
                                           : kNone;
    std::uint8_t* record = listRecord(ListId::FiveToneUserSystems, u);
    int duration = standard[U::kToneCount];
    if (duration < kMinToneDuration || duration > kMaxToneDuration)
        duration = kFallbackToneDuration;
    record[U::ToneDuration] = static_cast<std::uint8_t>(duration);
    for (int k = 0; k < U::kToneCount; ++k) {
        const int f =
            std::clamp<int>(standard[static_cast<std::size_t>(k)], kMinUserTone, kMaxUserTone);
        setU16le(record + U::Tones + 2u * static_cast<std::uint32_t>(k),
                 static_cast<std::uint16_t>(f));
    }
}

}  // namespace cw
