// A FIFO, a socket or a device where either program expects one of its data files: every
// such file is refused at once, with the open's reason, and nothing waits on it. Each case runs
// in a child process with a time limit, so a hang fails the case instead of the test run.
// (This test program links the whole core of both programs.)

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "csv/csv_import.h"
#include "image/dmr_doc.h"
#include "platform/profile.h"
#include "record/record_setting.h"
#include "record/unit_db.h"
#include "record/voice_unpack.h"
#include "record/wav_file.h"
#include "settings/ini_file.h"
#include "settings/link_settings.h"
#include "settings/recent_file_list.h"
#include "settings/start_files.h"
#include "support/child_process.h"
#include "support/fake_csv_parser.h"
#include "support/test_support.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRefused = "open: not a regular file";

// What stands where the file is expected.
struct Kind {
    const char* name;
    void (*make)(const fs::path& p);
};

using test::makeFifo;
using test::makeSocket;

void makeDevice(const fs::path& p) {
    // A device that never runs dry.
    test::makeZeroDevice(p);
}

const Kind kKinds[] = {{"fifo", makeFifo}, {"socket", makeSocket}, {"device", makeDevice}};

// One file a program opens: where it lies in the folder and how the program opens it. `open`
// returns what the program reports (the open's reason, or what it does instead).
struct DataFile {
    const char* name;
    const char* place;  // relative to the folder
    std::function<std::string(const fs::path& folder, const fs::path& file)> open;
    std::string expected = kRefused;
};

std::vector<DataFile> dataFiles() {
    return {
        {"settings_file", "setting.txt",
         [](const fs::path&, const fs::path& f) { return checkSettingsFile(f).message(); }},
        {"settings_value", "setting.ini",
         [](const fs::path&, const fs::path& f) {
             // Settings lookups and writes stay silent: a default, a refused write.
             const bool written = profile::setString(f.string(), "setup", "com", "3");
             return profile::getString(f.string(), "setup", "com", "default") +
                    (written ? " written" : " refused");
         },
         "default refused"},
        {"record_settings", "Data/setting.ini",
         [](const fs::path& folder, const fs::path&) {
             CRecordSetting s;
             LinkSettings link;
             RecordSetupOptions o;
             o.programDir = folder.string();
             s.LoadSetup(link, o);
             return s.settingFileStatus.message();
         }},
        {"language_file", "Data/lang_en.lng",
         [](const fs::path& folder, const fs::path&) {
             test::writeFile(folder / "Data" / "setting.ini", "[setup]\nlanguage=lang_en\n");
             CRecordSetting s;
             LinkSettings link;
             RecordSetupOptions o;
             o.programDir = folder.string();
             s.LoadSetup(link, o);
             return s.LangReader.OpenError();
         }},
        {"dat_file", "x.dat",
         [](const fs::path&, const fs::path& f) {
             CDMRDoc doc;
             return doc.OnOpenDocument(f.string()).message();
         }},
        {"csv_file", "contacts.csv",
         [](const fs::path&, const fs::path& f) {
             test::FakeCsvParser parser;
             return "status " + std::to_string(runCsvImport(f.string(), parser));
         },
         "status " + std::to_string(kImportNoFile)},
        {"record_data_file", "Data.dat",
         [](const fs::path& folder, const fs::path& f) {
             return writeVoiceBits(f.string(), 0, 1, (folder / "temp.bin").string()).message();
         }},
        {"call_store", "data.db",
         [](const fs::path&, const fs::path& f) {
             CUnitDB db;
             db.SetDatabaseFile(f.string());
             db.OpenDatabase();
             return db.LastError();
         }},
        {"decoder_output", "temp.dat",
         [](const fs::path& folder, const fs::path& f) {
             std::uint32_t bytes = 0;
             return writeWavFile(f.string(), (folder / "temp.wav").string(), bytes).message();
         }},
        {"wav_to_save", "temp.wav",
         [](const fs::path& folder, const fs::path& f) {
             return saveWavFileAs(f.string(), (folder / "saved.wav").string()).message();
         }},
        {"recent_file_list", "chanwright.ini",
         [](const fs::path&, const fs::path& f) {
             // Kept as when there is no file: nothing read, the write refused.
             const bool written = writeRecentFileList(f.string(), {"/radio/a.dat"}, 4);
             return std::to_string(readRecentFileList(f.string(), 4).size()) + " files" +
                    (written ? " written" : " refused");
         },
         "0 files refused"},
        {"wav_save_target", "saved.wav",
         [](const fs::path& folder, const fs::path& f) {
             test::writeFile(folder / "temp.wav", std::string(44, 'w'));
             return saveWavFileAs((folder / "temp.wav").string(), f.string()).message();
         }},
    };
}

struct KindCase {
    Kind kind;
    DataFile file;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.file.name << " as a " << c.kind.name;
}

std::vector<KindCase> allCases() {
    std::vector<KindCase> out;
    for (const DataFile& f : dataFiles())
        for (const Kind& k : kKinds) out.push_back({k, f});
    return out;
}

class FileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AreRefusedAtOnceWithTheOpensReason) {
    const KindCase& c = GetParam();
    test::TempDir dir;
    fs::create_directories(dir / "Data");
    const fs::path file = dir.path() / c.file.place;
    ASSERT_NO_FATAL_FAILURE(c.kind.make(file));
    if (IsSkipped()) return;  // no device node may be made here
    const test::ChildEnd end = test::runInChild([&] {
        const std::string got = c.file.open(dir.path(), file);
        if (got == c.file.expected) return 0;
        std::fprintf(stderr, "%s: \"%s\"\n", c.file.name, got.c_str());
        return 1;
    });
    EXPECT_TRUE(end.exited && end.code == 0) << end.describe();
    // The odd file is still what it was: nothing was written through it or put in its place.
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Files, FileKinds, testing::ValuesIn(allCases()), [](const auto& i) {
    return std::string(i.param.file.name) + "_" + i.param.kind.name;
});

}  // namespace
}  // namespace cw
