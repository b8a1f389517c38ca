/*
 * Checks how the document keeps radio identity data in the embedded-info record of its image:
 * fixed-width texts, option bytes mapped to list entries, feature bits, the frequency range taken
 * from the band limits, and the model-dependent lower frequency bound. Most cases first fill the
 * whole record with a marker byte and then compare all of it, so a setter that writes even one
 * byte outside its own field fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/encodings.h"

namespace {

using namespace cw;
using Bytes = std::vector<std::uint8_t>;

// Copies the kEmbeddedInfoSize bytes that start at kEmbeddedInfoAt, so indexes into the result are
// offsets within the record, not image addresses.
Bytes record(const CDMRDoc& doc) {
    return Bytes(doc.at(kEmbeddedInfoAt), doc.at(kEmbeddedInfoAt) + kEmbeddedInfoSize);
}

class Identity : public ::testing::Test {
  protected:
    CDMRDoc doc;
};

TEST_F(Identity, TextFieldsSitAtTheirPlaces) {
    // Each text field is given by its absolute image address and byte width; the address minus
    // kEmbeddedInfoAt is its place in the copied record, e.g. 0x1050 for the serial is record
    // offset 0x50.
    struct Case {
        const char* name;
        std::uint32_t at;
        std::uint32_t width;
        std::function<void(CDMRDoc&, std::string_view)> set;
        std::function<std::string(const CDMRDoc&)> get;
    };
    const Case cases[] = {
        {"model", 0x1010, 64, [](CDMRDoc& d, std::string_view t) { d.SetModelText(t); },
         [](const CDMRDoc& d) { return d.GetModelText(); }},
        {"serial", 0x1050, 16, [](CDMRDoc& d, std::string_view t) { d.SetSerialText(t); },
         [](const CDMRDoc& d) { return d.GetSerialText(); }},
        {"firmware", 0x1060, 16, [](CDMRDoc& d, std::string_view t) { d.SetFirmwareText(t); },
         [](const CDMRDoc& d) { return d.GetFirmwareText(); }},
        {"dealer", 0x1070, 16, [](CDMRDoc& d, std::string_view t) { d.SetDealerCodeText(t); },
         [](const CDMRDoc& d) { return d.GetDealerCodeText(); }},
        {"hardware", 0x10E0, 32, [](CDMRDoc& d, std::string_view t) { d.SetHardwareIdText(t); },
         [](const CDMRDoc& d) { return d.GetHardwareIdText(); }},
    };
    for (const auto& c : cases) {
        // The 0x5A marker is refilled for every field so an earlier case leaves no trace and a
        // stray write shows in the comparison.
        std::memset(doc.at(kEmbeddedInfoAt), 0x5A, kEmbeddedInfoSize);
        Bytes want = record(doc);
        const std::string full(c.width, 'T');
        std::memcpy(want.data() + (c.at - kEmbeddedInfoAt), full.data(), c.width);

        c.set(doc, full + "overflow");  // cut at the width, nothing beyond it written
        EXPECT_EQ(record(doc), want) << c.name;
        // A field filled to its full width has no terminating zero, yet it must read back as the
        // whole text.
        EXPECT_EQ(c.get(doc), full) << c.name;

        // A shorter text written over the full one must zero-fill the rest, so byte 2 right after
        // "AB" is 0 and the old 'T's are not read back.
        c.set(doc, "AB");
        EXPECT_EQ(c.get(doc), "AB") << c.name;
        EXPECT_EQ(doc.at(c.at)[2], 0) << c.name;  // zero-filled
    }
}

TEST_F(Identity, EmptyingATextLeavesTheOldBytesBehindAZero) {
    // An empty text clears only the first byte: after "ABC" the field holds A B C 0 and so on, and
    // "" turns it into 0 B C 0, which still reads as empty.
    doc.SetDealerCodeText("ABC");
    doc.SetDealerCodeText("");
    EXPECT_EQ(doc.GetDealerCodeText(), "");
    EXPECT_EQ(Bytes(doc.at(0x1070), doc.at(0x1074)), (Bytes{0, 'B', 'C', 0}));
}

TEST_F(Identity, OptionBytesMapBothWays) {
    // offset is relative to the record; storedToEntry pairs check reading, and entryToStored pairs
    // check writing, including entries outside the list.
    struct Case {
        const char* name;
        std::uint32_t offset;
        std::function<int(const CDMRDoc&)> get;
        std::function<void(CDMRDoc&, int)> set;
        std::vector<std::pair<std::uint8_t, int>> storedToEntry;
        std::vector<std::pair<int, std::uint8_t>> entryToStored;
    };
    // An unknown stored byte reads as a fallback entry (1 for language, 0 for assigned, 1 for the
    // volume knob, 2 for the OLED), and an entry outside the list is written as that fallback's
    // byte, e.g. language entry 5 stores 0xA5.
    const Case cases[] = {
        {"language",
         0xA0,
         [](const CDMRDoc& d) { return d.GetLanguagePermission(); },
         [](CDMRDoc& d, int e) { d.SetLanguagePermission(e); },
         {{0xA3, 0}, {0xA5, 1}, {0x00, 1}, {0x77, 1}},
         {{0, 0xA3}, {1, 0xA5}, {-1, 0xA5}, {5, 0xA5}}},
        {"assigned",
         0xA3,
         [](const CDMRDoc& d) { return int(d.GetAssignedSoftware()); },
         [](CDMRDoc& d, int e) { d.SetAssignedSoftware(e != 0); },
         {{0xA5, 1}, {0xA3, 0}, {0x00, 0}},
         {{1, 0xA5}, {0, 0xA3}}},
        {"volume knob",
         0xC0,
         [](const CDMRDoc& d) { return d.GetVolumeKnobType(); },
         [](CDMRDoc& d, int e) { d.SetVolumeKnobType(e); },
         {{0xA2, 0}, {0xA3, 2}, {0xA5, 1}, {0x10, 1}},
         {{0, 0xA2}, {2, 0xA3}, {1, 0xA5}, {-1, 0xA5}}},
        {"OLED",
         0xC1,
         [](const CDMRDoc& d) { return d.GetOledModel(); },
         [](CDMRDoc& d, int e) { d.SetOledModel(e); },
         {{0xA3, 0}, {0xA5, 1}, {0xA7, 2}, {0x00, 2}},
         {{0, 0xA3}, {1, 0xA5}, {2, 0xA7}, {-1, 0xA7}}},
    };
    for (const auto& c : cases) {
        std::uint8_t* b = doc.at(kEmbeddedInfoAt + c.offset);
        // The byte is set directly, and the getter must map it without writing anything back; the
        // check after each read shows that the stored value survives.
        for (const auto& [stored, entry] : c.storedToEntry) {
            *b = stored;
            EXPECT_EQ(c.get(doc), entry) << c.name << " " << int(stored);
            EXPECT_EQ(*b, stored) << "reading keeps an unknown byte";
        }
        for (const auto& [entry, stored] : c.entryToStored) {
            // Each write starts from a marked record, so the comparison shows that only the one
            // option byte changed.
            std::memset(doc.at(kEmbeddedInfoAt), 0x5A, kEmbeddedInfoSize);
            Bytes want = record(doc);
            want[c.offset] = stored;
            c.set(doc, entry);
            EXPECT_EQ(record(doc), want) << c.name << " entry " << entry;
        }
    }
}

TEST_F(Identity, EachFeatureBitIsItsOwn) {
    // Both sets are shared by the enable and the present table, so a control number or a
    // byte-and-shift place that is used twice fails, even across the two tables.
    std::set<int> controls;
    std::set<std::pair<std::uint32_t, unsigned>> places;
    // For one feature bit: it must lie in the four bytes of its set, and setting or clearing it on
    // an all-0 or all-1 record must change that single bit and nothing else, with GetFunctionBit
    // agreeing.
    auto check = [&](const FunctionBit& f, std::uint32_t setStart) {
        EXPECT_TRUE(controls.insert(f.control).second) << f.control;
        EXPECT_TRUE(places.insert({f.bit.byte, f.bit.shift}).second) << f.control;
        EXPECT_GE(f.bit.byte, setStart);
        EXPECT_LT(f.bit.byte, setStart + 4);

        std::memset(doc.at(kEmbeddedInfoAt), 0x00, kEmbeddedInfoSize);
        doc.SetFunctionBit(f, true);
        Bytes want(kEmbeddedInfoSize, 0x00);
        want[f.bit.byte] = static_cast<std::uint8_t>(1u << f.bit.shift);
        EXPECT_EQ(record(doc), want) << f.control;
        EXPECT_TRUE(doc.GetFunctionBit(f));

        std::memset(doc.at(kEmbeddedInfoAt), 0xFF, kEmbeddedInfoSize);
        doc.SetFunctionBit(f, false);
        want.assign(kEmbeddedInfoSize, 0xFF);
        want[f.bit.byte] = static_cast<std::uint8_t>(~(1u << f.bit.shift));
        EXPECT_EQ(record(doc), want) << f.control;
        EXPECT_FALSE(doc.GetFunctionBit(f));
    };
    for (const auto& f : kFunctionEnableBits) check(f, EmbeddedInfo::FunctionEnableBits.offset);
    for (const auto& f : kFunctionPresentBits) check(f, EmbeddedInfo::FunctionPresentBits.offset);
    // The counts fix the table sizes, so an entry that is added or dropped is noticed along with
    // the place checks.
    EXPECT_EQ(std::size(kFunctionEnableBits), 14u);
    EXPECT_EQ(std::size(kFunctionPresentBits), 13u);
    // The bits the program acts on, at their image places.
    EXPECT_EQ(kEmbeddedInfoAt + kHasTwoTone.bit.byte, 0x10A1u);
    // bit.byte is relative to the record, so adding kEmbeddedInfoAt gives the image address.
    EXPECT_EQ(kEmbeddedInfoAt + kHasDtmf.bit.byte, 0x10A0u);
    EXPECT_EQ(kHasDtmf.bit.shift, 2u);
    EXPECT_EQ(kHasFiveTone.bit.shift, 1u);
}

TEST_F(Identity, FrequencyRangeFollowsTheBandLimitsAndNothingElse) {
    // Only the eight bytes at record offsets 0x70 and 0x74 may change: the VHF low limit of
    // 11'000'000 units of 10 Hz (110 MHz) is written as the BCD bytes 00 00 00 11, lowest digit
    // pair first, and the UHF high limit of 52'000'000 is written as 00 00 00 52.
    std::memset(doc.at(kEmbeddedInfoAt), 0x5A, kEmbeddedInfoSize);
    Bytes want = record(doc);
    const std::uint8_t low[] = {0x00, 0x00, 0x00, 0x11};   // 110 MHz
    const std::uint8_t high[] = {0x00, 0x00, 0x00, 0x52};  // 520 MHz
    std::memcpy(want.data() + 0x70, low, 4);
    std::memcpy(want.data() + 0x74, high, 4);
    doc.bandLimits().vhfLow = 11'000'000;
    doc.bandLimits().uhfHigh = 52'000'000;
    doc.SetIdentityFreqRange();
    EXPECT_EQ(record(doc), want);
}

TEST_F(Identity, ModelCodeDecidesTheLowerBound) {
    // Creation limits: 400-480 and 136-174 MHz.
    EXPECT_EQ(doc.CheckFreqText("120"), 3);
    EXPECT_EQ(doc.FormatBandLimit(3), "136.00000");
    // With this model text the lower bound becomes 113 MHz, so 120 passes and 112 fails; the
    // shorter "KT551" does not count as that model and brings back the 136 MHz bound.
    doc.SetModelText("KT5510-256-V2");
    EXPECT_EQ(doc.CheckFreqText("120"), 0);
    EXPECT_EQ(doc.CheckFreqText("112"), 3);
    doc.SetModelText("KT551");
    EXPECT_EQ(doc.CheckFreqText("120"), 3);
}

}  // namespace
