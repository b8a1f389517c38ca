/*
 * Implements the keys page rules over the document's byte image: key-pair and list-2 enablement
 * from bits of the stored version reply, the key function bytes, the long-press byte and the
 * one-touch call lists. Entry records are reached through oneTouchAddress, contact words through
 * oneTouchContactWordAddress, and a contact's call type through its DMR contact list record.
 * peekOneTouchWord, oneTouchCellText and oneTouchCellEditable apply repairs only to what they
 * return, while oneTouchWord, fillOneTouchRow, oneTouchChoices and the commits write repairs back.
 * A commit looks its position up in the choices the begin-edit built, so the same OneTouchChoices
 * must be passed to it.
 */
#include "rules/settings/key_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/dmr_contact_list.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "settings/setting.h"

namespace cw {

namespace {

constexpr int kLongPressMin = 5;   // tenths
constexpr int kLongPressMax = 50;  // tenths
// The stored byte counts half seconds, so one unit is 5 tenths: a byte of 3 shows as 15 tenths,
// that is 1.5 s.
constexpr int kLongPressStep = 5;
// Contact words run from 1 to this capacity and name slot word - 1; word 0 means no contact.
constexpr int kMaxContactWord = kDmrContactCapacity;
// The 2-tone list entries and telegrams a target list offers at most.
constexpr int kMaxTargets = 32;
// The call type whose row also takes a quick text.
constexpr int kCallTypeWithText = 3;

// Byte n of the first stored version reply record.
std::uint8_t versionByte(const CDMRDoc& doc, int n) {
    return doc.at(kVersionReplyAt[0])[n];
}

std::uint8_t* entry(CDMRDoc& doc, int e) {
    return doc.at(oneTouchAddress(e));
}
const std::uint8_t* entry(const CDMRDoc& doc, int e) {
    return doc.at(oneTouchAddress(e));
}

// A word outside 1..kMaxContactWord, including 0, yields type 0 without reading any record.
int contactType(const CDMRDoc& doc, int word) {
    if (word < 1 || word > kMaxContactWord) return 0;
    return get(doc.listRecord(ListId::DmrContacts, word - 1), DmrContactRecord::CallType);
}

// The count byte of a list the targets come from, never above 32.
int targetCount(const CDMRDoc& doc, std::uint32_t countAt) {
    // For example, a stored count of 40 offers 32 targets.
    return std::min<int>(*doc.at(countAt), kMaxTargets);
}

std::string none() {
    return g_Setting.GetLangString("IDS_NONE");
}

// The shown number is one above the index, so index 0 reads as "... 1".
std::string telegramText(int index) {
    return g_Setting.GetLangString("ISDC_Telegram") + " " + std::to_string(index + 1);
}

// The call type a stored value shows with the contact it names, repaired as the row fill does.
int fittingCallType(int word, int type, int callType) {
    if (word == 0) return 0;
    if (type == kDmrCallPrivate) return callType == 2 ? 0 : callType;
    return (callType == 1 || callType > 3) ? 0 : callType;
}

}  // namespace

// --- keys ---------------------------------------------------------------------------------------

bool keyPairEnabled(const CDMRDoc& doc, int pair) {
    // Pairs 1 to 8 map to bits 0 to 7, so pair 3 tests bit 2. A pair above 8 or below 0 is never
    // enabled.
    if (pair == 0) return true;
    if (pair < 1 || pair > 8) return false;
    return (versionByte(doc, 2) >> (pair - 1)) & 1u;
}

bool oneTouchList2Enabled(const CDMRDoc& doc) {
    return (versionByte(doc, 1) >> 3) & 1u;
}

int keyFunctionPosition(const CDMRDoc& doc, int k) {
    // A code at or above kKeyFunctionCount, or one the document does not allow for key k, shows as
    // position 0.
    const int code = get(doc.image().data(), Field<U8>{keyFunctionCodeAddress(k)});
    return code < kKeyFunctionCount && doc.IsKeyFunctionAllowed(k, code) ? code : 0;
}

void setKeyFunctionPosition(CDMRDoc& doc, int k, int p) {
    // A negative position means no selection and leaves the byte as it is.
    if (p < 0) return;
    set(doc.image().data(), Field<U8>{keyFunctionCodeAddress(k)},
        static_cast<std::uint8_t>(p < kKeyFunctionCount ? p : 0));
}

int longPressTenths(const CDMRDoc& doc) {
    // For example, a stored 4 shows as 20 tenths (2.0 s).
    return get(doc.image().data(), KeySettings::LongPress) * kLongPressStep;
}

SpanSettings longPressSpan() {
    SpanSettings s;
    s.m_nKind = kSpanTenths;
    s.m_nMin = kLongPressMin;
    s.m_nMax = kLongPressMax;
    s.m_nStep = kLongPressStep;
    s.m_bWrap = 1;
    return s;
}

// Integer division truncates after the clamp: 23 tenths stores 4 (2.0 s), and 60 is clamped to 50
// and stores 10.
void setLongPressTenths(CDMRDoc& doc, int tenths) {
    set(doc.image().data(), KeySettings::LongPress,
        static_cast<std::uint8_t>(std::clamp(tenths, kLongPressMin, kLongPressMax) /
                                  kLongPressStep));
}

// --- one-touch list 1 ---------------------------------------------------------------------------

std::vector<int> oneTouchCallTypes(int type) {
    // These values become choices.values, so a commit stores the value at a position rather than
    // the position itself.
    if (type == kDmrCallPrivate) return {0, 1, 3, 4, 5, 6, 7, 8};
    return {0, 2, 3};
}

int peekOneTouchWord(const CDMRDoc& doc, int e) {
    // The word is 16-bit little-endian; anything above capacity reads as 0, the same as no
    // contact.
    const int w = u16le(doc.at(oneTouchContactWordAddress(e)));
    return w > kMaxContactWord ? 0 : w;
}

int oneTouchWord(CDMRDoc& doc, int e) {
    const int w = peekOneTouchWord(doc, e);
    // It writes only when the repair changed the word, so a valid word leaves the image untouched.
    if (w != u16le(doc.at(oneTouchContactWordAddress(e)))) doc.SetOneTouchContact(e, w);
    return w;
}

void fillOneTouchRow(CDMRDoc& doc, int e) {
    const int w = oneTouchWord(doc, e);
    std::uint8_t* rec = entry(doc, e);
    // Only DMR rows get their call type repaired; rows of other modes keep the stored byte.
    if (get(rec, OneTouchEntry::CallMode) == static_cast<int>(OneTouchCallMode::Dmr))
        set(rec, OneTouchEntry::CallType,
            static_cast<std::uint8_t>(
                fittingCallType(w, contactType(doc, w), get(rec, OneTouchEntry::CallType))));
}

bool oneTouchCellEditable(const CDMRDoc& doc, int e, int column) {
    const std::uint8_t* rec = entry(doc, e);
    const int m = get(rec, OneTouchEntry::CallMode);
    // The peeked word is used, so a stored word above capacity counts as no contact here too.
    const bool dmrWithContact =
        m == static_cast<int>(OneTouchCallMode::Dmr) && peekOneTouchWord(doc, e) != 0;
    switch (column) {
        case kOneTouchMode:
            return true;
        case kOneTouchTarget:
            return m != static_cast<int>(OneTouchCallMode::None);
        case kOneTouchCallType:
            return dmrWithContact;
        case kOneTouchQuickText:
            // The test uses the stored call type, not the repaired one that the cell text shows.
            return dmrWithContact && get(rec, OneTouchEntry::CallType) == kCallTypeWithText;
        default:
            return false;
    }
}

std::string oneTouchCellText(const CDMRDoc& doc, int e, int column) {
    const std::uint8_t* rec = entry(doc, e);
    const int m = get(rec, OneTouchEntry::CallMode);
    const int w = peekOneTouchWord(doc, e);
    switch (column) {
        case kOneTouchLabel:
            return g_Setting.GetLangItem("OneTouchCall_Item", e);
        case kOneTouchMode:
            // A mode the list does not hold shows nothing.
            return isKnownCallMode(m) ? g_Setting.GetLangItem("CallMode", m) : std::string();
        case kOneTouchTarget:
            switch (static_cast<OneTouchCallMode>(m)) {
                case OneTouchCallMode::None:
                    return none();
                case OneTouchCallMode::TwoTone:
                    // A target byte at or beyond the 2-tone list capacity shows an empty text.
                    return get(rec, OneTouchEntry::Target) < kTwoToneListCapacity
                               ? doc.GetTwoToneListName(get(rec, OneTouchEntry::Target))
                               : std::string();
                case OneTouchCallMode::FiveTone:
                    return telegramText(get(rec, OneTouchEntry::Target));
                default:
                    // DMR and unknown modes both land here and show the name of slot w - 1.
                    return w == 0 ? none() : doc.GetDmrContactName(w - 1);
            }
        case kOneTouchCallType: {
            int t = get(rec, OneTouchEntry::CallType);
            // Only DMR rows show the repaired call type; other modes show the stored byte as it
            // is.
            if (m == static_cast<int>(OneTouchCallMode::Dmr))
                t = fittingCallType(w, contactType(doc, w), t);
            return g_Setting.GetLangItem("CallType", t);
        }
        case kOneTouchQuickText: {
            const int q = get(rec, OneTouchEntry::QuickText);
            if (q == 0) return none();
            // Quick texts are 1-based, so q names text q - 1; a q above capacity shows nothing.
            return q <= kQuickTextCapacity ? doc.GetQuickText(q - 1) : std::string();
        }
        default:
            return {};
    }
}

OneTouchChoices oneTouchContactChoices(CDMRDoc& doc) {
    OneTouchChoices c;
    c.texts.push_back(none());
    c.values.push_back(0);
    const int contacts = usedDmrContactCount(doc);
    // Once the index is sound every row names a used slot: one repair, then plain reads.
    ensureDmrContactIndexes(doc);
    for (int k = 0; k < contacts; ++k) {
        // Rows without a slot and all-call contacts are skipped. Each value is the slot plus one,
        // the contact word a commit stores.
        const std::optional<int> slot = peekDmrContactSlotOfRow(doc, k);
        if (!slot || contactType(doc, *slot + 1) == kDmrCallAll) continue;
        c.texts.push_back(doc.GetDmrContactName(*slot));
        c.values.push_back(*slot + 1);
    }
    return c;
}

OneTouchChoices oneTouchChoices(CDMRDoc& doc, int e, int column) {
    OneTouchChoices c;
    const auto add = [&c](std::string text, int value) {
        c.texts.push_back(std::move(text));
        c.values.push_back(value);
    };
    const std::uint8_t* rec = entry(doc, e);
    switch (column) {
        case kOneTouchMode:
            // The list stops at the first mode without a language text, so fewer than
            // kOneTouchCallModeCount modes may be offered.
            for (int m = 0; m < kOneTouchCallModeCount; ++m) {
                std::string text = g_Setting.GetLangItem("CallMode", m);
                if (text.empty()) break;
                add(std::move(text), m);
            }
            break;
        case kOneTouchTarget:
            switch (static_cast<OneTouchCallMode>(get(rec, OneTouchEntry::CallMode))) {
                case OneTouchCallMode::TwoTone:
                    for (int p = 0, n = targetCount(doc, kTwoToneListCountAt); p < n; ++p)
                        add(doc.GetTwoToneListName(p), p);
                    break;
                case OneTouchCallMode::FiveTone:
                    for (int p = 0, n = targetCount(doc, kFiveToneTelegramCountAt); p < n; ++p)
                        add(telegramText(p), p);
                    break;
                default:
                    // Every other mode, including DMR and damaged modes, offers the contact list,
                    // which replaces c as a whole.
                    c = oneTouchContactChoices(doc);
                    break;
            }
            break;
        case kOneTouchCallType: {
            // oneTouchWord writes a repaired word back. With no contact the list stays empty.
            const int w = oneTouchWord(doc, e);
            if (w == 0) break;
            for (int t : oneTouchCallTypes(contactType(doc, w)))
                add(g_Setting.GetLangItem("CallType", t), t);
            break;
        }
        case kOneTouchQuickText: {
            add(none(), 0);
            const int n = doc.listCount(ListId::QuickTexts);  // 0 or above 20: 1, written back
            // Values start at 1 because value 0 is taken by the leading none entry.
            for (int q = 0; q < n; ++q) add(doc.GetQuickText(q), q + 1);
            break;
        }
        default:
            break;
    }
    return c;
}

void commitOneTouch(CDMRDoc& doc, int e, int column, int p, const OneTouchChoices& choices) {
    if (p < 0) return;
    const int w = oneTouchWord(doc, e);
    std::uint8_t* rec = entry(doc, e);
    // Clears the row's contact word, target, call type and quick text, but not its mode.
    const auto clearRow = [&] {
        doc.SetOneTouchContact(e, 0);
        set(rec, OneTouchEntry::Target, 0);
        set(rec, OneTouchEntry::CallType, 0);
        set(rec, OneTouchEntry::QuickText, 0);
    };
    // A position past the end of the choices commits value 0.
    const int value = p < static_cast<int>(choices.values.size())
                          ? choices.values[static_cast<std::size_t>(p)]
                          : 0;
    switch (column) {
        case kOneTouchMode:
            // Only the list's own modes are stored.
            if (p >= kOneTouchCallModeCount) return;
            // Choosing mode 0 or a different mode clears the row first; choosing the same nonzero
            // mode again keeps its target and call type. The position itself is stored as the
            // mode.
            if (p == 0 || p != get(rec, OneTouchEntry::CallMode)) clearRow();
            set(rec, OneTouchEntry::CallMode, static_cast<std::uint8_t>(p));
            break;
        case kOneTouchTarget: {
            const int m = get(rec, OneTouchEntry::CallMode);
            // For a 2-tone or 5-tone row, position 0 is the first list entry, whose value is 0;
            // clearing the row stores that same 0 target and also resets the call type and quick
            // text.
            if (p == 0) {
                clearRow();
            } else if (m == static_cast<int>(OneTouchCallMode::Dmr)) {
                doc.SetOneTouchContact(e, value);
            } else if (m == static_cast<int>(OneTouchCallMode::TwoTone) ||
                       m == static_cast<int>(OneTouchCallMode::FiveTone)) {
                set(rec, OneTouchEntry::Target, static_cast<std::uint8_t>(value));
            }
            // Another mode (a damaged row) offers contacts, whose slot numbers the target byte
            // cannot hold: nothing is stored.
            break;
        }
        case kOneTouchCallType: {
            // Without a contact, the call type byte is not written and the raw position only
            // decides whether the quick text is cleared.
            int t = p;
            if (w != 0) {
                t = value;
                set(rec, OneTouchEntry::CallType, static_cast<std::uint8_t>(t));
            }
            // Any call type but 3 cannot carry a quick text, so it is reset to none.
            if (t != kCallTypeWithText) set(rec, OneTouchEntry::QuickText, 0);
            break;
        }
        case kOneTouchQuickText:
            set(rec, OneTouchEntry::QuickText, static_cast<std::uint8_t>(value));
            break;
        default:
            break;
    }
}

void commitOneTouch2(CDMRDoc& doc, int j, int p, const OneTouchChoices& choices) {
    if (p < 0) return;
    // A position past the end of the choices gives value 0, the same as position 0.
    const int value = p < static_cast<int>(choices.values.size())
                          ? choices.values[static_cast<std::size_t>(p)]
                          : 0;
    doc.SetOneTouchContact(oneTouchList2Word(j), p == 0 ? 0 : value);
}

}  // namespace cw
