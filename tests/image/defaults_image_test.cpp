// The whole new image below the local contact area, byte for byte, against an image built here
// from the table of what a new image holds (every byte not named there is 0). Record places
// come from the layout; every value, text and default name is written out below.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "image/layout.h"
#include "support/defaults_fixture.h"

namespace cw {
namespace {

using test::DefaultsTest;

class ExpectedImage {
  public:
    explicit ExpectedImage(std::uint32_t size) : bytes_(size, 0) {}

    std::uint8_t& operator[](std::uint32_t at) { return bytes_.at(at); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void put(std::uint32_t at, std::initializer_list<int> values) {
        for (int v : values) bytes_.at(at++) = static_cast<std::uint8_t>(v);
    }
    void fill(std::uint32_t at, std::uint32_t count, std::uint8_t value) {
        for (std::uint32_t k = 0; k < count; ++k) bytes_.at(at + k) = value;
    }
    void u16(std::uint32_t at, unsigned v) { put(at, {int(v & 0xFF), int(v >> 8 & 0xFF)}); }
    void u24(std::uint32_t at, unsigned v) {
        put(at, {int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)});
    }
    // A fixed-width text: cut to the width, the rest zero.
    void text(std::uint32_t at, std::uint32_t width, std::string_view s) {
        fill(at, width, 0);
        for (std::uint32_t k = 0; k < width && k < s.size(); ++k)
            bytes_.at(at + k) = static_cast<std::uint8_t>(s[k]);
    }
    // FreqBcd: 8 digits of 10 Hz units, lowest digit pair first.
    void freq(std::uint32_t at, std::int32_t units) {
        for (int k = 0; k < 4; ++k) {
            const int pair = units % 100;
            units /= 100;
            bytes_.at(at + k) = static_cast<std::uint8_t>((pair / 10) << 4 | pair % 10);
        }
    }
    // One byte per DTMF digit, 16 places, unused places 0xFF.
    void dtmf(std::uint32_t at, std::string_view digits) {
        fill(at, 16, 0xFF);
        for (std::size_t k = 0; k < digits.size(); ++k)
            bytes_.at(at + k) = static_cast<std::uint8_t>(digits[k] - '0');
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

std::string lang(const char* key) {
    return g_Setting.GetLangString(key);
}

std::string numbered(const char* key, int n) {
    return lang(key) + " " + std::to_string(n);
}

// Entries are named in order while the list's count is 1: entry 0 takes the first candidate,
// every later entry finds that one taken by entry 0 and takes the second.
std::string nthDefault(const char* key, int i) {
    return numbered(key, i == 0 ? 1 : 2);
}

ExpectedImage expectedDefaults(const test::DefaultsSettings& band, const std::string& key,
                               const std::string& date) {
    ExpectedImage e(kLocalContactAreaAt);
    const std::int32_t uhfMiddle = (band.uhfLow + band.uhfHigh) / 2;
    const std::int32_t vhfMiddle = (band.vhfLow + band.vhfHigh) / 2;

    // 1. Version replies of a radio never read; 0x20 bit 3: VHF from 108 MHz.
    e.fill(0x01, 2, 0xFF);
    e.fill(0x20, 4, 0xFF);

    // 2. Identity record.
    e.text(0x1010, 64, "KT5510-256-V2");
    e.text(0x1050, 16, "12345678");
    e.text(0x1060, 16, "V1.00.00");
    e.text(0x1070, 16, "ABC");
    e.freq(0x1080, band.vhfLow);
    e.freq(0x1084, band.uhfHigh);
    e.put(0x1090, {0x0F, 0x07, 0x07, 0x0F});
    e.put(0x10A0, {0x07, 0x07, 0x07, 0x0F});
    e.put(0x10B0, {0xA5});
    e.put(0x10B3, {0xA3});
    e.put(0x10D0, {0xA5, 0xA7});
    e.text(0x10E0, 32, "0001-01-0001");

    // 3. Calibration block.
    const std::uint32_t c = 0x2000;
    e.put(c + 0x00, {0x00, 0x40, 0x00, 0x47});
    e.put(c + 0x04, {0x00, 0x00, 0x00, 0x02});
    e.put(c + 0x08, {0x00, 0x00, 0x00, 0x04});
    e.put(c + 0x0C, {0x0F, 0x0F, 0x80, 0x00});
    e.fill(c + 0x16, 9, 0x7F);
    e.put(c + 0x24, {0x00, 0x01});
    e.put(c + 0x27, {0x00, 0x02});
    e.fill(c + 0x2A, 3, 0x7F);
    e.freq(c + 0x30, band.uhfLow);
    e.freq(c + 0x34, uhfMiddle);
    e.freq(c + 0x38, band.uhfHigh);
    e.fill(c + 0x40, 14, 0x7F);
    e.put(c + 0x4E, {0x7F, 0x03});
    e.fill(c + 0xA6, 8, 0x7F);
    e.fill(c + 0xB0, 3, 0x7F);
    e.freq(c + 0xC0, band.vhfLow);
    e.freq(c + 0xC4, vhfMiddle);
    e.freq(c + 0xC8, band.vhfHigh);
    e.put(c + 0xCC, {0x60, 0x13, 0x40, 0x17});
    e.fill(c + 0xD0, 15, 0x7F);
    const int trims[] = {0x36, 0x2F, 0x33, 0x6A, 0xA0, 0xD6, 0x0C, 0x4F, 0x92};
    for (int k = 0; k < 9; ++k) e[c + 0x100 + 2 * k] = static_cast<std::uint8_t>(trims[k]);
    e.freq(c + 0x180, band.uhfLow);
    e.freq(c + 0x184, band.uhfHigh);
    e.put(c + 0x200, {0x7F, 0x7F, 0x7F, 0x0F, 0x0F, 0x08});
    e.freq(c + 0x208, vhfMiddle);
    e.put(c + 0x20C, {0x1F, 0x28, 0x09});
    e.fill(c + 0x210, 12, 0x3F);
    e.fill(c + 0x280, 3, 0x7F);
    e.fill(c + 0x285, 2, 0x7F);
    e.fill(c + 0x2A0, 3, 0x7F);

    // 4. Channels: count 1; channel 0 and VFO A on UHF low, VFO B on VHF low, the rest unset.
    e.u16(0x3000, 1);
    for (int i = 0; i <= VFO_B_INDEX; ++i) {
        const std::uint32_t r = ChannelAddress(i);
        if (i == 0 || i == VFO_A_INDEX || i == VFO_B_INDEX) {
            const std::int32_t f = i == VFO_B_INDEX ? band.vhfLow : band.uhfLow;
            e.freq(r + 0, f);
            e.freq(r + 4, f);
        } else {
            e.fill(r, 8, 0xFF);
        }
        e[r + 8] = 0x05;        // bits 2-1 := 2, bit 0 set, type 0
        e.u16(r + 19, 0xFFFF);  // no tones
        e.u16(r + 21, 0xFFFF);
        e[r + 29] = 1;
        e[r + 32] = 10;
        e[r + 33] = 10;
        e[r + 34] = 0x51;             // bits 7-4 := 5, bit 0 set
        e.put(r + 35, {0, 0, 0, 0});  // offset "0.00000"
        if (i <= VFO_A_INDEX) {
            if (const auto name = channelNameAddress(i))
                e.text(*name, 16, nthDefault("IDS_DCH_ALIAS", i));
        }
    }

    // 5. Settings block.
    e[0x5000] = 0x01;
    e[0x5002] = 0x05;
    e.freq(0x5004, band.uhfLow);
    e.freq(0x5008, band.uhfHigh);
    e.put(0x500C, {0x01, 0x30, 0x05, 0x14});
    e.text(0x5010, 12, date);
    e.put(0x5020, {0x37, 0x08});
    e.freq(0x5024, band.vhfLow);
    e.freq(0x5028, band.vhfHigh);
    e.put(0x5030, {0x01, 0x00, 0x00, 0x00});  // radio DMR ID 1
    e[0x5039] = 0x08;
    e.put(0x503C, {0x03, 0x02});
    e.put(0x5040, {0x25, 0x28, 0x01, 0x08});
    e.put(0x5050, {0xFE, 0xF8});
    e.fill(0x5052, 6, 0x30);
    e[0x505C] = 0x01;
    e.put(0x5070, {0x01, 0x05, 0x01, 0x1E});
    e[0x5075] = 0x0C;
    e.fill(0x5100, 16, 0x7F);
    e[0x5110] = 0x05;
    e.put(0x5154, {0x05, 0x06, 0x04, 0x07, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x09, 0x00, 0x17, 0x00,
                   0x07, 0x00});
    e[0x51AB] = 0x01;
    e.put(0x51B2, {0x01, 0x00, 0x00, 0xDF, 0xFC, 0xFF});
    e[0x5200] = 0x01;

    // 6. Zones: one zone holding channel 1; both sides on zone 1, position 1.
    e[0x6000] = 1;
    e.u16(0x6001, 1);
    e.u16(0x6003, 1);
    e[0x6005] = 1;
    e[0x6007] = 1;
    e.text(zoneAddress(0), 16, numbered("IDS_Zone", 1));
    e[zoneAddress(0) + 0x10] = 1;
    e.u16(zoneAddress(0) + 0x11, 1);

    // 7. DTMF systems and the phone list.
    e[0xE000] = 1;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t r = dtmfSystemAddress(i);
        e.text(r, 16, nthDefault("IDS_PHONE_SYSTEM", i));
        e.dtmf(r + 0x1B, "1234");
        e.dtmf(r + 0x2B, "5678");
    }
    e[0xE200] = 1;
    for (int i = 0; i < 74; ++i) {
        e.text(phoneListAddress(i), 16, nthDefault("IDS_PHONE_LIST", i));
        e.dtmf(phoneListAddress(i) + 0x11, "1234");
    }

    // 8. ZDC1200: IDs "0001" and "001" ("E001"), contact IDs "E000"; the type-1 count 0.
    e[0x33000] = 1;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t r = zdc1200SystemAddress(i);
        e.text(r, 16, nthDefault("IDS_ZDC1200SYSTEM", i));
        e.put(r + 0x11, {0x01, 0x00, 0x01, 0xE0, 20, 0x08, 5, 0});
    }
    e.u16(0x33100, 1);
    for (int i = 0; i < 180; ++i) {
        const std::uint32_t r = zdc1200ContactAddress(i);
        e.text(r, 12, nthDefault("IDS_ZDC1200CONTACT", i));
        e.put(r + 0x0D, {0x00, 0xE0});
        e.put(r + 0x10, {1, 1});
    }

