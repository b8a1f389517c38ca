// libFuzzer target: CIniFile over arbitrary bytes. The bytes become a language file (kept in
// memory through a memfd) and every kind of lookup runs over it, with fixed names and with
// names taken from the input itself.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "settings/ini_file.h"

namespace {

int memFile() {
    static int fd = memfd_create("ini_file_fuzz", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = memFile();
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0) return 0;
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    cw::CIniFile ini;
    if (ini.Open(path) != 1) return 0;

    // Names from the input: its first bytes split at the first zero, newline or '='.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t cut = text.find_first_of(std::string("\0\n=", 3));
    std::string name1 = text.substr(0, std::min<std::size_t>(cut, 16));
    std::string name2 = cut == std::string::npos ? std::string() : text.substr(cut + 1, 16);
    name2 = name2.substr(0, name2.find_first_of(std::string("\0\n", 2)));

    char out[cw::CIniFile::kBufferSize];
    const char* names[] = {"String", "Resource", "S",           "0",
                           "[",      "\x81",     name1.c_str(), name2.c_str()};
    ini.GetString(nullptr, nullptr, out);
    for (const char* section : names) {
        ini.GetString(section, nullptr, out);
        for (const char* key : names) {
            int n = ini.GetString(section, key, out);
            if (n > 0 && (static_cast<std::size_t>(n) >= sizeof out || out[n] != '\0'))
                __builtin_trap();
            ini.GetInt(section, key);
        }
    }
    ini.Close();
    return 0;
}
