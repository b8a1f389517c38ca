// Start-up of the call-record program, offscreen: its settings file, language, store and
// window, in a temp program folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/profile.h"
#include "record/gui/record_about_dlg.h"
#include "record/gui/record_dlg.h"
#include "settings/link_settings.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using cw::test::RecordProgramFolder;

struct StartCase {
    const char* name;
    std::function<void(RecordProgramFolder&)> prepare;
    const char* locale;
    bool starts;
    // The one message box expected, or empty for none; "@KEY" is a language text of the
    // language the program chose.
    const char* message;
    const char* language;  // the language chosen
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordStartTest : public ::testing::TestWithParam<StartCase> {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
};

TEST_P(RecordStartTest, StartsOrEndsAsTheFilesSay) {
    const StartCase& c = GetParam();
    RecordProgramFolder folder;
    if (c.prepare) c.prepare(folder);
    cw::test::FixedWallClock clock(cw::test::FixedWallClock::local(2026, 6, 1, 12, 0, 0));
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock, c.locale));
    EXPECT_EQ(app.InitInstance(), c.starts);
    EXPECT_EQ(app.dialog() != nullptr, c.starts);  // no window when it ends
    std::string expected = c.message;
    if (expected.starts_with("@")) expected = app.m_Setting.GetLangString(expected.substr(1));
    if (expected.empty()) {
        EXPECT_TRUE(boxes.shown().empty());
    } else {
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, expected);
        EXPECT_FALSE(expected.empty());
    }
    if (*c.language) {
        EXPECT_EQ(app.m_Setting.sLanguage, c.language);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RecordStartTest,
    ::testing::Values(
        StartCase{"Runs", {}, "en_US.UTF-8", true, "", "lang_en"},
        StartCase{"MissingSettingsShowTheFixedTextAndEnd",
                  [](RecordProgramFolder& f) { fs::remove(f.settingFile()); }, "zh_CN.UTF-8", false,
                  "Can not find the file setting.ini!", ""},
        StartCase{"EmptyLanguageOnChineseLocale", {}, "zh_CN.UTF-8", true, "", "lang_cn"},
        StartCase{"UnsafeLanguageNameGivesTheLocaleDefault",
                  [](RecordProgramFolder& f) {
                      cw::profile::setString(f.settingFile(), "setup", "language", "../x");
                  },
                  "zh_CN.GBK", true, "", "lang_cn"},
        StartCase{"MissingLanguageFileRunsWithEmptyTexts",
                  [](RecordProgramFolder& f) { fs::remove(f.data() / "lang_en.lng"); },
                  "en_US.UTF-8", true, "", "lang_en"},
        StartCase{"StoreThatCannotBeOpenedShowsItsMessageAndEnds",
                  [](RecordProgramFolder& f) { fs::create_directories(f.data() / "data.db"); },
                  "en_US.UTF-8", false, "@IDS_INIT_DATABASE_FAILED", "lang_en"},
        StartCase{"StoreThatIsNoStore",
                  [](RecordProgramFolder& f) {
                      cw::test::writeFile(f.data() / "data.db", std::string(2048, 'z'));
                  },
                  "zh_CN.UTF-8", false, "@IDS_INIT_DATABASE_FAILED", "lang_cn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordStart, CreatesTheStoreAndTakesTheLinkSettings) {
    cw::test::shellQtApp();
    RecordProgramFolder folder;
    cw::profile::setString(folder.settingFile(), "setup", "language", "lang_en");
    cw::profile::setInt(folder.settingFile(), "setup", "CommType", 1);
    cw::profile::setInt(folder.settingFile(), "setup", "com", 5);
    cw::profile::setString(folder.settingFile(), "setup", "comdevice", "/dev/ttyACM0");
    cw::test::FixedWallClock clock(0);
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(fs::is_regular_file(folder.data() / "data.db"));
    EXPECT_TRUE(app.m_DB.IsOpen());
    EXPECT_EQ(cw::linkSettings().CommType, 1);
    EXPECT_EQ(cw::linkSettings().com, 5);
    EXPECT_EQ(cw::linkSettings().comdevice, "/dev/ttyACM0");
    cw::linkSettings() = {};
}

// The window's texts in both shipped languages, and without a language file.
struct TextCase {
    const char* name;
    const char* locale;
    bool removeLanguageFile;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordWindowTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordWindowTexts, ComeFromTheLanguageFileOrStayTheTemplates) {
    cw::test::shellQtApp();
    RecordProgramFolder folder;
    if (GetParam().removeLanguageFile) {
        fs::remove(folder.data() / "lang_en.lng");
        fs::remove(folder.data() / "lang_cn.lng");
    }
    cw::test::FixedWallClock clock(0);
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock, GetParam().locale));
    ASSERT_TRUE(app.InitInstance());
    const cw::CRecordSetting& s = app.m_Setting;
    cw::CRecordDlg* dlg = app.dialog();
    EXPECT_EQ(dlg->windowTitle(), cw::qtext(s.GetLangString("TITLE")));
    auto* read = dlg->form().item<QPushButton>(cw::CRecordDlg::kRead);
    auto* status = dlg->form().item<QLabel>(cw::CRecordDlg::kStatus);
    if (GetParam().removeLanguageFile) {
        EXPECT_EQ(dlg->windowTitle(), QString());
        EXPECT_EQ(read->text(), QStringLiteral("Read"));  // the template's own text
        EXPECT_EQ(status->text(), QString());
    } else {
        EXPECT_FALSE(dlg->windowTitle().isEmpty());
        EXPECT_EQ(read->text(), cw::qtext(s.GetLangResource(cw::CRecordDlg::kRead)));
        EXPECT_EQ(status->text(), cw::qtext(s.GetLangString("IDS_CONNECT_RADIO")));
        EXPECT_FALSE(status->text().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RecordWindowTexts,
                         ::testing::Values(TextCase{"English", "en_US.UTF-8", false},
                                           TextCase{"Chinese", "zh_CN.UTF-8", false},
                                           TextCase{"NoLanguageFile", "en_US.UTF-8", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordAbout, ShowsTheIconNameAndVersion) {
    cw::test::shellQtApp();
    cw::CRecordAboutDlg about;
    EXPECT_EQ(about.form().item<QLabel>(cw::CRecordAboutDlg::kVersionId)->text(),
              QStringLiteral("Record Version 1.10"));
    EXPECT_FALSE(about.form().item<QLabel>(cw::CRecordAboutDlg::kIconId)->pixmap().isNull());
    about.form().item<QPushButton>(cw::CRecordAboutDlg::kOkId)->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
