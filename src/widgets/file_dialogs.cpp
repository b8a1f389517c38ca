/*
 * Wraps Qt's file dialogs. While a FileDialogAnswerer lives, each ask function records its request
 * and returns the next queued answer instead of showing a dialog. The answerer sets a file-level
 * pointer to itself when built and clears it when destroyed, and the ask functions check that
 * pointer before doing anything else. Paths are passed as UTF-8 std::string, and an empty path
 * from Qt is returned as nullopt (Cancel).
 */
#include "widgets/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <filesystem>
#include <system_error>

#include "widgets/qt_text.h"

namespace cw {

namespace {

FileDialogAnswerer* g_answerer = nullptr;

// File names are file-system bytes (UTF-8 here), not language texts.
QString qpath(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

FileDialogAnswerer::FileDialogAnswerer() {
    g_answerer = this;
}
FileDialogAnswerer::~FileDialogAnswerer() {
    g_answerer = nullptr;
}

std::optional<std::string> FileDialogAnswerer::answer(FileDialogRequest request) {
    // The request is recorded before the hook runs and before the queue is checked, so asked()
    // also lists dialogs that were cancelled because no answer was queued.
    asked_.push_back(std::move(request));
    if (onAsk) onAsk();
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

std::string existingFolderOrHome(const std::string& folder) {
    std::error_code ec;
    // An error from is_directory is kept in ec and counts as "not a folder", so the home path is
    // used.
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
    return QDir::homePath().toStdString();
}

std::optional<std::string> askOpenFileName(QWidget* parent, const std::string& folder,
                                           const std::string& filter) {
    if (g_answerer) return g_answerer->answer({false, folder, filter, true, {}});
    QString path = QFileDialog::getOpenFileName(parent, {}, qpath(folder), qpath(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> askSaveFileName(QWidget* parent, const std::string& folder,
                                           const std::string& filter, const std::string& title) {
    if (g_answerer) return g_answerer->answer({true, folder, filter, true, title});
    // Qt's save dialog asks before replacing an existing file unless told otherwise.
    QString path = QFileDialog::getSaveFileName(parent, qtext(title), qpath(folder), qpath(filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> askSaveFileNameReplacing(QWidget* parent, const std::string& folder,
                                                    const std::string& filter) {
    // Records askBeforeReplacing as false, matching DontConfirmOverwrite below, which drops Qt's
    // replace question.
    if (g_answerer) return g_answerer->answer({true, folder, filter, false, {}});
    QString path = QFileDialog::getSaveFileName(parent, {}, qpath(folder), qpath(filter), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace cw
