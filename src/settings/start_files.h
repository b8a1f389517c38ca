#pragma once
// The settings file and the language file each program reads at its start, and what the user
// is told when one cannot be used. Both messages come before any language text exists (the
// settings file names the language; a language file that cannot be read has no texts), so
// they are fixed English texts, in the encoding message boxes take.

#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace cw {

// Whether the file at `path` can be read as a settings file: success, or the Open failure
// (ENOENT when it is missing, notRegularFile() for a FIFO, a socket or a device).
FileStatus checkSettingsFile(const std::string& path);

// The fixed text shown when the settings file cannot be used; a file that is there but
// cannot be read also gets its path and the reason, on lines of their own.
std::string settingsFileMessage(std::string_view fixedText, const std::string& path,
                                const FileStatus& why);

// The message of a language file that cannot be used: the program runs on without texts.
// `reason` is CIniFile::OpenError().
std::string languageFileMessage(const std::string& path, const std::string& reason);

}  // namespace cw
