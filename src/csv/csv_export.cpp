/*
 * Builds the file name an export offers from the list name and a local timestamp, and writes a
 * CsvWriter's text to disk as raw bytes through replaceFile.
 */
#include "csv/csv_export.h"

#include <cstdint>
#include <span>

#include "platform/gbk.h"

namespace cw {

std::string csvExportFileName(std::string_view listName, const std::tm& localTime) {
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime);
    return gbk::toUtf8(listName) + "-" + stamp + ".csv";
}

FileStatus CsvWriter::save(const std::string& path) const {
    return replaceFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()));
}

}  // namespace cw
