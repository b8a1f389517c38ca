#pragma once
// CIniFile: the read-only reader of the language files. The file is read into memory once per
// Open (nothing stays attached to the file, so a file rewritten or cut short while the program
// runs changes nothing). A lookup finds its section from the last section found on (so that
// repeated sections are found in turn) and its key in that section; both are indexed as they
// are first looked up, so that a page's hundreds of lookups do not each scan the text.
//
// Text rules: lines end at "\n" (a "\r" right before it is not part of the line); the text
// ends at the first zero byte; a UTF-8 byte-order mark at the start is skipped; a section
// line starts with "[" in its first column; "#" and ";" start a comment only in the first
// column; names compare without regard to ASCII case, never folding a double-byte
// character's trail byte.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cw {

class CIniFile {
  public:
    // Every output buffer holds this many bytes: values of at most 999 bytes and a zero.
    static constexpr std::size_t kBufferSize = 1000;

    CIniFile() = default;
    ~CIniFile() { Close(); }
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Language files are far smaller; anything larger is refused rather than read.
    static constexpr std::size_t kMaxFileSize = 64u << 20;

    // 1 on success, 0 when the file is missing, unreadable, not a regular file, larger than
    // kMaxFileSize or empty. Closes what was open.
    int Open(const std::string& path);
    // Why the last Open gave 0 ("open: No such file or directory", "the file is empty");
    // empty after a successful Open.
    const std::string& OpenError() const { return openError_; }
    void Close();
    bool IsOpen() const { return view_ != nullptr; }

    // -1 when no file is open; -2 when `out` is null or `section` or `key` is empty;
    // otherwise the bytes written to `out` (0 and an empty text when the section or key is
    // missing). A null `section` lists the section names, a null `key` the keys of the
    // section, each followed by a zero byte, the list ended by one more. `out` must hold
    // kBufferSize bytes.
    int GetString(const char* section, const char* key, char* out) const;
    int GetString(std::string_view section, std::string_view key,
                  std::span<char, kBufferSize> out) const;

    // The value as a number with automatic base ("0x1F" 31, "010" 8, "12ab" 12); 0 when no
    // file is open, a name is null or empty, the section or key is missing, or the value is
    // empty.
    int GetInt(const char* section, const char* key) const;
    int GetInt(std::string_view section, std::string_view key) const;

  private:
    const char* lineEnd(const char* line, const char* end) const;
    const char* nextLine(const char* line, const char* end) const;
    const char* FindSection(const char* from, const char* to, std::string_view name) const;
    int ReadValue(const char* keyLine, const char* end, char* out, int size) const;
    int ListSections(const char* from, const char* to, char* out) const;
    int ListKeys(const char* sectionLine, const char* end, char* out) const;
    const char* SeekSection(std::string_view section) const;
    const char* SeekKey(const char* sectionLine, std::string_view key) const;

    std::string text_;  // the whole file
    std::string openError_;
    const char* view_ = nullptr;  // null: no file open
    std::size_t size_ = 0;        // text size: up to the first zero byte
    const char* textStart_ = nullptr;
    const char* textEnd_ = nullptr;
    // Where the last section search succeeded; lookups are logically const but move it.
    mutable const char* cursor_ = nullptr;
    // Every line that opens each section name looked up (the name as given), in file order;
    // and each section's keys (folded as names compare) with the first line that holds them.
    mutable std::unordered_map<std::string, std::vector<const char*>> sectionLines_;
    mutable std::unordered_map<const char*, std::unordered_map<std::string, const char*>> keys_;
};

}  // namespace cw
