#pragma once
// The call-record program in a temp program folder for the gui tests and benchmarks: a copy
// of the built "Record/Data" folder (settings and language files), a fixed clock, and the
// program started through CRecordApp.

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "record/call_record.h"
#include "record/gui/record_app.h"
#include "support/test_support.h"

namespace cw::test {

// A clock that stands at one local wall time.
class FixedWallClock final : public Clock {
  public:
    explicit FixedWallClock(std::time_t t) : t_(t) {}
    std::int64_t nowMs() override { return 0; }
    void sleepMs(int) override {}
    std::time_t wallTime() override { return t_; }

    static std::time_t local(int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    }

  private:
    std::time_t t_;
};

class RecordProgramFolder {
  public:
    RecordProgramFolder() {
        // The shipped files only: a store or data file that a run of the built program left
        // in the build's folder stays there.
        namespace fs = std::filesystem;
        fs::create_directories(dir_.path() / "Data");
        for (const auto& e : fs::directory_iterator(binDir() / "Record" / "Data")) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("data.db") || name == "Data.dat") continue;
            fs::copy(e.path(), dir_.path() / "Data" / name, fs::copy_options::recursive);
        }
        // The build's settings file keeps what the programs wrote there: start from the shipped
        // one.
        fs::copy_file(sourceDir() / "data" / "record" / "Data" / "setting.ini",
                      dir_.path() / "Data" / "setting.ini", fs::copy_options::overwrite_existing);
    }
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path data() const { return dir_.path() / "Data"; }
    std::string settingFile() const { return (data() / "setting.ini").string(); }

    // Options for a CRecordApp in this folder.
    RecordAppOptions options(Clock* clock, const char* locale = "en_US.UTF-8") const {
        RecordAppOptions o;
        o.setup.programDir = dir_.path().string();
        o.setup.locale = locale;
        o.clock = clock;
        return o;
    }

  private:
    TempDir dir_;
};

// What an earlier download left: one call, and "before" in the data file. True when the row
// was stored.
inline bool storeEarlierDownload(CRecordApp& app) {
    CallRecord old;
    old.lLocal = 9;
    old.lOutlying = 99;
    old.sTime = "2023-01-01 00:00:00";
    old.lDataLength = 6;
    old.nRecordType = 1;
    if (app.m_DB.SaveRecord(old) != 1) return false;
    writeFile(app.m_Setting.sDataFile, "before");
    return true;
}

}  // namespace cw::test
