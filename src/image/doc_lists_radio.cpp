// The radio settings records: radio IDs, aliases and passwords, key availability, one-touch
// contacts, FM channel names, APRS and the DMR and analog emergency systems.

#include <algorithm>
#include <array>
#include <cstdio>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_codes.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using RS = RadioSettings;
using Net = NetworkSettings;
using Aprs = AprsRecord;

constexpr std::uint16_t kNoTone = 0xFFFF;
constexpr std::uint16_t kDefaultDcs = 0x8023;  // D023N
constexpr int kMinCtcssTenths = 650;
constexpr int kMaxCtcssTenths = 2600;
constexpr int kMaxOneTouchContact = 800;
constexpr unsigned kAlarmIdMaxDigit = 0xE;  // alarm IDs take the digits 0-9 and A-E

// Which function each programmable key may take: every key may take every function.
constexpr auto kKeyFunctionAvailability = [] {
    std::array<std::uint8_t, kProgrammableKeyCount * kKeyFunctionCount> table{};
    table.fill(1);
    return table;
}();

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Tenths of a hertz from a CTCSS text in hertz: one decimal kept, further ones dropped, the
// integer read up to the first non-digit. Saturates instead of overflowing.
int ctcssTenths(std::string_view text) {
    std::string s(text);
    s += s.find('.') == std::string::npos ? ".0" : "0";
    const std::size_t p = s.find('.');
    std::swap(s[p], s[p + 1]);  // the point one place to the right
    int t = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        t = std::min(t * 10 + (c - '0'), 100'000);
    }
    return t;
}

std::uint16_t toneWordFromAprsText(std::string_view text) {
    if (text.empty()) return kNoTone;
    const char first = text[0];
    if (first == 'D' || first == 'd') {
        if (text.size() == 5 && isOctal(text[1]) && isOctal(text[2]) && isOctal(text[3])) {
            const bool inverted = text[4] == 'I' || text[4] == 'i';
            const unsigned high = (inverted ? 0xC0u : 0x80u) + unsigned(text[1] - '0');
            const unsigned low = unsigned(text[2] - '0') * 16 + unsigned(text[3] - '0');
            return static_cast<std::uint16_t>(high << 8 | low);
        }
        return kDefaultDcs;
    }
    if (first >= '0' && first <= '9') {
        const int t = std::clamp(ctcssTenths(text), kMinCtcssTenths, kMaxCtcssTenths);
        // Four decimal digits as BCD, the first two in the high byte.
        return static_cast<std::uint16_t>((t / 1000) << 12 | (t / 100 % 10) << 8 |
                                          (t / 10 % 10) << 4 | (t % 10));
    }
    return kNoTone;
}

}  // namespace

// --- radio IDs, aliases, passwords -----------------------------------------------------------

void CDMRDoc::SetRadioId(std::uint32_t id) {
    set(image_.data(), RS::RadioDmrId, id & 0xFFFFFFu);
    std::uint8_t& subnet = ref(image_.data(), Net::RadioSubnet);
    if (subnet < kRadioSubnetMin || subnet > kRadioSubnetMax) subnet = kRadioSubnetDefault;
    // The console address becomes subnet.ID, as radios and files have always had it; the server
    // address keeps its value until the network page's address is next edited.
    set(image_.data(), Net::ConsoleIp,
        (static_cast<std::uint32_t>(subnet) << 24) | (id & 0xFFFFFFu));
}

void CDMRDoc::SetServiceRadioId(std::int64_t id) {
    set(image_.data(), Net::ServiceRadioId,
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(id, 1, kMaxRadioId)));
}

void CDMRDoc::SetMinRadioId(std::uint32_t id) {
    set(image_.data(), RS::MinRadioId, id);
}

void CDMRDoc::SetMaxRadioId(std::uint32_t id) {
    set(image_.data(), RS::MaxRadioId, id);
}

std::string CDMRDoc::GetRadioAlias1Text() const {
    return get(image_.data(), RS::RadioAlias1);
}

std::string CDMRDoc::GetRadioAlias2Text() const {
    return get(image_.data(), RS::RadioAlias2);
}

std::string CDMRDoc::GetRadioAliasText() const {
    return get(image_.data(), RS::RadioAlias);
}

std::string CDMRDoc::GetRadioPasswordText() const {
    return get(image_.data(), RS::RadioPassword);
}

std::string CDMRDoc::GetWritePasswordText() const {
    return get(image_.data(), RS::WritePassword);
}

std::string CDMRDoc::GetReadPasswordText() const {
    return get(image_.data(), RS::ReadPassword);
}

