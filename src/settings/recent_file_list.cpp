#include "settings/recent_file_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/gbk.h"
#include "platform/profile.h"
#include "settings/user_files.h"

namespace cw {

namespace {

constexpr std::string_view kSection = "Recent%20File%20List";

// The list's file holds four paths, each at most some kilobytes once escaped, and the few
// lines earlier builds kept beside them. A file above this size is none this program wrote (a
// damaged one, or something else in its place): it is not read, which would cost time and
// memory in proportion to its size, and not written either, since a write rewrites the whole
// file and must keep every line of it. The list then lives for this run only, as without a
// file, and the file stays exactly as it is.
constexpr std::size_t kListFileLimit = 1024 * 1024;

std::string keyOf(int place) {
    return "File" + std::to_string(place);
}

std::vector<std::string> keysOf(int count) {
    std::vector<std::string> keys;
    for (int place = 1; place <= count; ++place) keys.push_back(keyOf(place));
    return keys;
}

bool isHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// The escapes of single characters, as written: the letter after the backslash, and the
// character it stands for.
constexpr std::pair<char, char> kEscapes[] = {
    {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},
    {'t', '\t'}, {'v', '\v'}, {'"', '"'},  {'\\', '\\'},
};

// A value as the line holds it (blanks around it already removed) -> the file's name.
std::string decodeValue(std::string_view raw) {
    std::string out;
    std::size_t i = 0;
    // A numeric escape: the digits of `base` that follow, as one code unit.
    auto number = [&](int base, char16_t unit) {
        for (; i < raw.size(); ++i) {
            const auto d = static_cast<unsigned char>(raw[i]);
            if (base == 16 ? !isHexDigit(d) : (d < '0' || d > '7')) break;
            unit = static_cast<char16_t>(unit * base + hexValue(d));
        }
        gbk::appendUtf8(out, unit);  // a UTF-16 code unit; the list's texts are UTF-8
    };
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c == '"') continue;  // quotes only keep ';', ',', '=' and blanks in the value
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i == raw.size()) break;
        const char e = raw[i++];
        const auto* simple = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [e](const auto& x) { return x.first == e; });
        if (simple != std::end(kEscapes))
            out += simple->second;
        else if (e == '?' || e == '\'')
            out += e;
        else if (e == 'x' && i < raw.size() && isHexDigit(static_cast<unsigned char>(raw[i])))
            number(16, 0);
        else if (e >= '0' && e <= '7')
            number(8, static_cast<char16_t>(e - '0'));
        // any other escaped character stands for nothing
    }
    // A text that begins with '@' was written with the '@' doubled.
    if (out.starts_with("@@")) out.erase(0, 1);
    return out;
}

// The file's name -> the value its line holds; decodeValue gives the name back.
std::string encodeValue(std::string_view name) {
    const std::string text = name.starts_with('@') ? "@" + std::string(name) : std::string(name);
    std::string out;
    bool quoted = false;
    bool escapeHexDigit = false;  // after a numeric escape, a hex digit would join it
    auto numeric = [&](unsigned char c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%x", c);
        out += hex;
        escapeHexDigit = true;
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ';' || c == ',' || c == '=') quoted = true;
        if (escapeHexDigit && isHexDigit(c)) {
            numeric(c);
            continue;
        }
        escapeHexDigit = false;
        const auto* simple = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [ch](const auto& x) { return x.second == ch; });
        if (simple != std::end(kEscapes)) {
            out += '\\';
            out += simple->first;
        } else if (c == 0) {
            out += "\\0";
            escapeHexDigit = true;
        } else if (c <= 0x1F) {
            numeric(c);
        } else {
            out += ch;
        }
    }
    if (quoted || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = "\"" + out + "\"";
    return out;
}

}  // namespace

std::string recentFileListPath() {
    const std::string config = xdgConfigHome();
    if (config.empty()) return {};
    return config + "/chanwright/chanwright.ini";
}

std::vector<std::string> readRecentFileList(const std::string& file, int count) {
    const std::vector<std::string> keys = keysOf(count);
    const std::vector<std::string_view> names(keys.begin(), keys.end());
    std::vector<std::string> files;
    for (const auto& raw : profile::getRawStrings(file, kSection, names, kListFileLimit)) {
        std::string name = decodeValue(raw.value_or(std::string()));
        if (!name.empty()) files.push_back(std::move(name));
    }
    return files;
}

bool writeRecentFileList(const std::string& file, const std::vector<std::string>& files,
                         int count) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // One write of the whole list: a program ended in the middle of it, or a second program
    // writing its own list at the same time, leaves one list or the other, never a mix.
    const std::vector<std::string> keys = keysOf(count);
    std::vector<std::string> values;
    for (std::size_t i = 0; i < keys.size(); ++i)
        values.push_back(i < files.size() ? encodeValue(files[i]) : std::string());
    std::vector<profile::KeyValue> pairs;
    for (std::size_t i = 0; i < keys.size(); ++i) pairs.push_back({keys[i], values[i]});
    return profile::setStrings(file, kSection, pairs, kListFileLimit);
}

}  // namespace cw
