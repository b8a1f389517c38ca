#pragma once
// chanwright's recent-file list, kept per user in <XDG configuration folder>/chanwright/
// chanwright.ini: section "Recent%20File%20List", keys File1 to File4, most recent first.
//
// Earlier builds kept the file through Qt's settings class, and its layout stays: the section's
// name as that class escapes it, and each value as it writes a string: '"' and '\' escaped with
// a backslash, line breaks, tabs and other control characters as escapes ("\n", "\x1"), the
// whole value in quotes when it holds ';', ',' or '=' or begins or ends with a blank, a leading
// '@' doubled; any other byte (UTF-8 included) as it is. A list written by those builds is read
// here, and a list written here reads there too.
//
// The file is read and written as every settings file is (platform/profile): only a regular
// file, or a link to one, is read or written; a FIFO, a socket or a device in its place is
// never opened, nothing is ever put in its place, and the list then reads as empty. So does a
// file far larger than any list (over 1 MB), which is neither read nor written.

#include <string>
#include <vector>

namespace cw {

// <xdgConfigHome()>/chanwright/chanwright.ini; empty when no configuration folder is known.
std::string recentFileListPath();

// The files the list in `file` holds, most recent first: the values of File1 to File<count>,
// empty ones left out. Empty for a missing file or one that is not a regular file.
std::vector<std::string> readRecentFileList(const std::string& file, int count);

// Writes `files` (most recent first) as File1 to File<count>, in one replacement of the file;
// keys beyond the list are written empty, the file's other lines are kept. The folder is made
// when it is missing. False when the file could not be written (it is then as it was);
// nothing that is not a regular file is ever written or replaced.
bool writeRecentFileList(const std::string& file, const std::vector<std::string>& files, int count);

}  // namespace cw
