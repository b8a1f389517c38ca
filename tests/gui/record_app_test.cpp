// Start-up of the call-record program, offscreen: its settings file, language, store and
// window, in a temp program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "record/gui/record_about_dlg.h"
#include "record/gui/record_dlg.h"
#include "record/unit_db.h"
#include "settings/link_settings.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using cw::test::RecordProgramFolder;

// One start-up scenario: how the temp folder is changed before start, the locale handed to the
// program, whether InitInstance succeeds, the message box expected and the language that must be
// chosen.
struct StartCase {
    const char* name;
    // May be empty, in which case the folder is used exactly as RecordProgramFolder made it.
    std::function<void(RecordProgramFolder&)> prepare;
    const char* locale;
    // Expected result of InitInstance, and also whether a dialog exists afterwards.
    bool starts;
    // The one message box expected, or empty for none: its text, or "@KEY" for a language
    // text of the language the program chose, or "~" and the parts it must hold, split at
    // "|" ("{data}" is the folder's "Data").
    const char* message;
    // An empty string skips the language check for that case.
    const char* language;  // the language chosen
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordStartTest : public ::testing::TestWithParam<StartCase> {
  protected:
    // The shared Qt application has to exist before any CRecordApp is built.
    void SetUp() override { cw::test::shellQtApp(); }
};

// Replaces every "{data}" with the data folder, then splits at each '|'. For example,
// "{data}/lang_en.lng|the file is empty" with data "/t/Data" gives "/t/Data/lang_en.lng" and "the
// file is empty". Text without a bar yields one part.
std::vector<std::string> partsOf(std::string text, const std::string& data) {
    std::vector<std::string> parts;
    for (std::size_t at; (at = text.find("{data}")) != std::string::npos;)
        text.replace(at, 6, data);
    for (std::size_t from = 0;;) {
        // On the last part bar is npos, so bar - from wraps to a huge count and substr takes the
        // rest of the text.
        const std::size_t bar = text.find('|', from);
        parts.push_back(text.substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return parts;
}

TEST_P(RecordStartTest, StartsOrEndsAsTheFilesSay) {
    const StartCase& c = GetParam();
    RecordProgramFolder folder;
    if (c.prepare) c.prepare(folder);
    // A fixed clock keeps anything start-up derives from the time the same on every run.
    cw::test::FixedWallClock clock(cw::test::FixedWallClock::local(2026, 6, 1, 12, 0, 0));
    // Records message boxes instead of showing them, so the test can read their texts and nothing
    // blocks offscreen.
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock, c.locale));
    EXPECT_EQ(app.InitInstance(), c.starts);
    // A program that ends during start-up must leave no window behind.
    EXPECT_EQ(app.dialog() != nullptr, c.starts);  // no window when it ends
    std::string expected = c.message;
    if (expected.empty()) {
        EXPECT_TRUE(boxes.shown().empty());
    } else if (expected.starts_with("~")) {
        // For the "~" form there must be exactly one box, and each part must appear somewhere in
        // its text, in any order.
        ASSERT_EQ(boxes.shown().size(), 1u);
        for (const std::string& part : partsOf(expected.substr(1), folder.data().string()))
            EXPECT_NE(boxes.shown()[0].text.find(part), std::string::npos)
                << boxes.shown()[0].text << "\n lacks: " << part;
    } else {
        // The key is looked up only after InitInstance, so it resolves in whichever language the
        // program settled on.
        if (expected.starts_with("@")) expected = app.m_Setting.GetLangString(expected.substr(1));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, expected);
        // Stops a missing key from passing by comparing two empty texts.
        EXPECT_FALSE(expected.empty());
    }
    // Checked even when start-up fails, as long as the case names a language.
    if (*c.language) {
        EXPECT_EQ(app.m_Setting.sLanguage, c.language);
    }
}

