#pragma once
// Finishing a download the program did not live to finish. A download commits its rows
// together with a note naming its new data file, then renames that file over "Data.dat", then
// drops the note (record_download.h). At start-up the note and the files say where it
// stopped:
//   - no note: nothing was committed; a new data file left behind is removed;
//   - a note and the new file: the program died between the commit and the rename; the file
//     is put in place (or, when it cannot be, the earlier rows come back and it is removed);
//   - a note without the new file: the rename was done; only the note goes.
// Either way the store and the data file are a matching pair again.

#include <string>

namespace cw {

class CUnitDB;

enum class SwapRepair {
    None,      // nothing was left half done
    Finished,  // the last download's new data file is in place
    Undone,    // the download before it is back (rows and file)
    Failed,    // the store could not be read or changed (error says why)
};

struct SwapRepairResult {
    SwapRepair outcome = SwapRepair::None;
    std::string error;
};

// Repairs what a download that died between its commit and its end left behind: the store
// `db` (open) and the data file `dataFile`. A new data file that a running download of
// another record program still holds is left alone.
SwapRepairResult RepairDataFileSwap(CUnitDB& db, const std::string& dataFile);

}  // namespace cw
