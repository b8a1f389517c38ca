#pragma once
// Erasing the radio's call records: the link steps behind the erase button. The user has
// confirmed before; the tool's store and data file are never touched, so the calls already
// downloaded stay listed.

#include "link/transport.h"

namespace cw {

enum class RecordEraseOutcome {
    PortFailed,       // the link did not open: nothing sent
    NoRadio,          // "PSEARCH" unanswered: the link is closed again
    NotAcknowledged,  // no ACK to any of the three "DEL-RCD"
    Erased,           // the radio acknowledged "DEL-RCD"
};

// Opens the link, searches the radio and sends "DEL-RCD" (up to three tries of 500 ms). The
// link stays open after NotAcknowledged and Erased so that it is closed only once the
// message has been closed; the caller closes it.
RecordEraseOutcome EraseRadioRecords(Transport& transport);

// The message of an outcome: the language key of its text and of its caption.
struct RecordEraseMessage {
    const char* text;
    const char* caption;
    bool error;  // stop icon; otherwise none
};
RecordEraseMessage RecordEraseMessageOf(RecordEraseOutcome outcome);

}  // namespace cw
