#pragma once
// What the benchmark programs share: their main(), scratch folders, the built program's files,
// the documents several benchmarks start from, and a way to run a fixed command (the
// baselines' cp, cat and dd) without a shell. Each benchmark still measures its own path
// beside its own baseline.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace benchmark {
class State;
}

namespace cw {
class CDMRDoc;
enum class PageId : int;
}  // namespace cw

namespace cw::bench {

// The main() of a benchmark program: the benchmarks the command line selects (an unknown
// argument is refused). The widget form first makes a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another, runs `setUp` once it exists and `tearDown` before it
// goes (widgets the benchmarks kept must not outlive it).
int runBenchmarks(int argc, char** argv);
int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                        const std::function<void()>& tearDown = {});

// A fresh folder under the system's temporary folder, <name>-<pid>-<n>; removed when it goes.
class ScratchDir {
  public:
    explicit ScratchDir(std::string_view name = "cw-bench");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// The run's scratch folder with a language file of the benchmark's own: `languageText` is
// written to "lang.lng" and opened as the program's language file. Made at the first call (one
// per program: later calls return the same folder), removed when the program ends.
const std::filesystem::path& scratchWithLanguage(std::string_view languageText);

// The built program folder: CW_BIN_DIR, else bin/ beside the folder of this benchmark program.
std::filesystem::path builtBinDir();
// Opens the English language file the program ships, so that texts and default names cost
// what they cost in use (a note on stderr when it is not there).
void openBuiltLanguage();
// Makes `programDir`/Data with record's built "setting.ini" and both language files.
void copyBuiltRecordData(const std::filesystem::path& programDir);
// Fills the call store at `store` with `calls` calls over about two years (one every ten
// minutes from 2025-01-01), the other party's ID cycling through 500 values. False when the
// store could not be written.
bool fillCallStore(const std::filesystem::path& store, int calls);

// Every DMR contact slot in use: slot s is named "Contact <800 - s>" (so the name order runs
// against the slots), has call ID 1000 + s and the call type `callType(s)`; the counts and
// both indexes are rebuilt.
void fillDmrContacts(CDMRDoc& doc, const std::function<int(int slot)>& callType);

// Every list full: 1,024 channels, 800 DMR contacts, 250 zones of 64 members, 32 scan lists
// and RX group lists, the 5-tone lists and 500,000 local contacts.
void fillFullImage(CDMRDoc& doc);

// Runs a program with an argument list (found on PATH), its output thrown away; true when it
// exited with 0.
bool runQuiet(const std::vector<std::string>& args);
// The same, timed from the spawn to the end of the process: milliseconds, or -1 when it
// could not run or failed.
double timedRunMs(const std::vector<std::string>& args);

// A program folder in a fresh scratch folder: a copy of the built "Data" and "Record/Data"
// folders, the recent-file list in a "user" folder of its own ($XDG_CONFIG_HOME), and
// programDir() pointing there until it goes. Start-ups write their settings files here, never
// into the build or the user's own folders.
class ProgramFolder {
  public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    ScratchDir dir_{"cw-bench-program"};
    std::optional<std::string> oldConfigHome_;  // put back when the folder goes
};

// The folder of this benchmark program, where the probe programs (probes/) are built.
std::filesystem::path benchBinDir();

// Runs `argv` (a path, not looked up) with exactly the environment `env`, its standard error
// thrown away, and returns what it printed on standard output; `ok` tells whether it exited
// with 0.
std::string runCapture(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       bool& ok);

// The environment of a program started by a benchmark: its own home and XDG folders under
// `home` (so that nothing the user has set up counts), the given Qt platform, and the display
// when there is one.
std::vector<std::string> programEnvironment(const std::filesystem::path& home,
                                            const std::string& platform,
                                            const std::string& display = {});

// Cold starts: whole processes on a private X server (Xvfb, started at the first use), each
// timed from its spawn until its first top-level window is mapped. That window's title must
// contain `title` (a message box shown first is an error). Each iteration's time is that of
// `argv`; when `baseline` is given, the baseline process is started the same way in the same
// iteration, and the counters give its mean ("baseline_ms") and the ratio of the two sums
// ("x_baseline").
struct ColdStart {
    std::vector<std::string> argv;
    std::string title;
};
void timeColdStarts(benchmark::State& state, const std::filesystem::path& home,
                    const ColdStart& program, const ColdStart* baseline = nullptr);

// The empty Qt window (probes/empty_qt_window.cpp), as a cold start.
ColdStart emptyQtWindow();

// Starts chanwright in this process as its main() does, on a new document, in a program folder
// of its own with the built data (every page registered); stopProgram ends it. For the page
// benchmarks, as the widget main()'s set-up and tear-down.
void startProgram();
void stopProgram();

// Page opens in the program started in this process (CDMRApp::InitInstance, offscreen).
// openPageMs opens `page` as the tree or a menu does (CMainFrame::OnOpenPage: the page made,
// set up and fitted, its frame shown) and runs the message loop until the page has been
// painted: milliseconds, or -1 when it did not show. closePage closes its frame again (the
// start page's too), so that the next open makes it anew.
double openPageMs(PageId page);
void closePage(PageId page);
// Times `open` (which returns milliseconds, or -1 on failure) beside the start page's open in
// each iteration; the counters give the start page's mean ("start_page_ms"), the ratio of the
// two sums ("x_start_page") and the first iteration alone ("first_ms", "first_x_start_page").
void timeBesideStartPage(benchmark::State& state, const std::function<double()>& open);

// Times `work` beside `baseline`, a plain form of the same amount of work, in each iteration:
// `prepare` first (when given) and untimed, then the baseline, then the work, each timed from
// its start to its end. The iteration's time is that of `work` (register the benchmark with
// UseManualTime); the counters give the baseline's mean in `unit` ("baseline_ms" or
// "baseline_us") and the ratio of the two sums ("x_baseline").
enum class BaselineUnit { Milliseconds, Microseconds };
void timeBesideBaseline(benchmark::State& state, const std::function<void()>& work,
                        const std::function<void()>& baseline,
                        const std::function<void()>& prepare = {},
                        BaselineUnit unit = BaselineUnit::Milliseconds);

// A field of /proc/<pid>/status in kilobytes ("VmHWM", "VmRSS"); pid 0: this process. -1
// when it is not there.
long statusKb(const std::string& key, int pid = 0);

}  // namespace cw::bench
