#pragma once
// The download's rows in the call store: a connection of the download's own (opened on the
// download's thread), one transaction in which the rows of earlier downloads are set aside and
// the new calls inserted, committed only when every call is stored, together with the note
// naming the new data file. The store runs in write-ahead-log mode, so the window's
// connection keeps seeing the earlier calls until then.

#include <memory>
#include <string>

#include "record/record_download.h"

namespace cw {

// Opens the store file for a download whose data file is `dataFile`; null (and why in
// `error`) when it cannot be opened.
std::unique_ptr<RecordRowWriter> OpenStoreRows(const std::string& databaseFile,
                                               const std::string& dataFile, std::string& error);

}  // namespace cw
