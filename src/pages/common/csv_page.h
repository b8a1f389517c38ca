#pragma once
// What every list page does around its CSV export and import: the wait cursor while the file
// is written, and the messages that tell how an export or an import ended.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/safe_file.h"

class QWidget;

namespace cw {

// The local time that stamps an export's default file name.
std::tm csvExportTime();

// The file dialogs of an export (opened on `defaultName`) and an import, both filtered to
// "*.csv"; nothing when the dialog is cancelled.
std::optional<std::string> askCsvExportPath(QWidget* page, const std::string& defaultName);
std::optional<std::string> askCsvImportPath(QWidget* page);

// Writes the export under the wait cursor, then says "IDS_ExportComplete" only once the whole
// file is in place; otherwise the error, with the path.
void runCsvExport(QWidget* page, const std::string& path, const std::function<FileStatus()>& write);

// The message of an import that did not complete: a wrong file or one that cannot be read.
// A complete import, and any other status, shows nothing here.
void showCsvImportFailure(QWidget* page, int status);

}  // namespace cw
