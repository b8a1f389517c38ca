#pragma once
// The three lookups both programs make in their language file; a missing file, section or key
// gives an empty text, every text at most 999 bytes.

#include <string>
#include <string_view>

namespace cw {

class CIniFile;

// Section "String"; backslash-n and backslash-t become line feed and tab.
std::string langString(const CIniFile& lang, std::string_view key);
// Entry n (key "%d") of a list section, as written.
std::string langItem(const CIniFile& lang, std::string_view section, int n);
// Control or dialog id (key "%d") of section "Resource", as written.
std::string langResource(const CIniFile& lang, int id);

}  // namespace cw
