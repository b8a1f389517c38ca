/*
 * Gives the running executable's folder by reading the /proc/self/exe link, unless a folder set
 * for tests takes its place; that folder is one string shared by the whole process.
 */
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace cw {

namespace {
std::string& testingDir() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string programDir() {
    if (!testingDir().empty()) return testingDir();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

void setProgramDirForTesting(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    // Trailing slashes are gone by now, but a lone "/" stays: "/tmp/x//" is stored as "/tmp/x",
    // "//" as "/".
    testingDir() = d;
}

}  // namespace cw
