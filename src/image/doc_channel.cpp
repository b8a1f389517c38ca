// Channel records, names and contact words. Each accessor is a thin view over one field of
// ChannelRecord; the few read rules and clamps are spelled out where they apply.

#include <cstring>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/tone_word.h"

namespace cw {

namespace {

using R = ChannelRecord;
using W = ChannelContactWord;

// The timer getters write this value back when the stored field is 0. The setters store it for any
// value outside 1..255, so SetChannelCallAnswerTime(i, 300) stores 10.
constexpr int kDefaultSeconds = 10;  // auto reset and call answer time when unset
// Highest scan list number kept. A stored 33 is reset to 0 by GetChannelScanList, and the setter
// stores 0 for -1 or 33.
constexpr int kMaxScanList = 32;

}  // namespace

// --- count and raw fields --------------------------------------------------------------------

int CDMRDoc::channelCount() {
    // Not const: a stored count of 0 or above CHANNEL_CAPACITY is written back as 1 before being
    // returned, so merely reading the count can change the image. peekChannelCount gives the same
    // answer without writing.
    std::uint8_t* at = image_.at(kChannelCountAt);
    const int n = u16le(at);
    if (n == 0 || n > CHANNEL_CAPACITY) {
        setU16le(at, 1);
        return 1;
    }
    return n;
}

// Follows the same read rule as channelCount but leaves a bad stored count in place. A const
// caller therefore sees 1 while the image may still hold 0.
int CDMRDoc::peekChannelCount() const {
    const int n = u16le(image_.at(kChannelCountAt));
    return n == 0 || n > CHANNEL_CAPACITY ? 1 : n;
}

// Unlike the read side there is no range check. The value is stored as given, cast to 16 bits
// little-endian, so a later channelCount turns a stored 0 into 1.
void CDMRDoc::setChannelCount(int count) {
    setU16le(image_.at(kChannelCountAt), static_cast<std::uint16_t>(count));
}

// Every bit-field getter below goes through here and returns the field as stored. Only the getters
// that say so clamp or repair the value.
int CDMRDoc::channelBits(int i, BitField field) const {
    return static_cast<int>(bits(channelRecord(i), field));
}

// The value is handed to setBits as unsigned. Setters that pass `on != 0` or `value > 0` store
// only 0 or 1; the rest pass the caller's value through unchanged.
void CDMRDoc::setChannelBits(int i, BitField field, int value) {
    setBits(channelRecord(i), field, static_cast<unsigned>(value));
}

// --- frequencies and tones -------------------------------------------------------------------

std::string CDMRDoc::GetChannelFreqText(int i, bool receive) const {
    // `receive` selects the RxFreq field, otherwise TxFreq.
    return get(channelRecord(i), receive ? R::RxFreq : R::TxFreq);
}

bool CDMRDoc::SetChannelFreqText(int i, bool receive, std::string_view text) {
    return set(channelRecord(i), receive ? R::RxFreq : R::TxFreq, text);
}

std::string CDMRDoc::GetChannelOffsetFreqText(int i) const {
    return get(channelRecord(i), R::OffsetFreq);
}

bool CDMRDoc::SetChannelOffsetFreqText(int i, std::string_view text) {
    return set(channelRecord(i), R::OffsetFreq, text);
}

// The `cw::` qualification is needed because an unqualified call inside the member would find this
// member itself rather than the free formatter. `decode` selects RxTone, otherwise TxTone.
std::string CDMRDoc::FormatToneWord(int i, bool decode) const {
    return cw::FormatToneWord(get(channelRecord(i), decode ? R::RxTone : R::TxTone));
}

// The text is first turned into a tone word by ToneWordFromText, and that word is what the record
// stores.
void CDMRDoc::SetToneText(int i, bool decode, std::string_view text) {
    set(channelRecord(i), decode ? R::RxTone : R::TxTone, ToneWordFromText(text));
}

// --- bit fields ------------------------------------------------------------------------------

int CDMRDoc::GetChannelType(int i) const {
    return channelBits(i, R::ChannelType);
}
void CDMRDoc::SetChannelType(int i, int type) {
    // A type outside 0..2 is stored as 0. The type is written both to the record and to the
    // contact word's type bits. SetChannelContact rewrites that word with its type bits as 0, so
    // setting the contact after the type leaves the word's copy at 0.
    if (type < 0 || type > 2) type = 0;
    setChannelBits(i, R::ChannelType, type);
    setBits(image_.at(channelContactWordAddress(i)), W::TypeBits, static_cast<unsigned>(type));
}

int CDMRDoc::GetChannelRxOnly(int i) const {
    return channelBits(i, R::RxOnly);
}
void CDMRDoc::SetChannelRxOnly(int i, int on) {
    // `on != 0` collapses any nonzero input, for example 5 or -1, to 1.
    setChannelBits(i, R::RxOnly, on != 0);
}
int CDMRDoc::GetChannelSquelch(int i) const {
    return channelBits(i, R::Squelch);
}
int CDMRDoc::GetChannelLoneWorker(int i) const {
    return channelBits(i, R::LoneWorker);
}
void CDMRDoc::SetChannelLoneWorker(int i, int on) {
    setChannelBits(i, R::LoneWorker, on != 0);
}
int CDMRDoc::GetChannelPowerLevel(int i) const {
    return channelBits(i, R::PowerLevel);
}
void CDMRDoc::SetChannelPowerLevel(int i, int level) {
    // The level is stored as given, with no range check.
    setChannelBits(i, R::PowerLevel, level);
}
int CDMRDoc::GetChannelWideNarrow(int i) const {
    return channelBits(i, R::WideNarrow);
}
void CDMRDoc::SetChannelWideNarrow(int i, int value) {
    // `value > 0` maps negative input to 0, unlike the `on != 0` setters, which would store 1 for
    // -1.
    setChannelBits(i, R::WideNarrow, value > 0);
}

int CDMRDoc::GetChannelAutoStartScan(int i) const {
    return channelBits(i, R::AutoStartScan);
}
void CDMRDoc::SetChannelAutoStartScan(int i, int on) {
    setChannelBits(i, R::AutoStartScan, on != 0);
}
int CDMRDoc::GetChannelAutoRoaming(int i) const {
    return channelBits(i, R::AutoRoaming);
}
void CDMRDoc::SetChannelAutoRoaming(int i, int on) {
    setChannelBits(i, R::AutoRoaming, on != 0);
}
int CDMRDoc::GetChannelScanList(int i) {
    const int v = channelBits(i, R::ScanList);
    if (v > kMaxScanList) {
        setChannelBits(i, R::ScanList, 0);
        return 0;
    }
    return v;
}
void CDMRDoc::SetChannelScanList(int i, int list) {
    // Outside 0..32 the setter stores 0, so 40 becomes 0 rather than 32.
    setChannelBits(i, R::ScanList, (list < 0 || list > kMaxScanList) ? 0 : list);
}

int CDMRDoc::GetChannelAutoDetectTxMode(int i) const {
    return channelBits(i, R::AutoDetectTxMode);
}
void CDMRDoc::SetChannelAutoDetectTxMode(int i, int mode) {
    setChannelBits(i, R::AutoDetectTxMode, mode);
}
void CDMRDoc::SetChannelDigitalTxAdmit(int i, int admit) {
    setChannelBits(i, R::DigitalTxAdmit, admit);
}
int CDMRDoc::GetChannelAnalogTxAdmit(int i) const {
    return channelBits(i, R::AnalogTxAdmit);
}

void CDMRDoc::SetChannelEmergencyAlarmIndication(int i, int on) {
    setChannelBits(i, R::EmergencyAlarmIndication, on != 0);
}
void CDMRDoc::SetChannelEmergencyAlarmAck(int i, int on) {
    setChannelBits(i, R::EmergencyAlarmAck, on != 0);
}
void CDMRDoc::SetChannelEmergencyCallIndication(int i, int on) {
    setChannelBits(i, R::EmergencyCallIndication, on != 0);
}

int CDMRDoc::GetChannelPrivateCallConfirmed(int i) const {
    return channelBits(i, R::PrivateCallConfirmed);
}
void CDMRDoc::SetChannelPrivateCallConfirmed(int i, int on) {
    setChannelBits(i, R::PrivateCallConfirmed, on != 0);
}
int CDMRDoc::GetChannelShortDataSignificanceBit(int i) const {
    return channelBits(i, R::ShortDataSignificanceBit);
}
void CDMRDoc::SetChannelShortDataSignificanceBit(int i, int on) {
    setChannelBits(i, R::ShortDataSignificanceBit, on != 0);
}
int CDMRDoc::GetChannelAccessPolicy(int i) const {
    return channelBits(i, R::AccessPolicy);
}
void CDMRDoc::SetChannelAccessPolicy(int i, int policy) {
    setChannelBits(i, R::AccessPolicy, policy);
}

int CDMRDoc::GetChannelDirectDualCapacity(int i) const {
    return channelBits(i, R::DirectDualCapacity);
}
void CDMRDoc::SetChannelDirectDualCapacity(int i, int on) {
    setChannelBits(i, R::DirectDualCapacity, on != 0);
}
int CDMRDoc::GetChannelSlot(int i) const {
    return channelBits(i, R::Slot);
}
void CDMRDoc::SetChannelSlot(int i, int value) {
    // Only 0 or 1 is stored: 2 stores 1, while 0 or -1 stores 0.
    setChannelBits(i, R::Slot, value > 0);
}
int CDMRDoc::GetChannelColorCode(int i) const {
    return channelBits(i, R::ColorCode);
}

int CDMRDoc::GetChannelEncryption(int i) const {
    return channelBits(i, R::Encryption);
}
void CDMRDoc::SetChannelEncryption(int i, int on) {
    setChannelBits(i, R::Encryption, on != 0);
}
int CDMRDoc::GetChannelEncryptKey(int i) const {
    return channelBits(i, R::EncryptKey);
}
void CDMRDoc::SetChannelEncryptKey(int i, int key) {
    setChannelBits(i, R::EncryptKey, key);
}

int CDMRDoc::GetChannelDmrId(int i) const {
    return channelBits(i, R::DmrId);
}
// The entry number is stored as given; nothing here checks it against the DMR ID list's count.
void CDMRDoc::SetChannelDmrId(int i, int entry) {
    setChannelBits(i, R::DmrId, entry);
}
int CDMRDoc::GetChannelRxGroupList(int i) const {
    return channelBits(i, R::RxGroupList);
}
void CDMRDoc::SetChannelRxGroupList(int i, int list) {
    setChannelBits(i, R::RxGroupList, list);
}
void CDMRDoc::SetChannelAprsPttMode(int i, int mode) {
    setChannelBits(i, R::AprsPttMode, mode);
}

int CDMRDoc::GetChannelOffsetDirection(int i) const {
    return channelBits(i, R::OffsetDirection);
}
void CDMRDoc::SetChannelOffsetDirection(int i, int direction) {
    setChannelBits(i, R::OffsetDirection, direction);
}
int CDMRDoc::GetChannelScrambler(int i) const {
    return channelBits(i, R::Scrambler);
}
void CDMRDoc::SetChannelScrambler(int i, int on) {
    setChannelBits(i, R::Scrambler, on != 0);
}
void CDMRDoc::SetChannelVox(int i, int on) {
    setChannelBits(i, R::Vox, on != 0);
}
int CDMRDoc::GetChannelDtmfSystem(int i) const {
    return channelBits(i, R::DtmfSystem);
}

int CDMRDoc::GetChannelPttIdDisplay(int i) const {
    return channelBits(i, R::PttIdDisplay);
}
void CDMRDoc::SetChannelPttIdDisplay(int i, int on) {
    setChannelBits(i, R::PttIdDisplay, on != 0);
}
int CDMRDoc::GetChannelRxSquelchMode(int i) const {
    return channelBits(i, R::RxSquelchMode);
}
void CDMRDoc::SetChannelRxSquelchMode(int i, int mode) {
    setChannelBits(i, R::RxSquelchMode, mode);
}
int CDMRDoc::GetChannelMonitorSquelchMode(int i) const {
    return channelBits(i, R::MonitorSquelchMode);
}
void CDMRDoc::SetChannelMonitorSquelchMode(int i, int mode) {
    setChannelBits(i, R::MonitorSquelchMode, mode);
}
int CDMRDoc::GetChannelChangeSquelchMode(int i) const {
    return channelBits(i, R::ChannelChangeSquelchMode);
}

int CDMRDoc::GetChannelRxSignalingSystem(int i) const {
    return channelBits(i, R::RxSignalingSystem);
}
void CDMRDoc::SetChannelRxSignalingSystem(int i, int system) {
    setChannelBits(i, R::RxSignalingSystem, system);
}
int CDMRDoc::GetChannelTxSignalingSystem(int i) const {
    return channelBits(i, R::TxSignalingSystem);
}
void CDMRDoc::SetChannelTxSignalingSystem(int i, int system) {
    setChannelBits(i, R::TxSignalingSystem, system);
}

void CDMRDoc::SetChannelTalkAroundStatus(int i, int status) {
    setChannelBits(i, R::TalkAroundStatus, status);
}
void CDMRDoc::SetChannelTalkAround(int i, int on) {
    setChannelBits(i, R::TalkAround, on != 0);
}
int CDMRDoc::GetChannelSignalingType(int i) const {
    return channelBits(i, R::SignalingType);
}

int CDMRDoc::GetChannelAprsReportMode(int i) const {
    return channelBits(i, R::AprsReportMode);
}
int CDMRDoc::GetChannelAprsReportChannel(int i) const {
    // A stored 8 or above reads as 0 but, unlike the scan list, is not written back.
    const int v = channelBits(i, R::AprsReportChannel);
    return v >= 8 ? 0 : v;
}
int CDMRDoc::GetChannelAnalogAprsReportFreq(int i) const {
    // A stored 9 or above reads as 0 and is not written back.
    const int v = channelBits(i, R::AnalogAprsReportFreq);
    return v >= 9 ? 0 : v;
}

// Not const: a stored 0 is replaced by 10 in the image and 10 is returned. Any nonzero value comes
// back unchanged.
int CDMRDoc::GetChannelAutoResetTime(int i) {
    const int v = channelBits(i, R::AutoResetTime);
    if (v == 0) {
        setChannelBits(i, R::AutoResetTime, kDefaultSeconds);
        return kDefaultSeconds;
    }
    return v;
}
void CDMRDoc::SetChannelAutoResetTime(int i, int seconds) {
    // Zero or 256, for example, store 10; 1..255 are stored as given.
    setChannelBits(i, R::AutoResetTime, (seconds < 1 || seconds > 255) ? kDefaultSeconds : seconds);
}
int CDMRDoc::GetChannelCallAnswerTime(int i) {
    const int v = channelBits(i, R::CallAnswerTime);
    if (v == 0) {
        setChannelBits(i, R::CallAnswerTime, kDefaultSeconds);
        return kDefaultSeconds;
    }
    return v;
}
void CDMRDoc::SetChannelCallAnswerTime(int i, int seconds) {
    setChannelBits(i, R::CallAnswerTime,
                   (seconds < 1 || seconds > 255) ? kDefaultSeconds : seconds);
}
int CDMRDoc::GetChannelStepFreq(int i) const {
    return channelBits(i, R::StepFreq);
}
void CDMRDoc::SetChannelStepFreq(int i, int step) {
    setChannelBits(i, R::StepFreq, step);
}
int CDMRDoc::GetChannelAutoResetMode(int i) const {
    return channelBits(i, R::AutoResetMode);
}

// --- names -----------------------------------------------------------------------------------

std::string CDMRDoc::GetChannelName(int i) const {
    // Channels without a name slot read as an empty string. Otherwise exactly kChannelNameSize
    // bytes are decoded by GetFixedText.
    const auto at = channelNameAddress(i);
    if (!at) return {};
    return GetFixedText(kChannelNameSize, image_.at(*at));
}

bool CDMRDoc::storeChannelName(int i, std::string_view text) {
    const auto at = channelNameAddress(i);
    // Returns false and leaves the image unchanged when the channel has no name slot.
    if (!at) return false;
    SetFixedText(text, kChannelNameSize, image_.at(*at));
    return true;
}

// --- contact words ---------------------------------------------------------------------------

int CDMRDoc::GetChannelContact(int i) const {
    // The contact number is ContactHigh shifted above the eight ContactLow bits, the reverse of
    // how the setter packs it.
    const std::uint8_t* w = image_.at(channelContactWordAddress(i));
    return static_cast<int>(bits(w, W::ContactHigh) << 8 | bits(w, W::ContactLow));
}

// Bits 8-11 of the contact go into the top four bits of the word's first byte and bits 0-7 into
// the second byte. For example, 0x3A5 gives 0x30, 0xA5, and 0x1234 gives 0x20, 0x34, dropping bits
// above 11.
void CDMRDoc::SetChannelContact(int i, int contact) {
    std::uint8_t* w = image_.at(channelContactWordAddress(i));
    const auto n = static_cast<unsigned>(contact);
    w[0] = static_cast<std::uint8_t>(((n >> 8) & 0xF) << 4);  // type bits and bits 3-2 become 0
    w[1] = static_cast<std::uint8_t>(n & 0xFF);
}

// --- delete helpers --------------------------------------------------------------------------

void CDMRDoc::CopyNextChannel(int i) {
    // memmove keeps the copy correct even if the two records overlap. Only record i changes;
    // record i+1 keeps its old bytes until the next step or the caller overwrites it.
    std::memmove(channelRecord(i), channelRecord(i + 1), R::kSize);
}

// If channel i has no name slot nothing is written. If only i+1 lacks one, i's name is zero-filled
// so it does not keep a stale name.
void CDMRDoc::CopyNextChannelName(int i) {
    const auto to = channelNameAddress(i);
    if (!to) return;
    std::uint8_t* dst = image_.at(*to);
    if (const auto from = channelNameAddress(i + 1)) {
        std::memmove(dst, image_.at(*from), kChannelNameSize);
    } else {
        std::memset(dst, 0, kChannelNameSize);
    }
}

}  // namespace cw