    // 9. DMR contacts: slot 0, group call ID 1; both indexes name slot number 1 with type 4.
    e[0x7010] = 0xFE;
    e.fill(0x7011, 99, 0xFF);
    e.u16(0x7000, 1);
    e.text(dmrContactAddress(0) + 0x02, 12, numbered("IDS_DMRCONTACT", 1));
    e.u24(dmrContactAddress(0) + 0x13, 1);
    e[dmrContactAddress(0) + 0x16] = 4;
    e.u16(0x7002, 1);
    e.put(0x7100, {0x01, 0x40});
    e.put(0x7740, {0x01, 0x40});

    // 10. RX group lists: list 0 exists; numbers around every record.
    e[0x8000] = 0x01;
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t r = rxGroupAddress(i);
        e[r - 1] = static_cast<std::uint8_t>(i);
        e.text(r, 10, nthDefault("IDS_RXGROUP", i));
        e[r + 0x6B] = static_cast<std::uint8_t>(i + 1);
    }

    // 11. Quick text 0: its length and the default text.
    e[0xA000] = 1;
    const std::string message = numbered("IDS_MESSAGE", 1);
    e[quickTextAddress(0)] = static_cast<std::uint8_t>(message.size());
    e.text(quickTextAddress(0) + 1, 128, message);

