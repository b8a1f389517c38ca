#pragma once
// CRecordApp: the call-record program. InitInstance reads the settings and the language
// file, opens the call store and builds the one window; Run shows it modally, and when it
// closes the program ends. The objects go in the reverse order of their making: the window,
// the store's connection, the settings with the language file.

#include <memory>

#include "record/data_file_swap.h"
#include "record/record_setting.h"
#include "record/unit_db.h"

namespace cw {

class Clock;
class CRecordDlg;

struct RecordAppOptions {
    RecordSetupOptions setup;  // program folder and locale (tests choose them)
    Clock* clock = nullptr;    // the pickers' clock; null: the system clock
};

class CRecordApp {
  public:
    explicit CRecordApp(RecordAppOptions options = {});
    ~CRecordApp();
    CRecordApp(const CRecordApp&) = delete;
    CRecordApp& operator=(const CRecordApp&) = delete;

    // Settings and language file, then the store beside the window (not shown yet). False
    // when the program must end: the settings file is missing or the store cannot be opened
    // (each has shown its message); no window is kept then.
    bool InitInstance();
    // Shows the window modally until it closes; returns the program's exit code.
    int Run();

    // Reads the settings and opens the language file: false when the program must end (after
    // its message).
    bool LoadSetup();
    // Opens the store and repairs a download the program did not live to finish; shows
    // nothing (ReportStore does), so that it can run beside the window's set-up.
    struct StoreOpening {
        bool opened = false;
        std::string error;  // why the store could not be opened
        SwapRepairResult repair;
    };
    StoreOpening OpenStore();
    // The messages of OpenStore's result: false when the program must end.
    bool ReportStore(const StoreOpening& store);

    CRecordDlg* dialog() const { return m_pDlg.get(); }

    CRecordSetting m_Setting;
    CUnitDB m_DB;

  private:
    RecordAppOptions options_;
    std::unique_ptr<CRecordDlg> m_pDlg;
};

}  // namespace cw
