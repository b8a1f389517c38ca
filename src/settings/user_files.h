#pragma once
// Where the programs keep the files they write, and how a settings file follows the copy that
// ships with the program.
//
// Run from a folder the user may write (the build tree, an unpacked copy), a program keeps its
// settings and stores in its own "Data" folder, as it always has. Installed into a folder the
// user cannot write, the shipped files stay read-only and the user's copies live in the XDG
// folders:
//
//   settings   $XDG_CONFIG_HOME/chanwright/setting.txt, .../chanwright/Record/setting.ini
//   stores     $XDG_DATA_HOME/chanwright/Record/ (the call records' database and data file)
//
// A user's settings file is seeded from the shipped copy when it is missing and gains the
// shipped keys it lacks; a key it holds is never changed by a build, an install or a start.
// The build tree's copy follows the same rule (the build runs cw-seed-settings).

#include <functional>
#include <string>
#include <string_view>

namespace cw {

// $XDG_CONFIG_HOME, or $HOME/.config; $XDG_DATA_HOME, or $HOME/.local/share. A relative value
// of the variable is ignored, as the XDG rules say. Empty when neither is known.
std::string xdgConfigHome();
std::string xdgDataHome();

enum class SeedResult {
    Unchanged,    // the target already held every shipped key
    Created,      // the target was missing: it is now a copy of the shipped file
    KeysAdded,    // the target gained the shipped keys it lacked
    NoShipped,    // the shipped file is missing or unreadable: nothing was done
    WriteFailed,  // the target could not be created or extended (it is as it was)
};

// Brings `target` in step with `shipped`: a missing target becomes a byte copy of the shipped
// file (folders created); an existing one gains, key by key, the shipped keys it lacks (a new
// key goes after the last key of its section, a new section at the end) and keeps every line
// it had, byte for byte. Keys and sections are matched without regard to ASCII case.
SeedResult seedSettingsFile(const std::string& shipped, const std::string& target);

// The settings file `name` that ships in `shippedFolder` (a program's "Data" folder): the
// shipped file itself when that folder may be written; otherwise the user's copy
// <xdgConfigHome>/chanwright/<userSubfolder>/<name>, seeded from the shipped file first, or
// the shipped file again when no copy is there and none can be made of it (it is then only
// read). `userSubfolder` may be empty.
std::string userSettingsFile(const std::string& shippedFolder, std::string_view name,
                             std::string_view userSubfolder = {});

// The folder of the stores a program writes (databases, data files) that ship or are made in
// `shippedFolder`: that folder when it may be written, otherwise
// <xdgDataHome>/chanwright/<userSubfolder>, created when missing.
std::string userDataFolder(const std::string& shippedFolder, std::string_view userSubfolder = {});

// Tests decide which folders count as writable (they run as root, who may write anywhere).
// An empty check returns to access(W_OK).
void setFolderWritableCheckForTesting(std::function<bool(const std::string&)> check);

}  // namespace cw