// --- keys, one-touch calls, FM channels ------------------------------------------------------

int CDMRDoc::IsKeyFunctionAllowed(int k, int c) const {
    if (k < 0 || k >= kProgrammableKeyCount || c < 0 || c >= kKeyFunctionCount) return 0;
    return kKeyFunctionAvailability[static_cast<std::size_t>(k * kKeyFunctionCount + c)];
}

void CDMRDoc::SetOneTouchContact(int i, int contact) {
    if (contact < 0 || contact > kMaxOneTouchContact) contact = 0;
    setU16le(image_.at(oneTouchContactWordAddress(i)), static_cast<std::uint16_t>(contact));
}

std::string CDMRDoc::GetFmChannelName(int i) const {
    return listName(ListId::FmChannels, i);
}

// --- APRS ------------------------------------------------------------------------------------

std::string CDMRDoc::GetAprsLatitudeText() const {
    return get(image_.data(), Aprs::Latitude);
}

std::string CDMRDoc::GetAprsLongitudeText() const {
    return get(image_.data(), Aprs::Longitude);
}

void CDMRDoc::SetAprsTargetId(std::int64_t id) {
    if (id < 1 || id > kMaxRadioId) id = 1;
    set(image_.data(), Aprs::TargetId, static_cast<std::uint32_t>(id));
}

std::string CDMRDoc::GetAprsCallSign() const {
    return get(image_.data(), Aprs::CallSign);
}

std::string CDMRDoc::GetAprsPath1() const {
    return get(image_.data(), Aprs::Path1);
}

std::string CDMRDoc::GetAprsPath2() const {
    return get(image_.data(), Aprs::Path2);
}

std::string CDMRDoc::GetAprsToneText() const {
    const unsigned word = get(image_.data(), Aprs::Tone);
    const unsigned low = word & 0xFFu;
    const unsigned high = word >> 8;
    if (high == 0xFF) return {};
    char buf[16];
    if (high & 0x80)
        std::snprintf(buf, sizeof buf, high >= 0xC0 ? "D%x%02xI" : "D%x%02xN", high & 0x0F, low);
    else
        std::snprintf(buf, sizeof buf, "%x%x.%x", high, low >> 4, low & 0x0F);
    return buf;
}

void CDMRDoc::SetAprsToneText(std::string_view text) {
    set(image_.data(), Aprs::Tone, toneWordFromAprsText(text));
}

std::string CDMRDoc::GetAprsTxFreqText(int k) const {
    return get(image_.data(), Aprs::TxFrequency[k]);
}

std::string CDMRDoc::GetAprsDescription() const {
    return get(image_.data(), Aprs::Description);
}

// --- emergency systems -----------------------------------------------------------------------

std::string CDMRDoc::GetDmrEmergencyName(int i) const {
    return listName(ListId::DmrEmergencySystems, i);
}

void CDMRDoc::SetDmrEmergencyName(int i, std::string_view text) {
    setListName(ListId::DmrEmergencySystems, i, text);
}

std::string CDMRDoc::GetEmergencyName(int i) {
    using A = AnalogEmergencySystem;
    std::uint8_t* record = listRecord(ListId::AnalogEmergencySystems, i);
    if (record[0] == 0x00 || record[0] == 0xFF) {
        SetEmergencyName(i, {});
        return listName(ListId::AnalogEmergencySystems, i);
    }
    set(record, A::NameEnd, 0);  // a full 16-byte name ends there
    return listName(ListId::AnalogEmergencySystems, i);
}

void CDMRDoc::SetEmergencyName(int i, std::string_view text) {
    setListName(ListId::AnalogEmergencySystems, i, text);
}

std::string CDMRDoc::GetEmergencyIdText(int i) const {
    const std::uint16_t v =
        get(listRecord(ListId::AnalogEmergencySystems, i), AnalogEmergencySystem::AlarmId);
    return limitIdText(nibbleText(v, 4, true));
}

void CDMRDoc::SetEmergencyIdText(int i, std::string_view text) {
    // Upper-cased before the range test, so "a123" stays A123 instead of sorting above DEEE.
    std::string id = padIdText(text, 4);
    for (char& c : id)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    id = limitIdText(id);
    // The digits run to E; a text still holding another character (an F inside, such as
    // 0F00) names no identity, and the stored one stays.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'E'))) return;
    set(listRecord(ListId::AnalogEmergencySystems, i), AnalogEmergencySystem::AlarmId,
        packIdText(id, kAlarmIdMaxDigit));
}

}  // namespace cw