    // 12. DMR emergency systems: the name search looks at all eight records.
    e[0x86F0] = 1;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t r = dmrEmergencyAddress(i);
        e.text(r, 10, numbered("IDS_DMREMERGENCY", i + 1));
        e.put(r + 0x0A, {0, 1, 0, 0, 15, 5, 1, 0, 1, 1});
    }

    // 13. Analog emergency systems: alarm ID "0001".
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t r = analogEmergencyAddress(i);
        e.text(r, 16, numbered("IDS_EMERGENCY", i + 1));
        e.put(r + 0x14, {0x01, 0x00, 0x0F, 0x05});
        e.put(r + 0x1C, {0x0A, 0x01, 0x01});
        e.put(r + 0x20, {1, 1, 1});
    }

    // 14. The first encryption key; its digits from the settings, two per byte.
    const std::uint32_t k0 = encryptKeyAddress(0);
    e[k0] = 1;
    e.text(k0 + 1, 10, numbered("IDS_ENCRYPTKEY", 1));
    e[k0 + 0x0B] = 1;
    for (std::size_t d = 0; d < key.size() && d < 14; ++d) {
        const int v = key[d] <= '9' ? key[d] - '0' : (key[d] | 0x20) - 'a' + 10;
        e[k0 + 0x0C + static_cast<std::uint32_t>(d / 2)] |=
            static_cast<std::uint8_t>(d % 2 ? v : v << 4);
    }

    // 15. Lone worker and man down.
    e.put(0x8B01, {0x0A, 0x0A});
    e.put(0x8B07, {0x0A, 0x0A, 0x05});

    // 16. Scan lists; VFO scan limits; scan back status.
    e[0xB000] = 1;
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t r = scanListAddress(i);
        e.text(r, 10, lang("IDS_SCANLIST") + std::to_string(i == 0 ? 1 : 2));
        e.put(r + 0x0B, {1, 0x03, 6, 0, 1, 0, 0, 0, 0, 0, 0x0A});
        e.u16(r + 0x18, 1);
    }
    e.put(0xBE01, {0x36, 0x01, 0x74, 0x01, 0x00, 0x04, 0x70, 0x04});
    e[0xBF00] = 0xA5;

    // 17. FM broadcast: nothing but the low byte of channel 16's frequency word.
    e[0x5600] = 0x01;

    // 18. APRS.
    e.text(0x5703, 9, "0.000000");
    e[0x570C] = 'N';
    e.text(0x570D, 9, "0.000000");
    e.put(0x5716, {0x45, 0x01});
    e.u24(0x5718, 1);
    e[0x572B] = 0x0A;
    e.text(0x5730, 8, "ZZ0ZZZ");
    e.text(0x5739, 6, "WIDE1");
    e.text(0x5740, 6, "WIDE2");
    e.u16(0x574A, 0xFFFF);
    for (std::uint32_t k = 0; k < 8; ++k) e.freq(0x5770 + 4 * k, 40'000'000);

    // 19. Bluetooth and recording; 2-tone systems and list.
    e.put(0x5171, {0x02, 0x02, 0x00});
    e[0x5280] = 0xA2;
    e[0x5290] = 0x0F;
    e.put(0x9000, {1, 1});
    for (int i = 0; i < 15; ++i) {
        const std::uint32_t r = twoToneSystemAddress(i);
        e.text(r, 32, nthDefault("IDS_2TSYSTEM", i));
        e.put(r + 0x21, {0x19, 0x32, 0x96, 0x00, 0x00});
        e.u16(r + 0x27, 3217);
        e.u16(r + 0x29, 9281);
        e.u16(r + 0x2B, 6090);
        e.u16(r + 0x2D, 20438);
        e.put(r + 0x31, {1, 3, 0, 13, 3, 0, 14, 3, 0, 9, 3, 0});
    }
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t r = twoToneListAddress(i);
        e.text(r, 32, nthDefault("IDS_2TLIST", i));
        e.u16(r + 0x22, 5000);
        e.u16(r + 0x24, 10000);
    }

    // 20. 5-tone.
    e.fill(0x25000, 7, 1);
    e.put(0x25010, {0x19, 0x05, 0x01, 0x03});
    for (int i = 0; i < 32; ++i) {
        const std::uint32_t r = fiveToneSequenceAddress(i);
        e.put(r, {0, 0, 14, 0});
        e.text(r + 4, 16, "12345");
    }
    for (int i = 0; i < 64; ++i) e.put(personalityAddress(i), {0x01, 0x00, 0x01, 0x00, 0x00});
    for (int i = 0; i < 32; ++i) e.put(fiveToneTelegramAddress(i), {1, 0, 0, 0x0A});
    e[0x25434] = 0x01;
    e[0x25473] = 0x01;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t r = fiveToneDecodeAddress(i);
        e.put(r, {0, 0, 0x03, 0});
        for (std::uint32_t part : {0x04u, 0x18u, 0x2Cu}) {
            e[r + part] = 1;
            e.text(r + part + 1, 17, "12345");
        }
    }
    for (int i = 0; i < 8; ++i) e.put(fiveToneCodeSystemAddress(i), {0x00, 0x0E, 0x0A});
    const unsigned userTones[16] = {815,  882,  954,  1032, 1117, 1209, 1308, 1415,
                                    1531, 1657, 1930, 2270, 2098, 2457, 1792, 2750};
    for (int u = 0; u < 2; ++u) {
        const std::uint32_t r = fiveToneUserSystemAddress(u);
        e[r] = 7;
        for (std::uint32_t t = 0; t < 16; ++t) e.u16(r + 4 + 2 * t, userTones[t]);
    }
    e[0x26000] = 1;
    for (int i = 0; i < 200; ++i) {
        e.text(fiveToneContactAddress(i), 32, nthDefault("IDS_5TCONTACT", i));
        e.text(fiveToneContactAddress(i) + 0x20, 5, "12345");
    }
    e[0x29000] = 1;
    for (int i = 0; i < 200; ++i) {
        e.text(fiveToneStatusAddress(i), 32, nthDefault("IDS_5TSTATUS", i));
        e.text(fiveToneStatusAddress(i) + 0x20, 3, "123");
    }

    // 21. Network: console and server addresses, mask, subnet, service ID, ports, intervals.
    e.put(0x5430, {0x01, 0x0A, 0xA8, 0xC0, 0x02, 0x0A, 0xA8, 0xC0, 0x00, 0xFF, 0xFF, 0xFF});
    e[0x5440] = 0x0A;
    e.u24(0x5450, 1);
    const unsigned ports[7][2] = {{3002, 95}, {3003, 96},  {3004, 97}, {3005, 98},
                                  {3006, 99}, {3007, 100}, {5000, 101}};
    for (std::uint32_t p = 0; p < 7; ++p) {
        e.u16(0x5453 + 3 * p, ports[p][0]);
        e[0x5453 + 3 * p + 2] = static_cast<std::uint8_t>(ports[p][1]);
    }
    e.u16(0x5468, 60);
    e.put(0x5480, {0x06, 0x0C, 0x03});

    // 22. DMR IDs.
    e[0x36000] = 1;
    e.u24(0x36010, 1);
    e.text(0x36013, 12, numbered("IDS_Radio", 1));
    return e;
}

class DefaultsImage : public DefaultsTest {};

TEST_P(DefaultsImage, EveryByteBelowTheLocalContactsIsTheDefault) {
    const ExpectedImage want = expectedDefaults(GetParam(), configuredKey, "2023-06-01");
    ASSERT_FALSE(lang("IDS_Zone").empty()) << "the language file did not open";
    int shown = 0, differing = 0;
    for (std::uint32_t at = 0; at < kLocalContactAreaAt; ++at) {
        const std::uint8_t got = *doc->at(at);
        if (got == want.bytes()[at]) continue;
        ++differing;
        if (shown++ < 25) {
            char line[64];
            std::snprintf(line, sizeof line, "0x%05X: image %02X, default %02X", at, got,
                          want.bytes()[at]);
            ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, DefaultsImage, ::testing::ValuesIn(test::kDefaultsSettings),
                         test::defaultsSettingsName);

}  // namespace
}  // namespace cw
