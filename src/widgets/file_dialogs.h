#pragma once
// The open and save file dialogs. Tests put a FileDialogAnswerer in place, which answers
// each dialog with a queued path (or Cancel) without showing anything.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace cw {

// What a file dialog was asked to show.
struct FileDialogRequest {
    bool save = false;               // a save dialog (asks before replacing an existing file)
    std::string folder;              // start folder, or a suggested file name
    std::string filter;              // "Name(*.ext)" style filter, as in the language of the caller
    bool askBeforeReplacing = true;  // a save dialog that asks before replacing a file
    std::string title;               // GBK bytes; empty: the system's own title
};

// `folder` when it is an existing folder, else the home folder. A dialog started with a path
// that does not exist takes its last part for a file name to offer ("Bin" for a missing
// "<program>/Bin"): callers that mean a folder pass it through here first.
std::string existingFolderOrHome(const std::string& folder);

// An open dialog starting in `folder` (or offering a file name, as Qt's dialogs take it): the
// chosen path, or nullopt when the user cancelled.
std::optional<std::string> askOpenFileName(QWidget* parent, const std::string& folder,
                                           const std::string& filter);

// A save dialog starting in `folder` (or offering a file name) that asks before replacing an
// existing file: the chosen path, or nullopt when the user cancelled. `title` (GBK bytes)
// names the dialog; without one it has the system's own title.
std::optional<std::string> askSaveFileName(QWidget* parent, const std::string& folder,
                                           const std::string& filter,
                                           const std::string& title = {});

// A save dialog that replaces an existing file without asking: the chosen path, or nullopt
// when the user cancelled.
std::optional<std::string> askSaveFileNameReplacing(QWidget* parent, const std::string& folder,
                                                    const std::string& filter);

// While one exists, file dialogs take the next queued answer (nullopt = Cancel); with no
// answer queued a dialog is cancelled. Not nestable.
class FileDialogAnswerer {
  public:
    FileDialogAnswerer();
    ~FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;

    void queueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    // Called for each dialog before it is answered (for example to take the focus, as a dialog
    // on the screen does).
    std::function<void()> onAsk;
    const std::vector<FileDialogRequest>& asked() const { return asked_; }

    std::optional<std::string> answer(FileDialogRequest request);

  private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> asked_;
};

}  // namespace cw
