#pragma once
// Small helpers shared by the test programs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cw::test {

// The source tree and the build's bin folder (set by CTest; fall back to guesses).
std::filesystem::path sourceDir();
std::filesystem::path binDir();

// A fresh empty folder under the system temp folder, removed when the object dies.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& p, const std::string& bytes);
std::string readFile(const std::filesystem::path& p);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& p);

// Puts a character device that reads as zeros at `p`, for tests of what the programs do when
// one lies where they expect a file: a node of the test's own, made with mknod (1, 5: the
// kernel's zero device, which drops what is written to it), so that a faulty replacement of it
// replaces the test's node, never one in the machine's /dev. It is never a link into /dev (as
// root, a write through one can replace the machine's device). Where no node may be made the
// test is skipped with the reason; the caller returns when testing::Test::IsSkipped().
void makeZeroDevice(const std::filesystem::path& p);

// A FIFO at `p` (a fatal test failure when it cannot be made).
void makeFifo(const std::filesystem::path& p);

// A listening Unix socket at `p`, its descriptor closed: a connect would even succeed (a fatal
// test failure when it cannot be made).
void makeSocket(const std::filesystem::path& p);

// A parameterised test's case name from a description: its words run together, each begun
// with a capital, everything but letters and digits left out ("frequency, lowest digit pair
// first" gives "FrequencyLowestDigitPairFirst").
std::string caseName(std::string_view description);

}  // namespace cw::test
