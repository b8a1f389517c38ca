/*
 * Checks the settings file by opening it as a regular file and closing it at once, and builds the
 * two start-up messages, with path and reason converted by gbk::systemText.
 */
#include "settings/start_files.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_reader.h"
#include "platform/gbk.h"

namespace cw {

FileStatus checkSettingsFile(const std::string& path) {
    int fd = -1;
    FileStatus st = openRegularFile(path, fd);
    // Only the open's outcome matters, so the descriptor is closed here.
    if (fd >= 0) ::close(fd);
    return st;
}

std::string settingsFileMessage(std::string_view fixedText, const std::string& path,
                                const FileStatus& why) {
    std::string text(fixedText);
    // A missing file (ENOENT) gets the fixed text alone; any other failure adds path and reason.
    if (!why.ok() && why.error() != ENOENT)
        text += "\n" + gbk::systemText(path) + "\n" + gbk::systemText(why.message());
    return text;
}

std::string languageFileMessage(const std::string& path, const std::string& reason) {
    return "The language file could not be loaded; the program runs without its texts:\n" +
           gbk::systemText(path) + "\n" + gbk::systemText(reason);
}

}  // namespace cw
