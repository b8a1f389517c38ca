#pragma once
// The download's rows in the call store: a connection of the download's own (opened on the
// download's thread), one transaction in which the rows of earlier downloads are deleted and
// the new calls inserted, committed only when every call is stored. The store runs in
// write-ahead-log mode, so the window's connection keeps seeing the earlier calls until then.

#include <memory>
#include <string>

#include "record/record_download.h"

namespace cw {

// Opens the store file for a download; null when it cannot be opened.
std::unique_ptr<RecordRowWriter> OpenStoreRows(const std::string& databaseFile);

}  // namespace cw
