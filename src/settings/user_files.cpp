#include "settings/user_files.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "platform/profile.h"
#include "platform/safe_file.h"

namespace cw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAppFolder = "chanwright";

std::function<bool(const std::string&)>& writableCheck() {
    static std::function<bool(const std::string&)> check;
    return check;
}

bool folderWritable(const std::string& folder) {
    if (writableCheck()) return writableCheck()(folder);
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string xdgHome(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/" + fallback;
    return {};
}

std::string joinUserFolder(const std::string& base, std::string_view sub) {
    std::string folder = base + "/" + std::string(kAppFolder);
    if (!sub.empty()) folder += "/" + std::string(sub);
    return folder;
}

std::optional<std::string> readWhole(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view kBlanks = " \t";
    auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

struct ShippedKey {
    std::string section;
    std::string key;
    std::string value;
};

// The keys of a settings file in file order. Lines end at LF, CR LF or a lone CR; comment
// lines (";" or "#") and keys before the first section are not keys of any section.
std::vector<ShippedKey> keysOf(std::string_view text) {
    std::vector<ShippedKey> keys;
    std::string section;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trimmed(text.substr(pos, end - pos));
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            auto close = line.rfind(']');
            if (close == std::string_view::npos) continue;
            section = std::string(trimmed(line.substr(1, close - 1)));
            inSection = true;
            continue;
        }
        auto eq = line.find('=');
        if (!inSection || eq == std::string_view::npos) continue;
        std::string_view key = trimmed(line.substr(0, eq));
        if (key.empty()) continue;
        keys.push_back({section, std::string(key), std::string(trimmed(line.substr(eq + 1)))});
    }
    return keys;
}

bool hasKey(const std::string& file, std::string_view section, std::string_view key) {
    // No value can hold a line break, so this default only comes back for a missing key.
    constexpr std::string_view kMissing = "\n";
    return profile::getString(file, section, key, kMissing) != kMissing;
}

}  // namespace

std::string xdgConfigHome() {
    return xdgHome("XDG_CONFIG_HOME", ".config");
}

std::string xdgDataHome() {
    return xdgHome("XDG_DATA_HOME", ".local/share");
}

SeedResult seedSettingsFile(const std::string& shipped, const std::string& target) {
    std::optional<std::string> shippedBytes = readWhole(shipped);
    if (!shippedBytes) return SeedResult::NoShipped;

    std::error_code ec;
    if (!fs::exists(target, ec)) {
        fs::create_directories(fs::path(target).parent_path(), ec);
        auto bytes = std::as_bytes(std::span(shippedBytes->data(), shippedBytes->size()));
        std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
        return replaceFile(target, data) ? SeedResult::Created : SeedResult::WriteFailed;
    }

    bool added = false;
    for (const ShippedKey& k : keysOf(*shippedBytes)) {
        if (hasKey(target, k.section, k.key)) continue;
        if (!profile::setString(target, k.section, k.key, k.value)) return SeedResult::WriteFailed;
        added = true;
    }
    return added ? SeedResult::KeysAdded : SeedResult::Unchanged;
}

std::string userSettingsFile(const std::string& shippedFolder, std::string_view name,
                             std::string_view userSubfolder) {
    const std::string shipped = shippedFolder + "/" + std::string(name);
    if (folderWritable(shippedFolder)) return shipped;
    const std::string config = xdgConfigHome();
    if (config.empty()) return shipped;
    const std::string user = joinUserFolder(config, userSubfolder) + "/" + std::string(name);
    // No copy the program can reach, and none could be made (the configuration folder cannot
    // be written, or is not a folder): it runs on the shipped file rather than stopping as if
    // there were no settings, and keeps nothing then, since a write replaces a file through a
    // new file beside it, which a folder the user may not write refuses. A copy that is there
    // but cannot be read is still the one named, and the start says why it cannot be used.
    std::error_code ec;
    if (seedSettingsFile(shipped, user) == SeedResult::WriteFailed &&
        !fs::exists(fs::symlink_status(user, ec)))
        return shipped;
    return user;
}

std::string userDataFolder(const std::string& shippedFolder, std::string_view userSubfolder) {
    if (folderWritable(shippedFolder)) return shippedFolder;
    const std::string data = xdgDataHome();
    if (data.empty()) return shippedFolder;
    const std::string folder = joinUserFolder(data, userSubfolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

void setFolderWritableCheckForTesting(std::function<bool(const std::string&)> check) {
    writableCheck() = std::move(check);
}

}  // namespace cw
