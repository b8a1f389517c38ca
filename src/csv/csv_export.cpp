#include "csv/csv_export.h"

#include <cstdint>
#include <span>

namespace cw {

FileStatus CsvWriter::save(const std::string& path) const {
    return replaceFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()));
}

}  // namespace cw
