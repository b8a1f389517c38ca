/*
 * Drives the erase over a transport the caller has built and maps each outcome to the language
 * keys of its message. Only the NoRadio path closes the port here; after NotAcknowledged and
 * Erased the port stays open for the caller to close once the message is gone.
 */
#include "record/record_erase.h"

#include "link/radio_protocol.h"
#include "record/record_download.h"

namespace cw {

RecordEraseOutcome EraseRadioRecords(Transport& transport) {
    if (transport.OpenPort() != 1) return RecordEraseOutcome::PortFailed;
    RadioProtocol protocol(transport, RecordProtocolOptions());
    if (protocol.SearchRadio() != 1) {
        transport.ClosePort();
        return RecordEraseOutcome::NoRadio;
    }
    return protocol.DeleteRadioRecords() == 1 ? RecordEraseOutcome::Erased
                                              : RecordEraseOutcome::NotAcknowledged;
}

RecordEraseMessage RecordEraseMessageOf(RecordEraseOutcome outcome) {
    switch (outcome) {
        case RecordEraseOutcome::PortFailed:
            return {"IDS_ERR_PORTCONN", "IDS_ERROR", true};
        case RecordEraseOutcome::NoRadio:
            return {"IDS_ERR_CONNECT", "IDS_ERROR", true};
        case RecordEraseOutcome::NotAcknowledged:
            return {"IDS_DEL_RCD_ERR", "IDS_ERROR", true};
        case RecordEraseOutcome::Erased:
            break;
    }
    // Erased breaks out of the switch to the success text and caption, with no stop icon.
    return {"IDS_DEL_RCD_SUCC", "IDS_DEL_RCD", false};
}

}  // namespace cw
