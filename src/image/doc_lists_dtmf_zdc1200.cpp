// DTMF encode systems, the phone list, ZDC1200 systems and ZDC1200 contacts.

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_codes.h"
#include "image/list_records.h"

namespace cw {

namespace {

// These maximum digit values are passed to packIdText. System IDs stop at E, while contact IDs
// also allow F.
constexpr unsigned kSystemIdMaxDigit = 0xE;   // system IDs take the digits 0-9 and A-E
constexpr unsigned kContactIdMaxDigit = 0xF;  // contact IDs 0-9 and A-F

}  // namespace

// --- DTMF ------------------------------------------------------------------------------------

std::string CDMRDoc::GetDtmfSystemName(int i) const {
    // Names of DTMF systems, the phone list and ZDC1200 entries all go through the shared list
    // name code.
    return listName(ListId::DtmfSystems, i);
}

void CDMRDoc::SetDtmfSystemName(int i, std::string_view text) {
    setListName(ListId::DtmfSystems, i, text);
}

// The BOT and EOT codes, and the phone number below, are returned as text by their record fields'
// get.
std::string CDMRDoc::GetDtmfBotCodeText(int i) const {
    return get(listRecord(ListId::DtmfSystems, i), DtmfSystemRecord::BotCode);
}

std::string CDMRDoc::GetDtmfEotCodeText(int i) const {
    return get(listRecord(ListId::DtmfSystems, i), DtmfSystemRecord::EotCode);
}

std::string CDMRDoc::GetPhoneEntryName(int i) const {
    return listName(ListId::PhoneList, i);
}

void CDMRDoc::SetPhoneEntryName(int i, std::string_view text) {
    setListName(ListId::PhoneList, i, text);
}

std::string CDMRDoc::GetPhoneNumberText(int i) const {
    return get(listRecord(ListId::PhoneList, i), PhoneListEntry::Number);
}

// --- ZDC1200 systems -------------------------------------------------------------------------

std::string CDMRDoc::GetZdc1200SystemName(int i) const {
    return listName(ListId::Zdc1200Systems, i);
}

void CDMRDoc::SetZdc1200SystemName(int i, std::string_view text) {
    setListName(ListId::Zdc1200Systems, i, text);
}

// The primary ID is read as four nibbles and then passed through limitIdText. The setter pads the
// text to four digits, limits it the same way, and packs it with E as the highest digit allowed.
std::string CDMRDoc::GetZdc1200PrimaryIdText(int i) const {
    const std::uint16_t v =
        get(listRecord(ListId::Zdc1200Systems, i), Zdc1200SystemRecord::PrimaryId);
    return limitIdText(nibbleText(v, 4, true));
}

void CDMRDoc::SetZdc1200PrimaryIdText(int i, std::string_view text) {
    const std::string id = limitIdText(padIdText(text, 4));
    set(listRecord(ListId::Zdc1200Systems, i), Zdc1200SystemRecord::PrimaryId,
        packIdText(id, kSystemIdMaxDigit));
}

// Only three nibbles are shown as text. The setter below always stores E as the fourth, top digit.
std::string CDMRDoc::GetZdc1200GroupIdText(int i) const {
    const std::uint16_t v =
        get(listRecord(ListId::Zdc1200Systems, i), Zdc1200SystemRecord::GroupId);
    return nibbleText(v, 3, true);
}

// The text is padded to three digits, then "E" is put in front, and the four digits are packed
// with E as the highest allowed digit.
void CDMRDoc::SetZdc1200GroupIdText(int i, std::string_view text) {
    // The top digit of a group ID is always E.
    const std::string id = "E" + padIdText(text, 3);
    set(listRecord(ListId::Zdc1200Systems, i), Zdc1200SystemRecord::GroupId,
        packIdText(id, kSystemIdMaxDigit));
}

// --- ZDC1200 contacts ------------------------------------------------------------------------

void CDMRDoc::SetZdc1200ContactCount(int n) {
    // A count outside 1..kZdc1200ContactCapacity is stored as 1. Then each of the first n contacts
    // has any call type above 2 reset to 1, and the number of type-1 contacts is stored. For
    // example, with n = 3 and types 0, 5, 1, the 5 becomes 1 and the stored type-1 count is 2.
    if (n < 1 || n > kZdc1200ContactCapacity) n = 1;
    setU16le(image_.at(kZdc1200ContactCountAt), static_cast<std::uint16_t>(n));
    int type1 = 0;
    for (int i = 0; i < n; ++i) {
        std::uint8_t& type =
            ref(listRecord(ListId::Zdc1200Contacts, i), Zdc1200ContactRecord::CallType);
        if (type > 2) type = 1;
        type1 += type == 1;
    }
    setU16le(image_.at(kZdc1200Type1CountAt), static_cast<std::uint16_t>(type1));
}

std::string CDMRDoc::GetZdc1200ContactName(int i) const {
    return listName(ListId::Zdc1200Contacts, i);
}

void CDMRDoc::SetZdc1200ContactName(int i, std::string_view text) {
    setListName(ListId::Zdc1200Contacts, i, text);
}

// The contact ID is read as four nibbles. The setter pads the text to four digits and packs it
// with F allowed as a digit, unlike system IDs.
std::string CDMRDoc::GetZdc1200ContactIdText(int i) const {
    const std::uint16_t v =
        get(listRecord(ListId::Zdc1200Contacts, i), Zdc1200ContactRecord::ContactId);
    return nibbleText(v, 4, false);
}

void CDMRDoc::SetZdc1200ContactIdText(int i, std::string_view text) {
    set(listRecord(ListId::Zdc1200Contacts, i), Zdc1200ContactRecord::ContactId,
        packIdText(padIdText(text, 4), kContactIdMaxDigit));
}

}  // namespace cw
