// libFuzzer target: the settings-file reader and writer. The input is a settings file (any
// bytes, any line ends); one key is then set. Afterwards that key reads the value written and
// every other key reads what it read before: a write never changes or breaks another line.

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace {

constexpr std::array<const char*, 3> kSections = {"setup", "DMR", "modelU"};
constexpr std::array<const char*, 5> kKeys = {"language", "comdevice", "com", "BinFile", "value0"};

const std::string& filePath() {
    static const std::string path = [] {
        char dir[] = "/tmp/settings_fuzz.XXXXXX";
        if (!::mkdtemp(dir)) std::abort();
        return std::string(dir) + "/setting.txt";
    }();
    return path;
}

bool writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the key and the length of the value; the value is plain text.
    const std::size_t section = data[0] % kSections.size();
    const std::size_t key = (data[0] / kSections.size()) % kKeys.size();
    std::string value;
    for (int i = 0; i < data[1] % 24; ++i)
        value += "abcdefghijklmnopqrstuvwxyz0123456789/._-"[(data[1] + i * 7) % 40];
    const std::string& path = filePath();
    if (!writeFile(path, data + 2, size - 2)) return 0;

    std::array<std::array<std::string, kKeys.size()>, kSections.size()> before;
    for (std::size_t s = 0; s < kSections.size(); ++s)
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            before[s][k] = cw::profile::getString(path, kSections[s], kKeys[k], "<none>");

    if (!cw::profile::setString(path, kSections[section], kKeys[key], value)) __builtin_trap();

    for (std::size_t s = 0; s < kSections.size(); ++s)
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            const std::string now = cw::profile::getString(path, kSections[s], kKeys[k], "<none>");
            const bool written = s == section && k == key;
            if (written ? now != value : now != before[s][k]) __builtin_trap();
        }
    return 0;
}