// mkfifo fails on an existing path, so any file the folder already had is removed first. A FIFO at
// the path lets the cases reach the "not a regular file" refusal.
void makeFifo(const fs::path& p) {
    fs::remove(p);
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RecordStartTest,
    ::testing::Values(
        StartCase{"Runs", {}, "en_US.UTF-8", true, "", "lang_en"},
        StartCase{"MissingSettingsShowTheFixedTextAndEnd",
                  [](RecordProgramFolder& f) { fs::remove(f.settingFile()); }, "zh_CN.UTF-8", false,
                  "Can not find the file setting.ini!", ""},
        StartCase{"SettingsThatAreAFifoEndWithTheReason",
                  [](RecordProgramFolder& f) { makeFifo(f.settingFile()); }, "en_US.UTF-8", false,
                  "~Can not find the file setting.ini!|{data}/setting.ini|open: not a regular file",
                  ""},
        StartCase{"EmptyLanguageOnChineseLocale", {}, "zh_CN.UTF-8", true, "", "lang_cn"},
        StartCase{"UnsafeLanguageNameGivesTheLocaleDefault",
                  [](RecordProgramFolder& f) {
                      // A name that climbs out of the folder is not used as a file name, so the
                      // locale's default language wins.
                      cw::profile::setString(f.settingFile(), "setup", "language", "../x");
                  },
                  "zh_CN.GBK", true, "", "lang_cn"},
        // Without a language file the program runs with empty texts, and says once why.
        StartCase{"MissingLanguageFileRunsAndSaysWhy",
                  [](RecordProgramFolder& f) { fs::remove(f.data() / "lang_en.lng"); },
                  "en_US.UTF-8", true,
                  "~The language file could not be loaded|{data}/lang_en.lng|open: No such file or "
                  "directory",
                  "lang_en"},
        StartCase{"EmptyLanguageFileRunsAndSaysWhy",
                  [](RecordProgramFolder& f) { cw::test::writeFile(f.data() / "lang_en.lng", ""); },
                  "en_US.UTF-8", true, "~{data}/lang_en.lng|the file is empty", "lang_en"},
        StartCase{"LanguageFileThatIsAFifoRunsAndSaysWhy",
                  [](RecordProgramFolder& f) { makeFifo(f.data() / "lang_en.lng"); }, "en_US.UTF-8",
                  true, "~{data}/lang_en.lng|open: not a regular file", "lang_en"},
        StartCase{"StoreThatCannotBeOpenedShowsItsMessageAndEnds",
                  [](RecordProgramFolder& f) { fs::create_directories(f.data() / "data.db"); },
                  "en_US.UTF-8", false,
                  "~The call store {data}/data.db cannot be opened.|open: Is a directory",
                  "lang_en"},
        StartCase{
            "StoreThatIsAFifo", [](RecordProgramFolder& f) { makeFifo(f.data() / "data.db"); },
            "en_US.UTF-8", false,
            "~The call store {data}/data.db cannot be opened.|open: not a regular file", "lang_en"},
        StartCase{"StoreThatIsNoStore",
                  [](RecordProgramFolder& f) {
                      // The file has the store's name, but its contents are not a database.
                      cw::test::writeFile(f.data() / "data.db", std::string(2048, 'z'));
                  },
                  "zh_CN.UTF-8", false, "~{data}/data.db|open: file is not a database", "lang_cn"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program died between a download's commit and its rename: the next start puts the new
// data file in place before anything is listed.
TEST(RecordStart, FinishesADownloadThatWasCutShort) {
    // This test uses the store directly, so it needs the Qt application itself rather than a
    // fixture.
    cw::test::shellQtApp();
    RecordProgramFolder folder;
    {
        // Builds the state a crash leaves behind. One old record is saved. Then, in a transaction,
        // the previous records are kept, all are deleted, the new record and the pending data file
        // name are saved, and the transaction commits. The block closes the store before the
        // program opens it.
        cw::CUnitDB db;
        db.SetDatabaseFile((folder.data() / "data.db").string());
        ASSERT_EQ(db.OpenDatabase(), 1);
        cw::CallRecord r;
        r.lOutlying = 9;
        ASSERT_EQ(db.SaveRecord(r), 1);
        ASSERT_EQ(db.BeginTransaction(), 1);
        ASSERT_EQ(db.KeepPreviousRecords(), 1);
        ASSERT_EQ(db.DeleteAllRecords(), 1);
        r.lOutlying = 31;
        r.lDataLength = 4;
        ASSERT_EQ(db.SaveRecord(r), 1);
        ASSERT_EQ(db.NotePendingDataFile("Data.dat.new"), 1);
        ASSERT_EQ(db.Commit(), 1);
    }
    // Both the old data file and its committed replacement are on disk, as if the rename never
    // happened.
    cw::test::writeFile(folder.data() / "Data.dat", "old");
    cw::test::writeFile(folder.data() / "Data.dat.new", "new!");
    cw::test::FixedWallClock clock(0);
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(boxes.shown().empty());
    // Start-up must have moved the new file over the old one and left no ".new" behind.
    EXPECT_EQ(cw::test::readFile(folder.data() / "Data.dat"), "new!");
    EXPECT_FALSE(fs::exists(folder.data() / "Data.dat.new"));
    cw::RecordTable t;
    // Only the record from the committed download remains listed.
    ASSERT_EQ(app.m_DB.QueryRecords(cw::allRecords(), t), 1);
    EXPECT_EQ(t[0].lOutlying, 31);
}

TEST(RecordStart, CreatesTheStoreAndTakesTheLinkSettings) {
    cw::test::shellQtApp();
    RecordProgramFolder folder;
    // These keys go in the settings file before start, so InitInstance copies them into the
    // process-wide link settings.
    cw::profile::setString(folder.settingFile(), "setup", "language", "lang_en");
    cw::profile::setInt(folder.settingFile(), "setup", "CommType", 1);
    cw::profile::setInt(folder.settingFile(), "setup", "com", 5);
    cw::profile::setString(folder.settingFile(), "setup", "comdevice", "/dev/ttyACM0");
    cw::test::FixedWallClock clock(0);
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    // No store existed in the folder, so start-up had to create it as a regular file.
    EXPECT_TRUE(fs::is_regular_file(folder.data() / "data.db"));
    EXPECT_TRUE(app.m_DB.IsOpen());
    EXPECT_EQ(cw::linkSettings().CommType, 1);
    EXPECT_EQ(cw::linkSettings().com, 5);
    EXPECT_EQ(cw::linkSettings().comdevice, "/dev/ttyACM0");
    // linkSettings is global, so it is reset to keep the values out of later tests.
    cw::linkSettings() = {};
}

TEST(RecordStart, TheWindowOpensCentredOnTheScreen) {
    cw::test::shellQtApp();
    RecordProgramFolder folder;
    cw::test::FixedWallClock clock(0);
    cw::MessageBoxRecorder boxes;
    cw::CRecordApp app(folder.options(&clock));
    ASSERT_TRUE(app.InitInstance());
    // The window must fit inside the usable screen area, and its centre must match that area's
    // centre.
    const QRect available = app.dialog()->screen()->availableGeometry();
    const QRect g = app.dialog()->geometry();
    ASSERT_TRUE(available.contains(g));
    EXPECT_EQ(g.center(), available.center());
    // The global link settings are reset, because InitInstance filled them.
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

// The title always equals the TITLE language string, so without a language file it must be empty.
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
        // Without a language file the button keeps the text from its template, while texts set
        // only from the language file stay empty.
        EXPECT_EQ(read->text(), QStringLiteral("Read"));  // the template's own text
        EXPECT_EQ(status->text(), QString());
    } else {
        EXPECT_FALSE(dlg->windowTitle().isEmpty());
        EXPECT_EQ(read->text(), cw::qtext(s.GetLangResource(cw::CRecordDlg::kRead)));
        EXPECT_EQ(status->text(), cw::qtext(s.GetLangString("IDS_CONNECT_RADIO")));
        // Guards against the comparison above passing with two empty texts.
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
    // Built with no parent and without showing it, so its controls can be read directly.
    cw::CRecordAboutDlg about;
    EXPECT_EQ(about.form().item<QLabel>(cw::CRecordAboutDlg::kVersionId)->text(),
              QStringLiteral("Record Version 1.10"));
    EXPECT_FALSE(about.form().item<QLabel>(cw::CRecordAboutDlg::kIconId)->pixmap().isNull());
    // The OK button must close the dialog with an accepted result.
    about.form().item<QPushButton>(cw::CRecordAboutDlg::kOkId)->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
