#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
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

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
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
        lines.push_back(l);
        pos = l.next;
    }
    return lines;
}

// Index range of a section's lines: its header and the lines up to the next header.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !gbk::equalsNoCase(lines[i].name, name)) continue;
        std::size_t e = i + 1;
        while (e < lines.size() && lines[e].kind != LineKind::Section) ++e;
        return SectionSpan{i, e};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, SectionSpan s,
                                   std::string_view key) {
    for (std::size_t i = s.header + 1; i < s.end; ++i)
        if (lines[i].kind == LineKind::Key && gbk::equalsNoCase(lines[i].name, key)) return i;
    return std::nullopt;
}

// The whole file, or nullopt when it does not exist; `readable` false when it exists but
// cannot be read.
std::optional<std::string> readAll(const std::string& file, bool* readable = nullptr) {
    if (readable) *readable = true;
    // A FIFO or a device in the file's place is refused at once instead of waited on.
    int fd = -1;
    if (FileStatus st = openRegularFile(file, fd); !st) {
        if (readable && st.error() != ENOENT) *readable = false;
        return std::nullopt;
    }
    std::string data;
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
    auto text = readAll(file);
    if (!text) return std::nullopt;
    auto lines = splitLines(*text);
    auto s = findSection(lines, section);
    if (!s) return std::nullopt;
    auto k = findKey(lines, *s, key);
    if (!k) return std::nullopt;
    return std::string(lines[*k].value);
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

bool setString(const std::string& file, std::string_view section, std::string_view key,
               std::string_view value) {
    if (section.empty() || key.empty() || holdsLineBreak(section) || holdsLineBreak(key) ||
        holdsLineBreak(value))
        return false;

    // Write through a link to the file it names, so the link stays a link.
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(target, ec)) {
        auto resolved = std::filesystem::canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }

    bool readable = true;
    auto old = readAll(target.string(), &readable);
    if (!readable) return false;
    std::string text = old.value_or(std::string());
    const std::string eol = lineEnd(text);
    std::string keyLine = std::string(key) + "=" + std::string(value);

    auto lines = splitLines(text);
    std::string out;
    if (auto s = findSection(lines, section)) {
        if (auto k = findKey(lines, *s, key)) {
            const Line& l = lines[*k];
            keyLine = std::string(l.name) + "=" + std::string(value);
            if (std::string_view(text).substr(l.begin, l.end - l.begin) == keyLine) return true;
            out = text.substr(0, l.begin) + keyLine + text.substr(l.end);
        } else {
            std::size_t after = s->header;
            for (std::size_t i = s->header + 1; i < s->end; ++i)
                if (lines[i].kind == LineKind::Key) after = i;
            const Line& l = lines[after];
            bool hasBreak = l.next > l.end;
            out = text.substr(0, l.next) + (hasBreak ? "" : eol) + keyLine + eol +
                  text.substr(l.next);
        }
    } else {
        out = text;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        out += "[" + std::string(section) + "]" + eol + keyLine + eol;
    }
    // Through a temporary file and a rename; the permissions of the old file are kept.
    return cw::replaceFile(target.string(),
                           std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()))
        .ok();
}

bool setInt(const std::string& file, std::string_view section, std::string_view key, int value) {
    return setString(file, section, key, std::to_string(value));
}

}  // namespace cw::profile
