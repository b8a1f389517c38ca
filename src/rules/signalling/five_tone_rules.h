#pragma once
// The rules of the 5-tone pages, apart from their widgets: the lists' counts as the pages use
// them, Add and Delete with their reference repairs, what showing an entry repairs, and how a
// drop-down position, a check box or a text becomes a stored value.
//
// Every drop-down of these pages shows one field of a record. A PickRule describes that field
// once: where it lies (byte, bit group), how a list position maps to the stored value, which
// values the field takes, what a position outside them stores, and what showing writes back
// for a stored value outside them. The pages hold a table of rules per control.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/list_entries.h"
#include "image/list_records.h"
#include "image/list_table.h"

namespace cw {

class CDMRDoc;

// --- counts, Add and Delete -------------------------------------------------------------------

// Counts, Add and Delete of the 5-tone lists are those of the list table (the document's
// listCount, list_edit.h's addListEntry and deleteListEntry): a count of 0 is kept as no
// entry, one above the capacity is taken as the capacity and never rewritten. The defaults a
// new entry gets are the lists' own (image/list_entries.h).

// --- drop-downs bound to a field ---------------------------------------------------------------

inline constexpr int kStoreNothing = -1;  // PickRule::onBad: a bad position stores nothing
inline constexpr int kNoRepair = -1;      // PickRule::repair: showing writes nothing back

struct PickRule {
    std::uint32_t offset = 0;  // byte within the record (or within the image)
    std::uint8_t shift = 0;    // bit group of the byte; width 8 for the whole byte
    std::uint8_t width = 8;
    int first = 0;    // the value list position 0 stores: stored value = position + first
    int minimum = 0;  // the values the field takes
    int maximum = 255;
    int onBad = kStoreNothing;  // stored when a position gives no value in minimum..maximum
                                // (also when nothing is selected)
    int repair = kNoRepair;     // showing: a stored value outside minimum..maximum is written
                                // back as this
};

// Shows the field of `record`: applies the rule's repair and returns the list position that
// stands for the stored value (may lie beyond the list's entries: then none is selected).
int showPick(std::uint8_t* record, const PickRule& rule);
// Stores list position `position` (-1: nothing selected) by the rule. Returns whether
// something was written.
bool storePick(std::uint8_t* record, const PickRule& rule, int position);

// A single bit of a record shown by a check box; storing changes that bit only.
struct BitRule {
    std::uint32_t offset = 0;
    std::uint8_t bit = 0;
};
// The rule of a one-bit field of a record.
constexpr BitRule bitRule(BitField field) {
    return {.offset = field.byte, .bit = static_cast<std::uint8_t>(field.shift)};
}
bool showBit(const std::uint8_t* record, const BitRule& rule);
void storeBit(std::uint8_t* record, const BitRule& rule, bool on);

// --- the records' fields as the pages bind them ------------------------------------------------

namespace five_tone {

// Code systems.
inline constexpr PickRule kCodeSystemType{
    .offset = FiveToneCodeSystemRecord::Type.offset, .maximum = 9, .onBad = 0, .repair = 0};
inline constexpr PickRule kRepeatTone{.offset = FiveToneCodeSystemRecord::RepeatTone.offset,
                                      .maximum = 15,
                                      .onBad = 14,
                                      .repair = 14};
inline constexpr PickRule kGroupTone{
    .offset = FiveToneCodeSystemRecord::GroupTone.offset, .maximum = 15, .onBad = 10, .repair = 10};
inline constexpr int kToneDigits = FiveToneUserSystemRecord::Tones.count;

// User tone systems: entry n of the duration list is (n + 2) x 10 ms.
inline constexpr PickRule kToneDuration{.offset = FiveToneUserSystemRecord::ToneDuration.offset,
                                        .first = 2,
                                        .minimum = 2,
                                        .maximum = 255,
                                        .onBad = 7,
                                        .repair = 7};
inline constexpr int kMinToneHz = 310;
inline constexpr int kMaxToneHz = 3000;

// Encoder sequences.
inline constexpr PickRule kSequenceSignalingType{.offset =
                                                     FiveToneSequenceRecord::SignalingType.offset};
inline constexpr PickRule kSequenceCodeSystem{.offset = FiveToneSequenceRecord::CodeSystem.offset};
inline constexpr PickRule kSequencePretime{
    .offset = FiveToneSequenceRecord::Pretime.offset, .first = 14, .minimum = 14, .maximum = 255};
inline constexpr PickRule kSequenceFirstTone{.offset =
                                                 FiveToneSequenceRecord::FirstToneExtension.offset};
inline constexpr char kDefaultSequenceCode[] = "12345";

// Encoder telegrams: the first sequence has no "none" (entry e is sequence e + 1).
inline constexpr PickRule kTelegramFirst{.offset = FiveToneTelegramRecord::FirstSequence.offset,
                                         .first = 1,
                                         .minimum = 1,
                                         .maximum = 32,
                                         .onBad = kStoreNothing,
                                         .repair = 1};
inline constexpr PickRule kTelegramSecond{.offset = FiveToneTelegramRecord::SecondSequence.offset,
                                          .maximum = 32,
                                          .onBad = 0,
                                          .repair = 0};
inline constexpr PickRule kTelegramThird{
    .offset = FiveToneTelegramRecord::ThirdSequence.offset, .maximum = 32, .onBad = 0, .repair = 0};
inline constexpr PickRule kTelegramHold{
    .offset = FiveToneTelegramRecord::HoldTime.offset, .maximum = 255, .onBad = 10};
inline constexpr PickRule kTelegramAckExpected{.offset = FiveToneTelegramRecord::AckExpected.byte,
                                               .shift = FiveToneTelegramRecord::AckExpected.shift,
                                               .width = FiveToneTelegramRecord::AckExpected.width,
                                               .maximum = 7};
inline constexpr BitRule kTelegramRepeat = bitRule(FiveToneTelegramRecord::Repeat);
inline constexpr PickRule kTelegramCodeSystem{.offset =
                                                  FiveToneTelegramRecord::CodeSystemType.offset};
inline constexpr int kAckExpectedEntries = 1 << FiveToneTelegramRecord::AckExpected.width;

// Auto-acknowledge entries: delay entry n is n x 20 ms (0 off).
inline constexpr PickRule kAutoAckTelegram{
    .offset = FiveToneAutoAckRecord::Telegram.offset, .maximum = 31, .onBad = 0, .repair = 0};
inline constexpr PickRule kAutoAckDelay{
    .offset = FiveToneAutoAckRecord::Delay.offset, .maximum = 255, .onBad = 0};
inline constexpr BitRule kAutoAckChannelFree = bitRule(FiveToneAutoAckRecord::ChannelFree);

// Decode definitions.
inline constexpr PickRule kDecodeType{
    .offset = FiveToneDecodeRecord::DecodeType.offset, .maximum = 6, .onBad = 0, .repair = 0};
inline constexpr PickRule kDecodeAutoAck{
    .offset = FiveToneDecodeRecord::AutoAck.offset, .maximum = 16, .onBad = 0, .repair = 0};
inline constexpr BitRule kDecodeAutoResetTimer = bitRule(FiveToneDecodeRecord::AutoResetTimer);
inline constexpr BitRule kDecodeCallAnswerTimer = bitRule(FiveToneDecodeRecord::CallAnswerTimer);
inline constexpr PickRule kDecodeCodeSystem{
    .offset = FiveToneDecodeRecord::CodeSystem.offset, .maximum = 7, .onBad = 0, .repair = 0};
// The type of sequence part q (0..2).
constexpr PickRule decodeSequenceType(int q) {
    return {.offset = FiveToneDecodeRecord::Parts[q] + FiveToneDecodeRecord::PartType.offset,
            .maximum = 1,
            .onBad = 0,
            .repair = 0};
}
inline constexpr int kDecodeSequences = FiveToneDecodeRecord::Parts.count;
inline constexpr int kGroupBits = 16;

// Signalling configuration: bytes of the image itself (record = the image's start).
inline constexpr PickRule kSequenceTimeout{.offset = FiveToneTimingSettings::SequenceTimeout.offset,
                                           .first = 1,
                                           .minimum = 1,
                                           .maximum = 255};
inline constexpr PickRule kAckExpectedDuration{
    .offset = FiveToneTimingSettings::AckExpectedDuration.offset,
    .first = 1,
    .minimum = 1,
    .maximum = 255};
inline constexpr PickRule kTelegramRepeatTimes{
    .offset = FiveToneTimingSettings::TelegramRepeatTimes.offset,
    .first = 1,
    .minimum = 1,
    .maximum = 255};
inline constexpr PickRule kCarrierDetectWait{.offset =
                                                 FiveToneTimingSettings::CarrierDetectWait.offset};
inline constexpr PickRule kKeyboardInputDataType{
    .offset = FiveToneTimingSettings::KeyboardInputDataType.offset};

// Personalities.
inline constexpr PickRule kKeyUpMode{
    .offset = PersonalityRecord::KeyUpMode.offset, .maximum = 2, .onBad = 1, .repair = 1};
inline constexpr PickRule kKeyUpEncodeType{
    .offset = PersonalityRecord::KeyUpEncodeType.offset, .maximum = 1, .onBad = 0, .repair = 0};
inline constexpr PickRule kKeyUpTelegram{.offset = PersonalityRecord::KeyUpTelegram.offset,
                                         .first = 1,
                                         .minimum = 1,
                                         .maximum = 32,
                                         .onBad = 1,
                                         .repair = 1};
inline constexpr PickRule kDeKeyTelegram{
    .offset = PersonalityRecord::DeKeyTelegram.offset, .maximum = 32, .onBad = 0, .repair = 0};
inline constexpr PickRule kPersonalityCodeSystem{
    .offset = PersonalityRecord::CodeSystem.offset, .maximum = 7, .onBad = 0, .repair = 0};
inline constexpr int kDecoderBoxes = 16;

}  // namespace five_tone

// --- what each page shows and stores beyond its drop-downs -------------------------------------

// Code systems: the number of type entries offered (the last only with two user systems).
int codeSystemTypeEntries(CDMRDoc& doc);
// The repairs of showing code system i, before its fields are shown.
void showCodeSystemRepairs(CDMRDoc& doc);

// User tone systems: tone k of system u, repaired into 310..3000 Hz (written back).
int showUserToneFrequency(CDMRDoc& doc, int u, int k);
// Stores the number the text begins with (blanks, a sign, digits; 0 without digits),
// clamped to 310..3000 Hz.
void storeUserToneFrequency(CDMRDoc& doc, int u, int k, std::string_view text);

// A 5-tone code edit left: an empty text stores `emptyCode`; a text the parsing refuses
// leaves the field as it was. Returns whether the field was written.
bool storeFiveToneCodeText(std::uint8_t* field, std::size_t width, std::string_view text,
                           std::string_view emptyCode);

// Encoder sequence i's code field and decode definition d's sequence q code field.
std::uint8_t* sequenceCodeField(CDMRDoc& doc, int i);
inline constexpr std::size_t kSequenceCodeWidth = FiveToneSequenceRecord::Code.width;
std::uint8_t* decodeCodeField(CDMRDoc& doc, int d, int q);
inline constexpr std::size_t kDecodeCodeWidth = FiveToneDecodeRecord::PartCode.width;
// Bit i of decode definition d's sequence q group mask.
void storeDecodeGroupBit(CDMRDoc& doc, int d, int q, int i, bool on);
bool decodeGroupBit(CDMRDoc& doc, int d, int q, int i);

// What the decode definition page enables for definition d (after its repairs).
struct DecodeEnables {
    bool autoAck = false;  // types 0 to 4
    bool timers = false;   // types 0 and 1
    bool sequenceType[3] = {true, false, false};
    bool code[3] = {};
    int groupBoxes[3] = {};  // boxes 0..n-1 of the row are enabled
};
DecodeEnables decodeEnables(CDMRDoc& doc, int d);

// Personalities: which of the 16 decoder boxes are enabled for personality p.
std::uint16_t personalityDecoderEnables(CDMRDoc& doc, int p);
void storePersonalityDecoderBit(CDMRDoc& doc, int p, int d, bool on);
bool personalityDecoderBit(CDMRDoc& doc, int p, int d);

// --- multicall ---------------------------------------------------------------------------------

struct MulticallView {
    bool keypad = false;
    bool generalEnable = false;
    int generalDigit = 0;
    bool positionEnable = false;
    int positionDigit = 0;
    int position = 1;
    unsigned groupPositions = 0;
    bool rangeEnable[MulticallGroup::kRangeCount] = {};
    std::string rangeMin[MulticallGroup::kRangeCount];
    std::string rangeMax[MulticallGroup::kRangeCount];
};
// Runs the range repair, repairs the group's digits and position (written back) and returns
// what the page shows.
MulticallView showMulticallGroup(CDMRDoc& doc, const MulticallGroup& g);

enum class MulticallFlag : std::uint8_t { Keypad, GeneralLockout, PositionLockout };
void storeMulticallFlag(CDMRDoc& doc, const MulticallGroup& g, MulticallFlag flag, bool on);
void storeMulticallRangeEnable(CDMRDoc& doc, const MulticallGroup& g, int k, bool on);
void storeMulticallGroupPosition(CDMRDoc& doc, const MulticallGroup& g, int bit, bool on);
// Digit lists: the position 0..9; no selection stores 0.
void storeMulticallDigit(CDMRDoc& doc, const MulticallGroup& g, bool positionDigit, int position);
// Position list: position + 1; outside 1..positions stores 1.
void storeMulticallPosition(CDMRDoc& doc, const MulticallGroup& g, int position);
// A range edit left: empty clears the field; a refused text leaves it. Returns whether written.
bool storeMulticallRange(CDMRDoc& doc, const MulticallGroup& g, int k, bool maximum,
                         std::string_view text);

}  // namespace cw
