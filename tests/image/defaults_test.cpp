// The content of a new image, byte for byte where its values are fixed, and the per-record
// default writers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "support/defaults_fixture.h"

namespace cw {
namespace {

std::vector<std::uint8_t> hexBytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string repeat(const char* byte, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? " " : "") + byte;
    return s;
}

struct Row {
    std::uint32_t at;
    std::string hex;
};

using test::DefaultsTest;

// FreqBcd of a band limit as the rows write it.
std::string bcdHex(std::int32_t units) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(units));
    std::string hex;
    for (int k = 3; k >= 0; --k)
        hex += std::string(k < 3 ? " " : "") + digits[2 * k] + digits[2 * k + 1];
    return hex;
}

// Rows whose bytes follow the settings file's band limits name them: {UH} UHF high, {UM}
// the UHF middle.
class DefaultsRows : public DefaultsTest {
  protected:
    void expectRows(const std::vector<Row>& rows) {
        const auto& limits = GetParam();
        for (const Row& r : rows) {
            std::string hex = r.hex;
            for (auto [mark, units] : {std::pair<std::string, std::int32_t>{"{UH}", limits.uhfHigh},
                                       {"{UM}", (limits.uhfLow + limits.uhfHigh) / 2}})
                for (auto at = hex.find(mark); at != std::string::npos; at = hex.find(mark))
                    hex.replace(at, mark.size(), bcdHex(units));
            const auto want = hexBytes(hex);
            const std::vector<std::uint8_t> got(doc->at(r.at), doc->at(r.at) + want.size());
            EXPECT_EQ(got, want) << "at 0x" << std::hex << r.at;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Settings, DefaultsRows, ::testing::ValuesIn(test::kDefaultsSettings),
                         test::defaultsSettingsName);

const std::string kChannelTail =
    "05 00 00 00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 01 00 00 0A 0A 51 00 00 00 00";

TEST_P(DefaultsRows, FixedBytes) {
    expectRows({
        // Version replies of a radio never read; bit 3 of 0x20: VHF from 108 MHz.
        {0x0000, "00 FF FF 00"},
        {0x0020, "FF FF FF FF 00"},
        // Identity record.
        {0x1080, "00 00 60 13 {UH}"},
        {0x1090, "0F 07 07 0F"},
        {0x10A0, "07 07 07 0F"},
        {0x10B0, "A5 00 00 A3"},
        {0x10D0, "A5 A7"},
        // Calibration block.
        {0x2000, "00 40 00 47 00 00 00 02 00 00 00 04 0F 0F 80 00"},
        {0x2016, repeat("7F", 9)},
        {0x2024, "00 01 00 00 02 00 7F 7F 7F"},
        {0x2030, "00 00 00 40 {UM} {UH}"},
        {0x2040, repeat("7F", 15) + " 03"},
        {0x20A6, repeat("7F", 8) + " 00 00 7F 7F 7F 00"},
        {0x20C0, "00 00 60 13 00 00 50 15 00 00 40 17 60 13 40 17"},
        {0x20D0, repeat("7F", 15) + " 00"},
        {0x2100, "36 00 2F 00 33 00 6A 00 A0 00 D6 00 0C 00 4F 00 92 00"},
        {0x2180, "00 00 00 40 {UH}"},
        {0x2200, "7F 7F 7F 0F 0F 08 00 00 00 00 50 15 1F 28 09 00"},
        {0x2210, repeat("3F", 12) + " 00"},
        {0x2280, "7F 7F 7F 00 00 7F 7F 00"},
        {0x22A0, "7F 7F 7F 00"},
        // Channels: count 1; channel 0 and VFO A on UHF low, VFO B on VHF low.
        {0x3000, "01 00"},
        {0x3010, "00 00 00 40 00 00 00 40 " + kChannelTail},
        {0x3040, "FF FF FF FF FF FF FF FF " + kChannelTail},
        {0x1BF9F, "00 00 00 40 00 00 00 40 " + kChannelTail},
        {0x1BFCF, "00 00 60 13 00 00 60 13 " + kChannelTail},
        // Settings block.
        {0x5000, "01 00 05 00 00 00 00 40 {UH} 01 30 05 14"},
        {0x5010, "32 30 32 33 2D 30 36 2D 30 31 00 00"},  // 2023-06-01
        {0x5020, "37 08 00 00 00 00 60 13 00 00 40 17"},
        {0x5030, "01 00 00 00"},
        {0x5039, "08 00 00 03 02 00 00 25 28 01 08"},
        {0x5050, "FE F8 30 30 30 30 30 30 00 00 00 00 01"},
        {0x5070, "01 05 01 1E 00 0C"},
        {0x5100, repeat("7F", 16) + " 05"},
        {0x5154, "05 06 04 07 00 0C 00 0C 00 09 00 17 00 07 00"},
        {0x5170, "00 02 02 00"},
        {0x51AB, "01 00 00 00 00 00 00 01 00 00 DF FC FF"},
        {0x5200, "01"},
        {0x5280, "A2"},
        {0x5290, "0F"},
        {0x5300, repeat("00", 25)},     // one-touch calls
        {0x5500, repeat("00", 0x100)},  // FM channels: no frequency, no name
    });
}

TEST_P(DefaultsRows, ListBytes) {
    expectRows({
        // FM channel 16's frequency word reads 1.
        {0x5600, "01 00"},
        // Network.
        {0x5430, "01 0A A8 C0 02 0A A8 C0 00 FF FF FF 00"},
        {0x5440, "0A"},
        {0x5450, "01 00 00 BA 0B 5F BB 0B 60 BC 0B 61 BD 0B 62 BE 0B 63 BF 0B 64 88 13 65 3C 00"},
        {0x5480, "06 0C 03"},
        // APRS.
        {0x5700,
         "00 00 00 30 2E 30 30 30 30 30 30 00 4E 30 2E 30 30 30 30 30 30 00 45 01 01 00 00"},
        {0x572B, "0A"},
        {0x5730, "5A 5A 30 5A 5A 5A 00 00 00 57 49 44 45 31 00 00 57 49 44 45 32 00"},
        {0x574A, "FF FF 00 00 00"},
        {0x5770, repeat("00 00 00 40", 8)},
        // Zones: one zone holding channel 1; both sides on zone 1, position 1.
        {0x6000, "01 01 00 01 00 01 00 01"},
        {0x6020, "01 01 00"},
        // DMR contacts: slot 0 used (group call, ID 1), both indexes name it.
        {0x7000, "01 00 01 00 00"},
        {0x7010, "FE " + repeat("FF", 99)},
        {0x7100, "01 40 00 00"},
        {0x7740, "01 40 00 00"},
        {0x1F013, "01 00 00 04"},
        // RX group lists: list 0 exists; numbers around every record.
        {0x8000, "01 00 00 00 00"},
        {0x8010, "00"},
        {0x807C, "01 01"},
        {0x8605, "0E 00"},
        {0xC000, "0E"},
        {0xC73D, "1F"},
        {0xC7A9, "20"},
        // DMR emergency systems.
        {0x862A, "00 01 00 00 0F 05 01 00 01 01"},
        {0x86F0, "01"},
        // Analog emergency system 0 from its alarm ID.
        {0x8711, "00 00 00 01 00 0F 05 00 00 00 00 0A 01 01 00 01 01 01 00"},
        // The first encryption key: ID 1, type 1 (its digits: DefaultKeyDigitsComeFromTheSettings).
        {0x8800, "01"},
        {0x880B, "01"},
        {0x882C, "00"},
        // Lone worker and man down.
        {0x8B00, "00 0A 0A 00 00 00 00 0A 0A 05"},
        // 2-tone systems and list.
        {0x9000, "01 01"},
        {0x9031,
         "19 32 96 00 00 00 91 0C 41 24 CA 17 D6 4F 00 00 01 03 00 0D 03 00 0E 03 00 09 03 00"},
        {0x9420, "00 00 88 13 10 27"},
        // Quick texts.
        {0xA000, "01"},
        // Scan lists.
        {0xB000, "01"},
        {0xB00C, "01 03 06 00 01 00 00 00 00 00 0A 00 00 01 00"},
        {0xBE00, "00 36 01 74 01 00 04 70 04"},
        {0xBF00, "A5"},
        // DTMF systems and the phone list, up to its last entry before the tag byte.
        {0xE000, "01"},
        {0xE02B, "01 02 03 04 " + repeat("FF", 12) + " 05 06 07 08 " + repeat("FF", 12)},
        {0xE200, "01"},
        {0xEFD1, "01 02 03 04 " + repeat("FF", 12)},
        {0xEFFF, "00"},
        // 5-tone.
        {0x25000, "01 01 01 01 01 01 01"},
        {0x25010, "19 05 01 03 00"},
        {0x25020, "00 00 0E 00 31 32 33 34 35 00"},
        {0x25330, "01 00 00 0A 00 00 00 00"},
        {0x25434, "01"},
        {0x25473, "01"},
        {0x254A0, "00 00 03 00 01 31 32 33 34 35 " + repeat("00", 14) + " 01 31 32"},
        {0x258A0, repeat("00", 64)},
        {0x258E0, "00 0E 0A 00"},
        {0x25910,
         "07 00 00 00 2F 03 72 03 BA 03 08 04 5D 04 B9 04 1C 05 87 05 FB 05 79 06 8A 07 "
         "DE 08 32 08 99 09 00 07 BE 0A"},
        {0x25A10, "01 00 01 00 00"},
        {0x26000, "01"},
        {0x26030, "31 32 33 34 35 00 00 00 00"},
        {0x282B4, "31 32 33 34 35 00"},  // contact 199
        {0x29000, "01"},
        {0x29030, "31 32 33 00"},
        // ZDC1200: the type-1 count stays 0 (set before the contacts were written).
        {0x33000, "01"},
        {0x33021, "01 00 01 E0 14 08 05 00"},
        {0x33100, "01 00 00 00"},
        {0x3311D, "00 E0 00 01 01"},
        // DMR IDs.
        {0x36000, "01"},
        {0x36010, "01 00 00"},
        // Roaming lists and local contacts get nothing.
        {0x34000, "00"},
        {0x35FF0, "00"},
        {0x38000, "00 00 00 00"},
    });
}

TEST_P(DefaultsRows, TextsAndNames) {
    EXPECT_EQ(doc->GetModelText(), "KT5510-256-V2");
    EXPECT_EQ(doc->GetSerialText(), "12345678");
    EXPECT_EQ(doc->GetFirmwareText(), "V1.00.00");
    EXPECT_EQ(doc->GetDealerCodeText(), "ABC");
    EXPECT_EQ(doc->GetHardwareIdText(), "0001-01-0001");
    EXPECT_EQ(doc->GetProgrammedDateText(), "2023-06-01");
    const std::string zone = g_Setting.GetLangString("IDS_Zone");
    EXPECT_EQ(doc->GetZoneName(0), zone + " 1");
    EXPECT_EQ(doc->GetScanListName(0), g_Setting.GetLangString("IDS_SCANLIST") + "1");
    EXPECT_EQ(doc->GetEmergencyIdText(0), "0001");
    EXPECT_EQ(doc->GetZdc1200PrimaryIdText(0), "0001");
    EXPECT_EQ(doc->GetZdc1200ContactIdText(0), "E000");
    ASSERT_FALSE(configuredKey.empty()) << settingFile << " holds no default key";
    EXPECT_EQ(doc->GetEncryptKeyText(0, static_cast<int>(configuredKey.size())), configuredKey);
}

TEST_P(DefaultsRows, NothingBeyondTheListsIsWritten) {
    // The local contact area (and everything after the last list block) stays zero.
    const std::uint8_t* p = doc->at(kLocalContactAreaAt);
    const std::size_t n = IMAGE_SIZE - kLocalContactAreaAt;
    EXPECT_EQ(std::count(p, p + n, 0), static_cast<std::ptrdiff_t>(n));
}

TEST_P(DefaultsRows, CalibrationMiddlesFollowTheBandLimits) {
    doc->bandLimits().vhfHigh = 17'412'500;  // 174.12500 MHz
    doc->InitDefaults(clock);
    EXPECT_EQ(doc->GetCalibFreqText(0xC4), "155.06250");
    EXPECT_EQ(doc->GetCalibFreqText(0x208), "155.06250");
    EXPECT_EQ(doc->GetCalibFreqText(0x34),
              formatFreqUnits((GetParam().uhfLow + GetParam().uhfHigh) / 2));
}

TEST_P(DefaultsRows, DefaultKeyDigitsComeFromTheSettings) {
    struct Case {
        const char* setting;
        const char* bytes;  // the 8 bytes from +0x0C
    } cases[] = {
        {"", "00 00 00 00 00 00 00 00"},  // no key configured: digits stay 0
        {"4719382056", "47 19 38 20 56 00 00 00"},
        {"0123456789abcdEF99", "01 23 45 67 89 AB CD 00"},  // at most 14 digits
        {"12x4", "12 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        g_Setting.sDefaultEncryptKey = c.setting;
        doc->InitDefaults(clock);
        const auto want = hexBytes(c.bytes);
        EXPECT_EQ(std::vector<std::uint8_t>(doc->at(0x880C), doc->at(0x880C) + 8), want)
            << c.setting;
    }
}

TEST_P(DefaultsRows, FileNewIsRepeatable) {
    // A second document made the same day is the same image.
    CDMRDoc other;
    other.OnNewDocument(clock);
    EXPECT_TRUE(other.image() == doc->image());

    // On the same document the second File New sees the 108 MHz flag the first one wrote: the
    // VHF band then starts at 108 MHz. From then on every File New gives the same image.
    doc->OnNewDocument(clock);
    EXPECT_EQ(doc->bandLimits().vhfLow, 10'800'000);
    EXPECT_EQ(doc->GetChannelFreqText(VFO_B_INDEX, true), "108.00000");
    const std::vector<std::uint8_t> second(doc->at(0), doc->at(0) + kLocalContactAreaAt);
    doc->OnNewDocument(clock);
    EXPECT_EQ(std::memcmp(doc->at(0), second.data(), second.size()), 0);
}

// --- per-record writers keep what they do not name -------------------------------------------

TEST_P(DefaultsRows, WritersKeepUnnamedBytes) {
    std::uint8_t* dtmf = doc->at(dtmfSystemAddress(2));
    std::memset(dtmf, 0xAA, 80);
    doc->InitDtmfSystem(2);
    EXPECT_EQ(std::vector<std::uint8_t>(dtmf + 0x10, dtmf + 0x1B),
              hexBytes("AA 00 00 00 00 00 00 AA AA AA 00"));
    EXPECT_EQ(dtmf[0x3B], 0xAA);

    std::uint8_t* ch = doc->channelRecord(5);
    std::memset(ch, 0xFF, 48);
    doc->InitChannel(5);
    EXPECT_EQ(ch[31], 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(ch + 39, ch + 48), std::vector<std::uint8_t>(9, 0xFF));
    // Reserved bits survive: byte 12 high nibble, 13 bits 7,6,3,0, 14 bits 7-6, 15 bit 6,
    // 17 bits 7-6, 18 bits 7-6 and 3-0, 26 bits 7 and 3, 34 bit 3.
    EXPECT_EQ(ch[12], 0xF0);
    EXPECT_EQ(ch[13], 0xC9);
    EXPECT_EQ(ch[14], 0xC0);
    EXPECT_EQ(ch[15], 0x40);
    EXPECT_EQ(ch[17], 0xC0);
    EXPECT_EQ(ch[18], 0xCF);
    EXPECT_EQ(ch[26], 0x88);
    EXPECT_EQ(ch[34], 0x59);
    EXPECT_EQ(ch[8], 0x05);

    std::uint8_t* scan = doc->at(scanListAddress(4));
    std::memset(scan, 0xFF, 57);
    doc->InitScanList(4);
    EXPECT_EQ(scan[0x16], 0xFE);
    EXPECT_EQ(scan[0x17], 0xFF);
    EXPECT_EQ(scan[0x1A], 0xFF);  // members after the head are left

    std::uint8_t* roam = doc->at(roamChannelAddress(7));
    std::memset(roam, 0xCC, 26);
    doc->InitRoamChannel(7);
    EXPECT_EQ(doc->GetRoamChannelFreqText(7, 1), "440.00000");
    EXPECT_EQ(doc->GetRoamChannelFreqText(7, 0), "439.90000");
    EXPECT_EQ(roam[0x18], 0xC0);
    EXPECT_EQ(roam[0x19], 0xC0);
}

TEST_P(DefaultsRows, VfoBHasNoNameAndKeepsItsContactWord) {
    setU16le(doc->at(kVfoBContactWordAt), 0x1237);
    doc->InitChannel(VFO_B_INDEX);
    EXPECT_EQ(u16le(doc->at(kVfoBContactWordAt)), 0x1234);  // type bits cleared only
    setU16le(doc->at(kVfoAContactWordAt), 0x1234);
    doc->InitChannel(VFO_A_INDEX);
    EXPECT_EQ(u16le(doc->at(kVfoAContactWordAt)), 0);
    // Nothing is written past the name table: block 0x37's tag byte stays.
    EXPECT_EQ(*doc->at(0x37FFF), 0);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_P(DefaultsRows, ChannelDefaultNameIsTheLowestFreeNumber) {
    const std::string ch = g_Setting.GetLangString("IDS_DCH_ALIAS");
    setU16le(doc->at(kChannelCountAt), 4);
    doc->SetChannelName(0, ch + " 1");
    doc->SetChannelName(1, ch + " 2");
    doc->SetChannelName(2, ch + " 4");
    doc->SetChannelName(3, ch + " 3");  // its own old name does not block 3
    doc->SetChannelName(3, "");
    EXPECT_EQ(doc->GetChannelName(3), ch + " 3");

    // From 1,000 on there is no blank.
    setU16le(doc->at(kChannelCountAt), 1000);
    for (int i = 0; i < 999; ++i) doc->SetChannelName(i, ch + " " + std::to_string(i + 1));
    doc->SetChannelName(999, "");
    EXPECT_EQ(doc->GetChannelName(999), ch + "1000");

    // Channels without a name place store nothing, and nothing lands on the tag byte.
    doc->SetChannelName(1005, "");
    doc->SetChannelName(VFO_A_INDEX, "x");
    EXPECT_EQ(doc->GetChannelName(1005), "");
    EXPECT_EQ(*doc->at(0x37FFF), 0);
    EXPECT_EQ(*doc->at(kLocalContactAreaAt), 0);
}

}  // namespace
}  // namespace cw
