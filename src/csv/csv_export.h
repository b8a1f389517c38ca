#pragma once
// The export of a list CSV file, the same for every list: each cell followed by ",", each line
// ended by CR LF, no quoting; the file is written through a temporary file in the target's
// folder and renamed over it, so a failed export leaves the old file as it was and is reported.

#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace cw {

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
