/*
 * Parses an INI-style text held fully in memory and answers lookups with pointers into that text.
 * Open loads the file, cuts it at the first zero byte and skips a byte-order mark; lineEnd and
 * nextLine then drive every line scan. SeekSection caches where each section name occurs and moves
 * a shared cursor, and SeekKey caches each section's keys. ReadValue turns the chosen key line
 * into text or a number. Every cached pointer points into text_, so the caches must be cleared
 * together with it.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/file_reader.h"
#include "platform/gbk_text.h"

namespace cw {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(const char* b, const char* e) {
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    return {b, static_cast<std::size_t>(e - b)};
}

// The first `c` in [b, e) that is not the trail byte of a double-byte character.
const char* findChar(const char* b, const char* e, char c) {
    for (const char* p = b; p < e; ++p) {
        if (*p == c) return p;
        // A lead byte with a byte after it skips that byte, so a trail byte equal to `c` is never
        // taken for it.
        if (gbk::isLeadByte(static_cast<unsigned char>(*p)) && p + 1 < e) ++p;
    }
    return nullptr;
}

// The key of a key line: the trimmed text before the first "="; empty when the line has no
// "=" or starts with one.
std::string_view keyOf(const char* line, const char* contentEnd) {
    auto eq = static_cast<const char*>(
        std::memchr(line, '=', static_cast<std::size_t>(contentEnd - line)));
    if (!eq || eq == line) return {};
    return trimBlanks(line, eq);
}

// A name as names compare: ASCII letters in one case, double-byte characters whole.
std::string foldName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        // The trail byte is skipped so it is never upper-cased, even when it falls in 'a'..'z'.
        if (gbk::isLeadByte(c) && i + 1 < out.size())
            ++i;
        else if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

const char* CIniFile::lineEnd(const char* line, const char* end) const {
    auto lf =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    if (!lf) return end;
    // A CR just before the LF belongs to the line break, so CRLF and LF files give the same line
    // text.
    return (lf > line && lf[-1] == '\r') ? lf - 1 : lf;
}

const char* CIniFile::nextLine(const char* line, const char* end) const {
    auto lf =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    return lf ? lf + 1 : end;
}

int CIniFile::Open(const std::string& path) {
    // Closing first means a failed Open leaves no earlier file open and no caches pointing into
    // old text.
    Close();
    if (FileStatus st = readWholeFile(path, text_, kMaxFileSize); !st) {
        text_.clear();
        openError_ = st.message();
        return 0;
    }
    if (text_.empty()) {
        openError_ = "the file is empty";
        return 0;
    }
    view_ = text_.data();
    size_ = text_.size();
    // A zero at offset 0 leaves an empty text that still counts as open.
    if (auto zero = static_cast<const char*>(std::memchr(view_, '\0', size_)))
        size_ = static_cast<std::size_t>(zero - view_);
    textStart_ = view_;
    textEnd_ = view_ + size_;
    // The byte-order mark is skipped only for lookups; view_ and size_ still cover it.
    if (size_ >= 3 && std::memcmp(view_, "\xEF\xBB\xBF", 3) == 0) textStart_ += 3;
    cursor_ = textStart_;
    return 1;
}

void CIniFile::Close() {
    text_.clear();
    text_.shrink_to_fit();
    openError_.clear();
    view_ = nullptr;
    size_ = 0;
    textStart_ = textEnd_ = cursor_ = nullptr;
    // The caches hold pointers into text_, so they are emptied with it; otherwise a later Open
    // would find stale lines.
    sectionLines_.clear();
    keys_.clear();
}

const char* CIniFile::FindSection(const char* from, const char* to, std::string_view name) const {
    for (const char* line = from; line < to; line = nextLine(line, textEnd_)) {
        const char* ce = lineEnd(line, textEnd_);
        auto len = static_cast<std::size_t>(ce - line);
        // The closing bracket must follow the name directly. "Main" matches "[main]" and "[Main]
        // x" but not "[Mainly]", and anything after the bracket is ignored.
        if (len >= name.size() + 2 && line[0] == '[' && line[name.size() + 1] == ']' &&
            gbk::equalsNoCase(std::string_view(line + 1, name.size()), name))
            return line;
        if (ce == textEnd_) break;
    }
    return nullptr;
}

int CIniFile::ReadValue(const char* keyLine, const char* end, char* out, int size) const {
    const char* ce = lineEnd(keyLine, end);
    auto eq =
        static_cast<const char*>(std::memchr(keyLine, '=', static_cast<std::size_t>(ce - keyLine)));
    // Only the first "=" splits the line, so later "=" signs stay in the value; a line without one
    // has an empty value.
    std::string_view value = eq ? trimBlanks(eq + 1, ce) : std::string_view();
    // Quotes are removed only as a pair at both ends; a lone quote character stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (out) {
        // Cut at a character edge so that a long text never ends in half a character.
        std::size_t n = gbk::wholeCharPrefix(value, static_cast<std::size_t>(size - 1));
        std::memcpy(out, value.data(), n);
        out[n] = '\0';
        return static_cast<int>(n);
    }
    if (value.empty()) return size;
    char buf[64];
    // Only the first 63 bytes are parsed; base 0 reads "0x" as hex and a leading 0 as octal,
    // stopping at the first other character.
    std::size_t n = std::min<std::size_t>(value.size(), sizeof buf - 1);
    std::memcpy(buf, value.data(), n);
    buf[n] = '\0';
    // A 32-bit C long: saturate as its conversion does.
    long long v = std::strtoll(buf, nullptr, 0);
    // For example, "5000000000" gives 2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int>(v);
}

int CIniFile::ListSections(const char* from, const char* to, char* out) const {
    std::size_t used = 0;
    for (const char* line = from; line < to; line = nextLine(line, to)) {
        const char* ce = lineEnd(line, to);
        if (ce - line < 3 || *line != '[') continue;
        const char* close = findChar(line + 1, ce, ']');
        if (!close || close == line + 1) continue;
        auto len = static_cast<std::size_t>(close - line - 1);
        // Two more bytes must fit, for the entry's zero and the list's final zero. The name that
        // would overflow ends the listing, so it and all later names are dropped.
        if (used + len + 2 > kBufferSize) break;
        std::memcpy(out + used, line + 1, len);
        used += len;
        out[used++] = '\0';
    }
    out[used] = '\0';
    return static_cast<int>(used);
}

int CIniFile::ListKeys(const char* sectionLine, const char* end, char* out) const {
    std::size_t used = 0;
    for (const char* line = nextLine(sectionLine, end); line < end; line = nextLine(line, end)) {
        const char* ce = lineEnd(line, end);
        if (ce == line || *line == '#' || *line == ';') continue;
        if (*line == '[') break;
        // Unlike SeekKey, this lists duplicate keys each time they appear, spelled as in the file.
        std::string_view k = keyOf(line, ce);
        if (k.empty()) continue;
        if (used + k.size() + 2 > kBufferSize) break;
        std::memcpy(out + used, k.data(), k.size());
        used += k.size();
        out[used++] = '\0';
    }
    out[used] = '\0';
    return static_cast<int>(used);
}

const char* CIniFile::SeekSection(std::string_view section) const {
    // The first lookup of a name scans the text once and keeps every line that opens it. Names are
    // cached as given, so "Main" and "MAIN" get separate entries with the same lines.
    auto [it, added] = sectionLines_.try_emplace(std::string(section));
    std::vector<const char*>& lines = it->second;
    if (added) {
        for (const char* from = textStart_; from < textEnd_;) {
            const char* found = FindSection(from, textEnd_, section);
            if (!found) break;
            lines.push_back(found);
            from = nextLine(found, textEnd_);
        }
    }
    if (lines.empty()) return nullptr;
    // The first at or after the last section found, else the first of the file.
    const auto next = std::lower_bound(lines.begin(), lines.end(), cursor_);
    cursor_ = next != lines.end() ? *next : lines.front();
    return cursor_;
}

const char* CIniFile::SeekKey(const char* sectionLine, std::string_view key) const {
    // Keys are cached per section line, so each occurrence of a repeated section has its own key
    // table.
    auto [it, added] = keys_.try_emplace(sectionLine);
    std::unordered_map<std::string, const char*>& keys = it->second;
    if (added) {
        // The section runs to the next section line; the first line of each key wins.
        for (const char* line = nextLine(sectionLine, textEnd_); line < textEnd_;
             line = nextLine(line, textEnd_)) {
            const char* ce = lineEnd(line, textEnd_);
            if (ce == line || *line == '#' || *line == ';') continue;
            if (*line == '[') break;
            std::string_view k = keyOf(line, ce);
            if (!k.empty()) keys.try_emplace(foldName(k), line);
        }
    }
    const auto found = keys.find(foldName(key));
    return found != keys.end() ? found->second : nullptr;
}

int CIniFile::GetString(std::string_view section, std::string_view key,
                        std::span<char, kBufferSize> out) const {
    if (!view_) return -1;
    if (section.empty()) return -2;
    const char* sec = SeekSection(section);
    if (!sec) {
        out[0] = '\0';
        return 0;
    }
    // The key is checked only after the section is found, so an empty key in a missing section
    // returns 0, not -2.
    if (key.empty()) return -2;
    const char* k = SeekKey(sec, key);
    if (!k) {
        out[0] = '\0';
        return 0;
    }
    return ReadValue(k, textEnd_, out.data(), static_cast<int>(kBufferSize));
}

int CIniFile::GetString(const char* section, const char* key, char* out) const {
    if (!view_) return -1;
    if (!out) return -2;
    if (!section) return ListSections(textStart_, textEnd_, out);
    if (!*section) return -2;
    std::span<char, kBufferSize> buf(out, kBufferSize);
    if (key) return GetString(std::string_view(section), std::string_view(key), buf);
    const char* sec = SeekSection(section);
    if (!sec) {
        out[0] = '\0';
        return 0;
    }
    return ListKeys(sec, textEnd_, out);
}

int CIniFile::GetInt(std::string_view section, std::string_view key) const {
    if (!view_ || section.empty() || key.empty()) return 0;
    const char* sec = SeekSection(section);
    if (!sec) return 0;
    const char* k = SeekKey(sec, key);
    if (!k) return 0;
    // A null output selects ReadValue's numeric path; a size of 0 makes an empty value return 0.
    return ReadValue(k, textEnd_, nullptr, 0);
}

int CIniFile::GetInt(const char* section, const char* key) const {
    if (!section || !key) return 0;
    return GetInt(std::string_view(section), std::string_view(key));
}

}  // namespace cw
