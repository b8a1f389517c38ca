#pragma once
// Private-profile INI files: the settings files of both programs ("Data/setting.txt",
// "Record/Data/setting.ini") are read and written one key at a time through these calls.
//
// Lines look like "[section]" and "key=value". Section names and keys are compared without
// regard to ASCII case (a double-byte character's trail byte is never folded); blanks and
// tabs around names and values are ignored; a line whose first non-blank byte is ";" or "#"
// is a comment. The first occurrence of a section or key wins. Writes keep every other
// line byte for byte and replace the file through a temporary file in the same folder.
// Reading costs the file's bytes and nothing per line.

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw::profile {

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key
// is missing. One pair of matching quotes (" or ') around the value is removed.
std::string getString(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view defaultValue = {});

// The value as its line holds it: the blanks around it removed, quotes kept. `defaultValue`
// when the file, the section or the key is missing. For a file whose values carry quotes and
// escapes of their own (the recent-file list), which its reader takes apart itself.
std::string getRawString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {});

// The raw values (as getRawString gives them) of several keys of one section, from one read
// of the file: one entry per key, nullopt for a missing key. A file larger than `sizeLimit`
// bytes is not read at all: every key is missing, as in a missing file.
std::vector<std::optional<std::string>> getRawStrings(const std::string& file,
                                                      std::string_view section,
                                                      std::span<const std::string_view> keys,
                                                      std::size_t sizeLimit = kNoSizeLimit);

// The value read as a decimal number: leading blanks, an optional sign and the digits up to
// the first other character ("12ab" is 12, "abc" is 0). `defaultValue` when the file,
// section or key is missing or the value is empty.
int getInt(const std::string& file, std::string_view section, std::string_view key,
           int defaultValue);

// Sets `key` in `section` to `value`: an existing key line is replaced, a new key goes after
// the last key of the section, a new section goes at the end of the file, and a missing
// file is created. Returns false, leaving the file as it was, when the folder is missing or
// not writable, or when a name or the value holds a line break (it would add lines).
bool setString(const std::string& file, std::string_view section, std::string_view key,
               std::string_view value);

// setString for several keys of one section at once: one read of the file and one replacement,
// so the file holds all the new values or none of them whenever the program is ended. Keys new
// to the section go after its last key in the order given. Also false, leaving the file as it
// was, when a key is given twice or the file is larger than `sizeLimit` bytes.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};
bool setStrings(const std::string& file, std::string_view section, std::span<const KeyValue> values,
                std::size_t sizeLimit = kNoSizeLimit);

// setString with the value written as "%d".
bool setInt(const std::string& file, std::string_view section, std::string_view key, int value);

}  // namespace cw::profile
