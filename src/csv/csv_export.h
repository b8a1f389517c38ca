#pragma once
// The export of a list CSV file, the same for every list: each cell followed by ",", each line
// ended by CR LF, no quoting; the file is written through a temporary file in the target's
// folder and renamed over it, so a failed export leaves the old file as it was and is reported.

#include <ctime>
#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace cw {

// The file name an export offers: "<list name>-<YYYYMMDDhhmmss>.csv" with the local date and
// time. The list name is a language text (GBK bytes) and a file name is the system's (UTF-8),
// so the name is converted on its way into the file name.
std::string csvExportFileName(std::string_view listName, const std::tm& localTime);

class CsvWriter {
  public:
    void cell(std::string_view text) {
        text_ += text;
        text_ += ',';
    }
    void endLine() { text_ += "\r\n"; }
    const std::string& text() const { return text_; }
    // Replaces (or creates) the file at `path` with the text.
    FileStatus save(const std::string& path) const;

  private:
    std::string text_;
};

}  // namespace cw
