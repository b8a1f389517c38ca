#pragma once
// The program folder: the folder of the running executable. Every data path ("Data/...",
// "Record/Data/...") is built from it, as the programs run from their own folders.

#include <string>

namespace cw {

// The folder of the running executable, without a trailing "/". Empty when it cannot be
// found. A folder set by setProgramDirForTesting takes precedence.
std::string programDir();

// Points programDir() at another folder (tests build a program folder in a temp dir).
// An empty string returns to the real executable's folder.
void setProgramDirForTesting(const std::string& dir);

}  // namespace cw
