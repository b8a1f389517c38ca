/*
 * Makes one private temporary folder on the first path() call, and deletes it with its contents
 * when the WorkFolder is destroyed. file() builds names inside it. A failed mkdtemp leaves path_
 * empty, so each later call tries again.
 */
#include "record/work_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace cw {
namespace {

std::string baseFolder() {
    for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* v = std::getenv(var);
        struct stat st {};
        // A variable counts only if it is an absolute path naming an existing directory; otherwise
        // the next one is tried, then /tmp.
        if (v && *v == '/' && ::stat(v, &st) == 0 && S_ISDIR(st.st_mode)) return v;
    }
    return "/tmp";
}

}  // namespace

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::string& WorkFolder::path(int* error) {
    if (path_.empty()) {
        std::string pattern = baseFolder() + "/record-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp makes the folder with mode 0700 and a name nobody could have chosen first.
        if (::mkdtemp(buf.data())) {
            path_ = buf.data();
        } else if (error) {
            *error = errno;
        }
    }
    return path_;
}

std::string WorkFolder::file(const char* name, int* error) {
    const std::string& dir = path(error);
    return dir.empty() ? std::string{} : dir + "/" + name;
}

}  // namespace cw
