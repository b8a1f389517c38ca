// libFuzzer target: the local contact CSV parse over arbitrary bytes, then the apply of what it
// staged. The texts are fixed (the English and Chinese import names); the first input byte
// picks a small capacity instead of the full one, so the cut at the capacity runs too.
// Checks: only a complete import stages anything, never more than the capacity, and the
// applied list is in ascending call-ID order with the count it staged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "csv/local_contact_csv.h"
#include "image/dmr_doc.h"

namespace {

cw::LocalContactCsvTexts texts() {
    cw::LocalContactCsvTexts t;
    t.header = {"No.",      "Name", "Call Type", "Call ID", "Call Alert",
                "Callsign", "City", "State",     "Country", "Remarks"};
    const char* names[] = {"No.",        "\xD0\xF2\xBA\xC5",
                           "Name",       "\xC3\xFB\xB3\xC6",
                           "Call Type",  "CT",
                           "Call ID",    "ID",
                           "Call Alert", "CA",
                           "Callsign",   "CS",
                           "City",       "C",
                           "State",      "S",
                           "Country",    "K",
                           "Remarks",    "R"};
    for (int i = 0; i < cw::kInportListEntries; ++i)
        t.names[static_cast<std::size_t>(i)] = names[i];
    t.cells.callTypes = {"Private Call", "Group Call", "All Call"};
    t.cells.callAlerts = {"None", "Ring", "Online Alert"};
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cw::LocalContactCsvTexts kTexts = texts();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int capacity = !bytes.empty() && (bytes.front() & 1) != 0 ? 7 : cw::kLocalContactMax;

    cw::LocalContactCsvParser parser(kTexts, capacity);
    const int status = cw::parseLocalContactCsv(bytes, parser);
    const std::size_t staged = parser.records().size();
    if (staged > static_cast<std::size_t>(capacity)) __builtin_trap();
    if (status != cw::kImportComplete && staged != 0) __builtin_trap();
    if (status == cw::kImportComplete) {
        if (parser.order().size() != staged) __builtin_trap();
        static cw::CDMRDoc doc;
        cw::applyLocalContactCsv(doc, parser);
        const int n = doc.GetLocalContactCount();
        if (n != static_cast<int>(staged)) __builtin_trap();
        for (int k = 1; k < n; ++k)
            if (doc.GetLocalContactId(k - 1) > doc.GetLocalContactId(k)) __builtin_trap();
    } else if (status != cw::kImportWrongHeader) {
        __builtin_trap();  // bytes in memory are always read to their end
    }
    return 0;
}
