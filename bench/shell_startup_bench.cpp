// Start-up of the program to its shown main frame, and a language switch with ten pages open,
// in a temp program folder holding a copy of the built program and its data folder.
//
//   BM_ColdStartToShownMainFrame: the real start: a new chanwright process on a private X
//     server (Xvfb), timed from the spawn until its first window is mapped (the main frame;
//     anything else mapped first, a message box say, is an error).
//   BM_ColdStartEmptyQtWindow: baseline in the same run: a process that only makes a Qt
//     application and shows one empty main window, timed the same way (this program run
//     again with --empty-window).
//   BM_WarmRestartToShownMainFrame: start-up inside this process again and again (offscreen):
//     what the start-up code costs once the libraries, fonts and files are warm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QSettings>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/chanwright_pages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/bench_support.h"
#include "widgets/message_box.h"

// Last: Xlib's macros (Bool, Status, None) would clash with the Qt headers.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

extern "C" char** environ;

std::string gSelf;  // this program, for the baseline process

// A program folder with the data folder next to the benchmark's build.
struct Folder {
    fs::path dir;
    Folder() {
        const fs::path binDir = cw::bench::builtBinDir();
        dir = fs::temp_directory_path() / ("cwbench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Record" / "Data");
        fs::copy(binDir / "Data", dir / "Data", fs::copy_options::recursive);
        fs::create_directories(dir / "user");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((dir / "user").string()));
        cw::setProgramDirForTesting(dir.string());
    }
    ~Folder() {
        cw::setProgramDirForTesting("");
        fs::remove_all(dir);
    }
};

// A private X server for the cold starts, started once.
class PrivateX {
  public:
    PrivateX() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd,  "-nolisten",
                                         "tcp",  "-screen",    "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~PrivateX() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }

    // Waits up to `ms` for the next top-level window to be mapped; its title, or nothing.
    bool nextMappedWindow(int ms, std::string& title) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        while (std::chrono::steady_clock::now() < end) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type != MapNotify) continue;
                char* name = nullptr;
                title.clear();
                if (XFetchName(display_, e.xmap.window, &name) && name) {
                    title = name;
                    XFree(name);
                }
                return true;
            }
            ::poll(&p, 1, 1);
        }
        return false;
    }
    // Drops whatever events are queued.
    void drain() {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
        }
    }

  private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

PrivateX& privateX() {
    static PrivateX x;
    return x;
}

// Starts `argv` on the private X server with its own home and XDG folders.
pid_t spawnOnX(const std::vector<std::string>& argv, const fs::path& home) {
    std::vector<std::string> env = {"DISPLAY=" + privateX().name(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "HOME=" + home.string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(),
                                    "PATH=/usr/bin:/bin"};
    std::vector<char*> envp, args;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Times whole processes from their spawn to their first mapped window, whose title must
// contain `title`.
void coldStarts(benchmark::State& state, const std::vector<std::string>& argv, const fs::path& home,
                const std::string& title) {
    PrivateX& x = privateX();
    if (!x.display()) {
        state.SkipWithError("no private X server (Xvfb) could be started");
        return;
    }
    fs::create_directories(home);
    for (auto _ : state) {
        x.drain();
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = spawnOnX(argv, home);
        if (pid < 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        std::string shown;
        const bool mapped = x.nextMappedWindow(30000, shown);
        const auto t1 = std::chrono::steady_clock::now();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (!mapped || shown.find(title) == std::string::npos) {
            state.SkipWithError(mapped ? ("first window shown: " + shown).c_str()
                                       : "no window was shown");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_ColdStartToShownMainFrame(benchmark::State& state) {
    // A program folder of its own: the start-up writes its settings files.
    const fs::path dir = fs::temp_directory_path() / ("cwcold-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Record" / "Data");
    fs::copy(cw::bench::builtBinDir() / "Data", dir / "Data", fs::copy_options::recursive);
    fs::copy_file(cw::bench::builtBinDir() / "chanwright", dir / "chanwright");
    const std::string title = cw::profile::getString((dir / "Data" / "setting.txt").string(), "DMR",
                                                     "title", "Chanwright");
    coldStarts(state, {(dir / "chanwright").string()}, dir / "home", title);
    fs::remove_all(dir);
}
BENCHMARK(BM_ColdStartToShownMainFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartEmptyQtWindow(benchmark::State& state) {
    const fs::path home = fs::temp_directory_path() / ("cwcold-qt-" + std::to_string(::getpid()));
    coldStarts(state, {gSelf, "--empty-window"}, home, "empty");
    fs::remove_all(home);
}
BENCHMARK(BM_ColdStartEmptyQtWindow)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WarmRestartToShownMainFrame(benchmark::State& state) {
    Folder folder;
    cw::MessageBoxRecorder boxes;
    for (auto _ : state) {
        cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
        if (!cw::theApp.InitInstance({})) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(cw::theApp.mainFrame()->isVisible());
        state.PauseTiming();
        cw::theApp.ExitInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarmRestartToShownMainFrame)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchWithTenPagesOpen(benchmark::State& state) {
    Folder folder;
    cw::MessageBoxRecorder boxes;
    cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
    if (!cw::theApp.InitInstance({})) {
        state.SkipWithError("start-up failed");
        return;
    }
    using cw::PageId;
    for (PageId page : {PageId::Information, PageId::ChannelList, PageId::ChannelEditor,
                        PageId::Zones, PageId::Parameters, PageId::OneTouch, PageId::Menu,
                        PageId::Alert, PageId::Aprs, PageId::EncryptKeys})
        cw::theApp.mainFrame()->OnOpenPage(page);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        cw::theApp.mainFrame()->OnNextLanguage();
        QCoreApplication::processEvents();
    }
    cw::theApp.ExitInstance();
}
BENCHMARK(BM_LanguageSwitchWithTenPagesOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    gSelf = fs::canonical("/proc/self/exe").string();
    if (argc == 2 && std::strcmp(argv[1], "--empty-window") == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("empty"));
        window.resize(1000, 700);
        window.show();
        return QApplication::exec();
    }
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
