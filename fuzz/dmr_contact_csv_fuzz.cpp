// libFuzzer target: the DMR contact CSV parse over arbitrary bytes, then the apply of what it
// staged. The texts are fixed (the English header and call types); the first input byte
// picks a short header instead, so the compare of headers shorter than the prefix runs too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "csv/dmr_contact_csv.h"
#include "image/dmr_doc.h"
#include "rules/contacts/dmr_contact_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cw::DmrContactCsvTexts longHeader{"No.,Name,Call Type,Call ID,",
                                                   {"Private Call", "Group Call", "All Call"}};
    static const cw::DmrContactCsvTexts shortHeader{"N,", {"P", "G", "A"}};
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool useShort = !bytes.empty() && (bytes.front() & 1) != 0;
    const cw::DmrContactCsvTexts& texts = useShort ? shortHeader : longHeader;

    const cw::DmrContactCsvParse parse = cw::parseDmrContactCsv(bytes, texts);
    if (parse.status != cw::kImportComplete && !parse.records.empty()) __builtin_trap();
    if (parse.records.size() > static_cast<std::size_t>(cw::kDmrContactCapacity)) __builtin_trap();
    if (parse.status == cw::kImportComplete) {
        static cw::CDMRDoc doc;
        cw::applyDmrContactCsv(doc, parse.records);
        if (cw::usedDmrContactCount(doc) != static_cast<int>(parse.records.size()))
            __builtin_trap();
        cw::validateChannelContacts(doc);
    }
    return 0;
}
