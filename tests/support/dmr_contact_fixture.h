#pragma once
// DMR contacts put straight into a document, as a loaded file holds them.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw::test {

struct DmrContactRow {
    int slot;
    std::string name;
    std::uint32_t id;
    int type;  // call type: private, group or all call
};

// Marks every slot free, then fills the given ones; counts and indexes stay as they were.
inline void putDmrContacts(CDMRDoc& doc, const std::vector<DmrContactRow>& rows) {
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    for (const DmrContactRow& r : rows) {
        doc.setDmrContactSlotUsed(r.slot, true);
        doc.SetDmrContactName(r.slot, r.name);
        doc.SetDmrContactId(r.slot, r.id);
        set(doc.listRecord(ListId::DmrContacts, r.slot), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(r.type));
    }
}

// The same, with the counts and the sorted indexes brought in step.
inline void useDmrContacts(CDMRDoc& doc, const std::vector<DmrContactRow>& rows) {
    putDmrContacts(doc, rows);
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
}

}  // namespace cw::test
