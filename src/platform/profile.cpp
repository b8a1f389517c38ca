#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/file_reader.h"
#include "platform/gbk_text.h"
#include "platform/safe_file.h"

namespace cw::profile {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view s, std::string_view chars = kBlanks) {
    auto b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(chars);
    return s.substr(b, e - b + 1);
}

enum class LineKind { Other, Section, Key };

// One line of the file: where its text lies (line break excluded) and what it is. A line
// ends at LF, at CR LF or at a lone CR: files edited on other systems hold any of them.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // end of the text, before "\r\n", "\n" or "\r"
    std::size_t next = 0;  // start of the next line
    LineKind kind = LineKind::Other;
    std::string_view name;   // section name or key
    std::string_view value;  // key lines only
};

// The line that starts at `pos` (below text.size()).
Line lineAt(std::string_view text, std::size_t pos) {
    Line l;
    l.begin = pos;
    const auto brk = text.find_first_of("\r\n", pos);
    l.end = brk == std::string_view::npos ? text.size() : brk;
    l.next = brk == std::string_view::npos ? text.size() : brk + 1;
    if (brk != std::string_view::npos && text[brk] == '\r' && l.next < text.size() &&
        text[l.next] == '\n')
        ++l.next;
    std::string_view body = trim(text.substr(l.begin, l.end - l.begin), " \t\r");
    if (!body.empty() && body.front() == '[') {
        auto close = body.rfind(']');
        if (close != std::string_view::npos) {
            l.kind = LineKind::Section;
            l.name = trim(body.substr(1, close - 1));
        }
    } else if (!body.empty() && body.front() != ';' && body.front() != '#') {
        auto eq = body.find('=');
        if (eq != std::string_view::npos) {
            std::string_view key = trim(body.substr(0, eq));
            if (!key.empty()) {
                l.kind = LineKind::Key;
                l.name = key;
                l.value = trim(body.substr(eq + 1), " \t\r");
            }
        }
    }
    return l;
}

// What one walk over the lines finds of a section: its header (the first section of that
// name), its last key line, and the first line of each key asked for. Only these lines are
// kept, never one object per line of the file: a file of millions of lines costs its bytes.
struct SectionScan {
    std::optional<Line> header;
    std::optional<Line> lastKey;
    std::vector<std::optional<Line>> keys;  // in the order asked
};

SectionScan scanSection(std::string_view text, std::string_view section,
                        std::span<const std::string_view> keys) {
    SectionScan s;
    s.keys.resize(keys.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Line l = lineAt(text, pos);
        pos = l.next;
        if (!s.header) {
            if (l.kind == LineKind::Section && gbk::equalsNoCase(l.name, section)) s.header = l;
            continue;
        }
        if (l.kind == LineKind::Section) break;  // the section ends at the next header
        if (l.kind != LineKind::Key) continue;
        s.lastKey = l;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!s.keys[i] && gbk::equalsNoCase(l.name, keys[i])) s.keys[i] = l;
    }
    return s;
}

// The whole file, or nullopt when it does not exist; `readable` false when it exists but
// cannot be read or holds more than `limit` bytes.
std::optional<std::string> readAll(const std::string& file, bool* readable = nullptr,
                                   std::size_t limit = kNoSizeLimit) {
    if (readable) *readable = true;
    // A FIFO or a device in the file's place is refused at once instead of waited on.
    int fd = -1;
    if (FileStatus st = openRegularFile(file, fd); !st) {
        if (readable && st.error() != ENOENT) *readable = false;
        return std::nullopt;
    }
    // Measured before anything is read: a file over the limit costs no memory at all.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        if (readable) *readable = false;
        return std::nullopt;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            if (readable) *readable = false;
            return std::nullopt;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > limit) {  // it grew while it was read
            ::close(fd);
            if (readable) *readable = false;
            return std::nullopt;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

// The line end new lines get: the file's own (CR LF, LF or a lone CR, in that order of
// preference when it mixes them), LF for a file without any.
std::string lineEnd(std::string_view text) {
    if (text.find("\r\n") != std::string_view::npos) return "\r\n";
    if (text.find('\n') != std::string_view::npos) return "\n";
    if (text.find('\r') != std::string_view::npos) return "\r";
    return "\n";
}

bool holdsLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The value of `key` in `section` as its line holds it, or nullopt.
std::optional<std::string> rawValue(const std::string& file, std::string_view section,
                                    std::string_view key) {
    auto values = getRawStrings(file, section, std::span(&key, 1));
    return std::move(values.front());
}

}  // namespace

