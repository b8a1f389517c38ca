// libFuzzer target: the channel CSV import over arbitrary bytes. The line splitter must give
// the same lines whatever pieces the bytes arrive in; the channel parser must end in status 9
// or 14 with at most 1,024 channels, and applying what it staged must keep the channel count
// in range.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "csv/channel_csv.h"
#include "csv/csv_reader.h"
#include "image/dmr_doc.h"
#include "image/layout.h"

namespace {

using namespace cw;

class Lines final : public CsvLineSink {
  public:
    bool line(const CsvLine& line) override {
        std::string s = std::to_string(line.length()) + (line.ended() ? "e" : "u");
        for (int i = 0; i < line.cellCount(); ++i) {
            s += '\x1f';
            s += line.cell(i);
        }
        all.push_back(std::move(s));
        return true;
    }
    std::vector<std::string> all;
};

Lines split(std::string_view bytes, std::size_t piece) {
    CsvReader reader(kChannelCsvCells);
    Lines out;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        reader.feed(bytes.substr(at, piece), out);
    reader.finish(out);
    return out;
}

ChannelCsvLookups lookups() {
    ChannelCsvLookups l;
    l.headerLine = "No.,Name,RX,TX,Type,\n";
    l.channelTypes = {"Analog", "Digital", "Mixed", "Extra"};
    l.powerLevels = {"Low", "Middle", "High"};
    l.wideNarrow = {"Narrow", "Wide"};
    l.rxGroupLists = {"G1", "G2"};
    l.contacts = {{"Al", 9}, {"Bob", 5}};
    l.dmrIds = {"Home"};
    return l;
}

CDMRDoc& doc() {
    static auto d = [] {
        auto p = std::make_unique<CDMRDoc>();
        p->InitDefaults();
        return p;
    }();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size == 0 ? 1 : data[0] % 17 + 1;
    if (split(bytes, bytes.size() + 1).all != split(bytes, piece).all) __builtin_trap();

    // Often start with the header, so the lines are reached.
    std::string text(bytes);
    if (size > 0 && (data[0] & 1)) text.insert(0, "No.,Name,RX,TX,Type,\r\n");
    ChannelCsvParser parser(lookups());
    const int status = runCsvImportOnBytes(text, parser);
    if (status != kImportWrongHeader && status != kImportComplete) __builtin_trap();
    if (parser.records().size() > static_cast<std::size_t>(CHANNEL_CAPACITY)) __builtin_trap();
    if (status == kImportComplete) {
        applyChannelCsv(doc(), parser.records());
        const int count = doc().channelCount();
        const int want = parser.records().empty() ? 1 : static_cast<int>(parser.records().size());
        if (count != want) __builtin_trap();
    }
    return 0;
}
