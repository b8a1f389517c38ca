#pragma once
// Helpers for the document tests: a clock with a fixed date, and a guard that puts back the
// settings fields a test changes.

#include <ctime>
#include <string>

#include "platform/clock.h"
#include "settings/setting.h"

namespace cw::test {

// A clock whose wall time is noon (local time) of one day, so its date never depends on the
// time zone of the machine running the tests.
class FixedDateClock final : public Clock {
  public:
    FixedDateClock(int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        wall_ = std::mktime(&t);
    }
    std::int64_t nowMs() override { return 0; }
    void sleepMs(int) override {}
    std::time_t wallTime() override { return wall_; }

  private:
    std::time_t wall_;
};

// Restores the settings the document reads and writes when the test ends.
class SettingGuard {
  public:
    SettingGuard()
        : settingFile_(g_Setting.sSettingFile),
          binDir_(g_Setting.sBinDir),
          defaultKey_(g_Setting.sDefaultEncryptKey),
          newDoc_(g_Setting.bNewDocOnFileNew),
          dataLoaded_(g_Setting.bDataLoaded),
          saveAs_(g_Setting.bSaveAsNeeded),
          capacity_(g_Setting.nLContactCapacity.load()) {
        g_Setting.DeletedIndexMarker.resetAll();
        if (g_Setting.nLContactCapacity.load() == 0) g_Setting.nLContactCapacity = 500'000;
    }
    ~SettingGuard() {
        g_Setting.sSettingFile = settingFile_;
        g_Setting.sBinDir = binDir_;
        g_Setting.sDefaultEncryptKey = defaultKey_;
        g_Setting.bNewDocOnFileNew = newDoc_;
        g_Setting.bDataLoaded = dataLoaded_;
        g_Setting.bSaveAsNeeded = saveAs_;
        g_Setting.nLContactCapacity = capacity_;
        g_Setting.DeletedIndexMarker.resetAll();
    }
    SettingGuard(const SettingGuard&) = delete;
    SettingGuard& operator=(const SettingGuard&) = delete;

  private:
    std::string settingFile_, binDir_, defaultKey_;
    int newDoc_, dataLoaded_, saveAs_, capacity_;
};

}  // namespace cw::test