std::string getString(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view defaultValue) {
    auto raw = rawValue(file, section, key);
    if (!raw) return std::string(defaultValue);
    std::string_view v = *raw;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string getRawString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
    auto raw = rawValue(file, section, key);
    return raw ? *raw : std::string(defaultValue);
}

int getInt(const std::string& file, std::string_view section, std::string_view key,
           int defaultValue) {
    std::string v = getString(file, section, key);
    if (v.empty()) return defaultValue;
    std::size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    std::uint32_t n = 0;  // wraps like the 32-bit conversion it stands in for
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>(v[i] - '0');
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

std::vector<std::optional<std::string>> getRawStrings(const std::string& file,
                                                      std::string_view section,
                                                      std::span<const std::string_view> keys,
                                                      std::size_t sizeLimit) {
    std::vector<std::optional<std::string>> values(keys.size());
    auto text = readAll(file, nullptr, sizeLimit);
    if (!text) return values;
    const SectionScan s = scanSection(*text, section, keys);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (s.keys[i]) values[i] = std::string(s.keys[i]->value);
    return values;
}

bool setString(const std::string& file, std::string_view section, std::string_view key,
               std::string_view value) {
    const KeyValue one{key, value};
    return setStrings(file, section, std::span(&one, 1));
}

bool setStrings(const std::string& file, std::string_view section, std::span<const KeyValue> values,
                std::size_t sizeLimit) {
    if (section.empty() || holdsLineBreak(section)) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const KeyValue& kv = values[i];
        if (kv.key.empty() || holdsLineBreak(kv.key) || holdsLineBreak(kv.value)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (gbk::equalsNoCase(values[j].key, kv.key)) return false;
    }

    // Write through a link to the file it names, so the link stays a link.
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(target, ec)) {
        auto resolved = std::filesystem::canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }

    bool readable = true;
    auto old = readAll(target.string(), &readable, sizeLimit);
    if (!readable) return false;
    const bool existed = old.has_value();
    const std::string text = std::move(old).value_or(std::string());
    const std::string eol = lineEnd(text);

    std::vector<std::string_view> keys;
    keys.reserve(values.size());
    for (const KeyValue& kv : values) keys.push_back(kv.key);
    const SectionScan s = scanSection(text, section, keys);

    // The lines of keys not in the section yet, in the order given.
    std::string added;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!s.keys[i])
            added += std::string(values[i].key) + "=" + std::string(values[i].value) + eol;

    std::string out;
    out.reserve(text.size() + added.size() + section.size() + 2 + eol.size() * 2);
    if (s.header) {
        // Existing key lines are replaced where they stand (the file's spelling of the key
        // kept), in the order they lie; new keys go after the section's last key.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (s.keys[i]) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return s.keys[x]->begin < s.keys[y]->begin;
        });
        std::size_t at = 0;
        for (std::size_t i : order) {
            const Line& l = *s.keys[i];
            out.append(text, at, l.begin - at);
            out.append(l.name);
            out += '=';
            out.append(values[i].value);
            at = l.end;
        }
        if (!added.empty()) {
            const Line& after = s.lastKey ? *s.lastKey : *s.header;
            out.append(text, at, after.next - at);
            if (after.next == after.end) out += eol;  // the file's last line, without a break
            out += added;
            at = after.next;
        }
        out.append(text, at);
    } else {
        out = text;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        out += "[" + std::string(section) + "]" + eol + added;
    }
    if (existed && out == text) return true;  // every value already as given: nothing to write
    // Through a temporary file and a rename; the permissions of the old file are kept.
    return cw::replaceFile(target.string(),
                           std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()))
        .ok();
}

bool setInt(const std::string& file, std::string_view section, std::string_view key, int value) {
    return setString(file, section, key, std::to_string(value));
}

}  // namespace cw::profile
