#pragma once
// A new image made from a settings file, once per settings file: the test fixture's own
// (no band models: the built-in UHF 400-520 MHz) and the shipped "Data/setting.txt"
// (UHF 400-480 MHz). The default key is whatever the file holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "image/dmr_doc.h"
#include "platform/profile.h"
#include "settings/setting.h"
#include "support/doc_fixture.h"
#include "support/test_support.h"

namespace cw::test {

struct DefaultsSettings {
    const char* name;
    const char* file;  // from the source tree
    // The band limits the file gives a new document, in 10 Hz units.
    std::int32_t uhfLow, uhfHigh, vhfLow, vhfHigh;
};

inline const DefaultsSettings kDefaultsSettings[] = {
    {"FixtureSettings", "tests/fixtures/setting.txt", 40'000'000, 52'000'000, 13'600'000,
     17'400'000},
    {"ShippedSettings", "data/setting.txt", 40'000'000, 48'000'000, 13'600'000, 17'400'000},
};

inline void PrintTo(const DefaultsSettings& s, std::ostream* os) {
    *os << s.name;
}

inline std::string defaultsSettingsName(const ::testing::TestParamInfo<DefaultsSettings>& info) {
    return info.param.name;
}

// A new image made on 2023-06-01 with the English language file, as File New at start-up
// makes it (the first File New reads the 108 MHz flag from the still empty image).
class DefaultsTest : public ::testing::TestWithParam<DefaultsSettings> {
  protected:
    DefaultsTest() {
        settingFile = (sourceDir() / GetParam().file).string();
        g_Setting.sSettingFile = settingFile;
        configuredKey = profile::getString(settingFile, "setup", "DefaultEncryptKey");
        g_Setting.sDefaultEncryptKey = configuredKey;
        g_Setting.LangReader.Open((sourceDir() / "data" / "lang_en.lng").string());
        doc->OnNewDocument(clock);
    }
    SettingGuard settings;
    FixedDateClock clock{2023, 6, 1};
    std::string settingFile;
    std::string configuredKey;
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

}  // namespace cw::test
