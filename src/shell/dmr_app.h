#pragma once
// CDMRApp: the application. Its one instance, theApp, starts the program in a fixed order,
// owns the one document, the page templates and the open page frames, handles File New,
// File Open, Save, Save As and About, and routes every file to open through
// OpenDocumentFile.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "shell/page_registry.h"
#include "shell/page_table.h"

namespace cw {

class CChildFrame;
class CDMRDoc;
class CMainFrame;

// What CDMRApp::StoreEditInProgress hands back. When it goes, the focus returns to the
// control the edit was judged from while that can still take it (a page's edit), which judges
// nothing: the user's next leave judges the control as it then stands. It is to go after the
// program's own work (the new document's values in place), so that the control then shows what
// the document holds. A grid's editor, which its store closed, stays closed and the focus goes
// to the grid, as Enter would put it.
class EditFocusReturn {
  public:
    explicit EditFocusReturn(QWidget* control) : control_(control) {}
    ~EditFocusReturn();
    EditFocusReturn(EditFocusReturn&& other) noexcept : control_(other.control_) {
        other.control_ = nullptr;
    }
    EditFocusReturn(const EditFocusReturn&) = delete;
    EditFocusReturn& operator=(const EditFocusReturn&) = delete;
    EditFocusReturn& operator=(EditFocusReturn&&) = delete;

    // The program ends: the focus goes back nowhere.
    void release() { control_ = nullptr; }

  private:
    QPointer<QWidget> control_;
};

class CDMRApp {
  public:
    CDMRApp();
    ~CDMRApp();
    CDMRApp(const CDMRApp&) = delete;
    CDMRApp& operator=(const CDMRApp&) = delete;

    // Starts the program; `args` are the command-line arguments after the program name
    // (the first one, when present, is a file to open). False: the program must end.
    bool InitInstance(const QStringList& args);

    // Registers the program's pages and dialogs (page_registry.h, service_dialogs.h). The
    // pages lie above the shell, so main() hands their registration in before InitInstance.
    std::function<void()> registerWindowClasses;
    // Ends the run: closes the language file, writes "BinFile". Destroys the windows and the
    // document. Returns the exit code.
    int ExitInstance();

    // Opens a configuration file (File Open, the command line, a dropped file, the recent
    // files). Returns the new document, or null: the file is missing, the user kept the
    // changed document, or the file could not be loaded or there was no memory for it (the
    // current document and its windows then stay as they were).
    CDMRDoc* OpenDocumentFile(const std::string& path);

    // File New: the defaults, in a new document or over the open one's image. A new document
    // without memory for its image is reported, and the open one stays as it was.
    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    // Save and Save As of the document: true when the image was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Writes the image to `path` (".dat" appended unless it ends so; the folder becomes the
    // dialogs' start folder): date stamp, whole image through a temporary file. Reports a
    // failure in a message box. True on success.
    bool OnSaveDocument(const std::string& path);

    // Applies the texts of the current language file to everything on screen.
    void ReloadLanguage();

    // The image as loaded, saved, made or read is the reference for "changed". A radio read
    // calls this once it has applied the image.
    void MarkDocumentClean();
    bool IsDocumentChanged() const;
    // Asks, when the image changed, whether to save before it is replaced. True: go on with
    // the replacement (saved, or the user said No); false: keep the document. The caller has
    // stored the edit in progress first (StoreEditInProgress): it counts as a change.
    bool SaveChangedDocumentFirst();
    // Stores an edit in progress (a grid's in-place editor, a page's edit that stores on
    // losing the focus) as a click elsewhere would: the main window's control with the focus
    // loses it, so its store runs. The menus, the accelerators, a drop and the tool bar take
    // no focus from it, so without this the document would be replaced or the pages reloaded
    // over it. Each command that replaces or reloads the document calls it once, as its leave.
    [[nodiscard]] EditFocusReturn StoreEditInProgress();

    CDMRDoc* document() const { return m_pDocument.get(); }
    CMainFrame* mainFrame() const { return m_pMainWnd; }
    // The path of the document's file; empty for a document never saved or opened.
    const std::string& documentPath() const { return m_strPathName; }

    // The main window's caption: the title from the settings file, then the document's name
    // ("Chanwright - a.dat"; "default" for a document never saved or opened).
    QString frameTitle() const;

    // The recent-file list, most recent first (at most four), as read at start and kept since.
    QStringList recentFiles() const;
    // Puts `path` first; the list is written to the user's settings in the background.
    void addRecentFile(const std::string& path);

    // Closes every page frame (the start page too) and forgets them.
    void closeAllPageFrames();

    std::array<CPageTemplate, kPageCount> m_PageTemplates;
    std::array<QPointer<CChildFrame>, kPageCount> m_PageFrames;
    // The open frame of a page, or null.
    CChildFrame* pageFrame(PageId page) const;

  private:
    // OpenDocumentFile, with the edit in progress already stored by the command when `stored`
    // is set (File Open stores it before its dialog).
    CDMRDoc* openDocumentFile(const std::string& path, bool stored);
    // The document replaces the current one, with its start page.
    void attachDocument(std::unique_ptr<CDMRDoc> doc);
    void createStartPage();
    void updateFrameTitle();
    void readRecentFiles();
    void waitForRecentFilesWrite();

    std::unique_ptr<CDMRDoc> m_pDocument;
    CMainFrame* m_pMainWnd = nullptr;
    std::string m_strPathName;
    std::optional<std::uint64_t> cleanChecksum_;
    bool settingsLoaded_ = false;
    QStringList recentFiles_;
    std::thread recentWriter_;
};

extern CDMRApp theApp;

}  // namespace cw
