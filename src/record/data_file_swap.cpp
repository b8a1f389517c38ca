#include "record/data_file_swap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/safe_file.h"
#include "record/record_data_file.h"
#include "record/unit_db.h"

namespace cw {
namespace {

// True when a download (of this or another record program) still holds the new file.
bool heldByADownload(const std::string& pending) {
    const int fd = ::open(pending.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

SwapRepairResult storeFailed(const CUnitDB& db) {
    return {SwapRepair::Failed, db.LastError()};
}

}  // namespace

SwapRepairResult RepairDataFileSwap(CUnitDB& db, const std::string& dataFile) {
    const std::string pending = RecordDataFile::PendingPath(dataFile);
    std::optional<std::string> note;
    if (!db.ReadPendingDataFile(note)) return storeFailed(db);

    if (!note) {
        // Nothing committed names a new file: one left behind belongs to a download that died
        // before its commit.
        struct stat st {};
        if (::lstat(pending.c_str(), &st) != 0) return {};
        return RecordDataFile::RemoveLeftover(pending) ? SwapRepairResult{SwapRepair::Undone, {}}
                                                       : SwapRepairResult{};
    }

    // Only the one file a download writes is ever put in place, whatever the note says.
    const bool noteIsOurs = *note == std::filesystem::path(pending).filename().string();
    struct stat st {};
    const bool pendingThere = ::lstat(pending.c_str(), &st) == 0;
    if (noteIsOurs && pendingThere && S_ISREG(st.st_mode)) {
        if (heldByADownload(pending)) return {};
        if (injectedFileFault(FileStep::Rename) == 0 &&
            std::rename(pending.c_str(), dataFile.c_str()) == 0) {
            syncFolderOf(dataFile);
            if (!db.ForgetPreviousRecords()) return storeFailed(db);
            return {SwapRepair::Finished, {}};
        }
    } else if (noteIsOurs && !pendingThere) {
        // The rename was done; only the note was left.
        if (!db.ForgetPreviousRecords()) return storeFailed(db);
        return {SwapRepair::Finished, {}};
    }
    // The new file cannot be put in place: the download before it comes back.
    if (!db.RestorePreviousRecords()) return storeFailed(db);
    if (pendingThere) RecordDataFile::RemoveLeftover(pending);
    return {SwapRepair::Undone, {}};
}

}  // namespace cw
