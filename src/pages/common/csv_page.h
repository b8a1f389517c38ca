#pragma once
// CsvPage: a list page's CSV export and import buttons. The flow is the same for every list
// that has them: the open editor commits, a file dialog filtered to "*.csv" (in the folder of
// the last CSV file of this run, else the configuration files' folder), then the export
// written under the wait cursor, or the import read and parsed by a worker while the page
// takes no input, its list applied on the UI thread once the worker reports success. A page
// gives only what differs (the default file name, the name check, the writer, the parser and
// what it reloads afterwards). Every message goes through the page's context.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/safe_file.h"
#include "widgets/csv_import_runner.h"

namespace cw {

class CPageView;
class ListPage;

// The local time that stamps an export's default file name.
std::tm csvExportTime();

// What one list's export has of its own.
struct CsvExport {
    std::string defaultName;  // the file name the dialog offers (a name of the system, UTF-8)
    bool (*acceptsFileName)(std::string_view) = nullptr;  // else "IDS_FileNameError"
    // A cancelled file dialog says "IDS_ExportComplete" all the same (the contact lists).
    bool cancelReportsComplete = false;
    std::function<FileStatus(const std::string& path)> write;
};

// What one list's import has of its own.
struct CsvImport {
    std::unique_ptr<CsvListParser> parser;
    // Puts the parsed list into the document, on the UI thread, only for a complete import.
    CsvImportRunner::Apply apply;
    // Runs after a complete import is applied, before "IDS_ImportComplete" (the page's reload).
    std::function<void()> afterApply;
};

class CsvPage {
  public:
    explicit CsvPage(CPageView& page) : page_(page) {}
    // A page closed during an import stops the worker, waits for it and gives the cursor
    // back; nothing of the file reaches the document.
    ~CsvPage();
    CsvPage(const CsvPage&) = delete;
    CsvPage& operator=(const CsvPage&) = delete;

    // Commits `list`'s open editor, asks for the file and writes it; "IDS_ExportComplete"
    // only once the whole file is in place, otherwise the error with the path.
    void exportList(ListPage& list, const CsvExport& job);

    // Commits `list`'s open editor, asks for the file (remembered as the settings' import
    // path) and starts the worker; the page is disabled under the wait cursor until it ends.
    // A wrong file says "IDS_INVALIDFILE", a file that cannot be read "IDS_csv_INVALIDFILE";
    // a complete one is applied, then every open page is set up again. Ignored while an
    // import runs.
    void importList(ListPage& list, CsvImport job);

    bool importRunning() const { return runner_.running(); }
    // One tick of the import's 20 ms timer.
    void poll() { runner_.poll(); }

  private:
    void importEnded(int status, const std::function<void()>& afterApply);

    CPageView& page_;
    CsvImportRunner runner_;
};

}  // namespace cw
