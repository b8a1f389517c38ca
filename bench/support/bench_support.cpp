/*
 * Shared helpers for the benchmarks. They run Google Benchmark under a Qt application on an
 * offscreen desktop-sized screen, make scratch and program folders from the build's files, and
 * fill documents to capacity. They also spawn child processes and time them, and time cold starts
 * on one private Xvfb server, where the first mapped top-level window ends the timing. Finally
 * they time page opens up to their first paint against a fresh start page. Several helpers share
 * process-wide state: g_Setting's language reader, theApp, XDG_CONFIG_HOME and the static scratch
 * folder, X server and program folder. startProgram must run before openPageMs, closePage and
 * timeBesideStartPage, and stopProgram after them.
 */
#include "support/bench_support.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "apps/chanwright_pages.h"
#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "record/unit_db.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_view.h"
#include "widgets/app_setup.h"

// Last: Xlib's macros (Bool, Status, None) would clash with the Qt headers.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

// Needed by runQuiet and PrivateX, whose children inherit this process's environment; spawnWith
// passes its own instead.
extern char** environ;

namespace cw::bench {

namespace fs = std::filesystem;

// Returns 1 without running anything when Google Benchmark leaves an argument it does not
// recognise.
int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The screen folder is declared before the application, so it is destroyed after it and the screen
// file outlives the QApplication that read it.
int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                        const std::function<void()>& tearDown) {
    // Offscreen, on a desktop-sized screen (1600x1000, the size the main window is made for)
    // rather than the platform's small default one, on which the window and its pages would
    // be squeezed and scroll.
    ScratchDir screen("cwbench-screen");
    // A platform already set in the environment is kept as it is; only when none is set is the
    // offscreen one with this screen file chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const fs::path config = screen.path() / "screen.json";
        std::ofstream(config) << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, )"
                              << R"("width": 1600, "height": 1000, "logicalDpi": 96, "dpr": 1}]})";
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
    }
    QApplication app(argc, argv);
    // As the programs start, in English, so that no figure depends on the machine's language.
    setUpApplication(app, QLocale(QLocale::English));
    // setUp runs once the application and its locale exist, so it may make widgets; tearDown runs
    // while the application still exists.
    if (setUp) setUp();
    const int status = runBenchmarks(argc, argv);
    if (tearDown) tearDown();
    return status;
}

// The name joins the given name, the process ID and a per-process counter, e.g.
// "cwbench-screen-4321-0" and then "...-1", so two folders in one process or in two processes do
// not collide; anything left under that name is removed first.
ScratchDir::ScratchDir(std::string_view name) {
    static std::atomic<int> made{0};
    path_ = fs::temp_directory_path() /
            (std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

// Errors go into the error_code, so the destructor does not throw when removal fails.
ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// The folder and the language file are made only on the first call in a process; later calls
// return the same folder and ignore their text, so every benchmark in the process sees the first
// call's language. Whether Open succeeded is not passed on.
const fs::path& scratchWithLanguage(std::string_view languageText) {
    static const ScratchDir dir("chanwright-bench");
    static const bool opened = [&] {
        std::ofstream(dir.path() / "lang.lng") << languageText;
        return g_Setting.LangReader.Open(dir.file("lang.lng")) != 0;
    }();
    (void)opened;
    return dir.path();
}

fs::path builtBinDir() {
    // CW_BIN_DIR wins. Otherwise the bin folder beside the benchmark's folder is used, e.g.
    // /x/build/bench/rx_bench gives /x/build/bench/../bin.
    if (const char* bin = std::getenv("CW_BIN_DIR")) return bin;
    return fs::canonical("/proc/self/exe").parent_path() / ".." / "bin";
}

void openBuiltLanguage() {
    const fs::path lang = builtBinDir() / "Data" / "lang_en.lng";
    // A missing file is only noted; the benchmarks go on with empty texts.
    if (!g_Setting.LangReader.Open(lang.string()))
        std::fprintf(stderr, "note: %s not found; texts are empty\n", lang.c_str());
}

void copyBuiltRecordData(const fs::path& programDir) {
    fs::create_directories(programDir / "Data");
    // The files come from the build's Record/Data but land in programDir/Data. fs::copy without
    // options throws when a target file already exists, so the folder must not hold them yet.
    for (const char* f : {"setting.ini", "lang_en.lng", "lang_cn.lng"})
        fs::copy(builtBinDir() / "Record" / "Data" / f, programDir / "Data" / f);
}

// Saves `calls` call records in one transaction. Returns false at the first step that fails, and
// true only when the commit returns 1.
bool fillCallStore(const fs::path& store, int calls) {
    CUnitDB db;
    db.SetDatabaseFile(store.string());
    if (!db.OpenDatabase() || !db.BeginTransaction()) return false;
    CallRecord r;
    r.lLocal = 1234567;
    r.nRecordType = 1;
    for (int i = 0; i < calls; ++i) {
        char time[32];
        // Each call comes ten minutes after the previous one. The fields are cut from the running
        // minute count with 30-day months, e.g. i = 150 gives 1500 minutes: month 1, day 2, 01:00.
        const int minutes = i * 10;
        std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:00",
                      2025 + minutes / (60 * 24 * 360), 1 + minutes / (60 * 24 * 30) % 12,
                      1 + minutes / (60 * 24) % 30, minutes / 60 % 24, minutes % 60);
        // The other party cycles over 500 IDs, the way over 3 values, the type over 1 to 3 and the
        // length over 10 to 609.
        r.lOutlying = 1000 + i % 500;
        r.sTime = time;
        r.nCallWay = i % 3;
        r.nCallType = 1 + i % 3;
        // Each record's data starts where the previous one's ends, so the spans follow one another
        // without overlapping.
        r.lDataPosition = static_cast<std::int64_t>(i) * 8188;
        r.lDataLength = 8188;
        r.lLength = 10 + i % 600;
        if (!db.SaveRecord(r)) return false;
    }
    return db.Commit() == 1;
}

// The slot map is cleared first. Every slot then gets a name, the ID 1000 + slot and callType's
// type. Names count down from the capacity, so name order is the reverse of slot order. The counts
// and both indexes are rebuilt last, after all writes, since reads go through them.
void fillDmrContacts(CDMRDoc& doc, const std::function<int(int slot)>& callType) {
    std::memset(doc.at(kDmrContactSlotMapAt), 0, kDmrContactSlotMapSize);
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        doc.SetDmrContactName(s, "Contact " + std::to_string(kDmrContactCapacity - s));
        doc.SetDmrContactId(s, 1000u + static_cast<std::uint32_t>(s));
        set(doc.listRecord(ListId::DmrContacts, s), DmrContactRecord::CallType,
            static_cast<std::uint8_t>(callType(s)));
    }
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();
}

void fillFullImage(CDMRDoc& doc) {
    doc.OnNewDocument(systemClock());

    // DMR contacts: every slot used, group calls in even slots.
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        // Unlike fillDmrContacts, slots are marked used one at a time through the document rather
        // than by clearing the map.
        doc.setDmrContactSlotUsed(s, true);
        doc.SetDmrContactName(s, "Contact " + std::to_string(s));
        doc.SetDmrContactId(s, static_cast<std::uint32_t>(1000 + s));
        *doc.at(dmrContactAddress(s) + 0x16) = s % 2 == 0 ? 4 : 3;
    }
    doc.UpdateDmrContactCount();
    doc.UpdateDmrContactTypeCounts();
    doc.RebuildDmrContactIndex();
    doc.RebuildDmrContactIdIndex();

    // Channels.
    doc.setChannelCount(CHANNEL_CAPACITY);
    // Contacts are numbered from 1 here: channel i takes contact i % capacity + 1, and scan list
    // and RX group list i % 32 + 1, so they cycle 1 to 32.
    for (int i = 0; i < CHANNEL_CAPACITY; ++i) {
        doc.InitChannel(i);
        doc.SetChannelFreqText(i, true, "435.12500");
        doc.SetChannelFreqText(i, false, "430.12500");
        doc.SetChannelType(i, i % 3 == 0 ? 1 : 0);
        doc.SetChannelContact(i, i % kDmrContactCapacity + 1);
        doc.SetChannelScanList(i, i % 32 + 1);
        doc.SetChannelRxGroupList(i, i % 32 + 1);
        doc.SetToneText(i, true, "88.5");
        doc.storeChannelName(i, "CH " + std::to_string(i + 1));
    }

    // Zones of 64 members, scan lists of 16, RX group lists of 32 group contacts.
    *doc.at(kZoneCountAt) = kZoneCapacity;
    // Zone z holds channels z*64+1 onward, wrapping at the channel capacity, e.g. zone 1's first
    // member is channel 65.
    for (int z = 0; z < kZoneCapacity; ++z) {
        doc.SetZoneMemberCount(z, 64);
        for (int j = 0; j < 64; ++j) doc.SetZoneMember(z, j, (z * 64 + j) % CHANNEL_CAPACITY + 1);
    }
    *doc.at(kScanListCountAt) = kScanListCapacity;
    for (int s = 0; s < kScanListCapacity; ++s) {
        doc.InitScanList(s);
        std::uint8_t* rec = doc.at(scanListAddress(s));
        rec[0x0B] = 16;
        for (int j = 1; j < 16; ++j)
            setU16le(rec + 0x18 + 2 * j, static_cast<std::uint16_t>(s * 16 + j));
    }
    // All 32 bits of the used map are set, so every list counts as used. Member IDs are 1000 + 2k
    // with k below 400, i.e. the even slots 0 to 798, e.g. g = 1, j = 0 gives k = 32 and ID 1064,
    // slot 64.
    setU32le(doc.at(kRxGroupUsedMapAt), 0xFFFFFFFF);
    for (int g = 0; g < kRxGroupCapacity; ++g)
        for (int j = 0; j < 32; ++j)
            doc.SetRxGroupMember(g, j, static_cast<std::uint32_t>(1000 + 2 * ((g * 32 + j) % 400)));

    // The 5-tone lists at their capacities.
    const std::uint8_t counts[] = {64, 32, 32, 16, 16, 8, 2};
    // The seven capacities are stored as consecutive bytes in this order.
    std::memcpy(doc.at(kPersonalityCountAt), counts, sizeof counts);

    // 500,000 local contacts in ascending ID order.
    setU32le(doc.at(kLocalContactCountAt), kLocalContactMax);
    // IDs rise with the record index (2,000,000 + r), giving the ascending order. snprintf stops
    // each name within 16 bytes, terminator included.
    for (int r = 0; r < kLocalContactMax; ++r) {
        std::uint8_t* rec = doc.at(localContactAddress(r));
        std::snprintf(reinterpret_cast<char*>(rec), 16, "Local %d", r);
        setU24le(rec + 0x10, static_cast<std::uint32_t>(2'000'000 + r));
        rec[0x13] = 0x01;
    }
    doc.ValidateImage();
}

// posix_spawnp searches PATH for args[0]. Standard output goes to /dev/null and standard error is
// inherited. The result is true only for a normal exit with status 0; waitpid is retried when a
// signal interrupts it.
bool runQuiet(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double timedRunMs(const std::vector<std::string>& args) {
    const auto t0 = std::chrono::steady_clock::now();
    // A failed run gives -1 rather than a time, so callers can tell it apart.
    if (!runQuiet(args)) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Copies the build's Data, and Record/Data when the build has one, into this folder. It then
// points XDG_CONFIG_HOME at its user/ folder and makes it the program folder, so settings written
// during a benchmark stay inside it.
ProgramFolder::ProgramFolder() {
    const fs::path bin = builtBinDir();
    fs::copy(bin / "Data", path() / "Data", fs::copy_options::recursive);
    fs::create_directories(path() / "Record" / "Data");
    if (fs::exists(bin / "Record" / "Data"))
        fs::copy(bin / "Record" / "Data", path() / "Record" / "Data", fs::copy_options::recursive);
    fs::create_directories(path() / "user");
    // The previous value is kept so the destructor restores it, or unsets the variable when there
    // was none.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
    ::setenv("XDG_CONFIG_HOME", (path() / "user").c_str(), 1);
    setProgramDirForTesting(path().string());
}

ProgramFolder::~ProgramFolder() {
    setProgramDirForTesting("");
    if (oldConfigHome_)
        ::setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// Reads the number after "key:" in the status file of `pid`, or of this process when pid is 0 (kB
// for the Vm fields). strtol skips the spaces after the colon. Returns -1 when the key or the file
// is missing.
long statusKb(const std::string& key, int pid) {
    std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

void timeBesideBaseline(benchmark::State& state, const std::function<void()>& work,
                        const std::function<void()>& baseline, const std::function<void()>& prepare,
                        BaselineUnit unit) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point t0) {
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double total = 0;
    double baseTotal = 0;
    for (auto _ : state) {
        if (prepare) prepare();
        auto t0 = Clock::now();
        baseline();
        const double base = seconds(t0);
        t0 = Clock::now();
        work();
        const double s = seconds(t0);
        state.SetIterationTime(s);
        total += s;
        baseTotal += base;
    }
    // With no iterations or no baseline time, no counters are set, which avoids dividing by zero.
    if (state.iterations() == 0 || baseTotal <= 0) return;
    const bool micro = unit == BaselineUnit::Microseconds;
    state.counters[micro ? "baseline_us" : "baseline_ms"] =
        baseTotal * (micro ? 1e6 : 1e3) / static_cast<double>(state.iterations());
    state.counters["x_baseline"] = total / baseTotal;
}

fs::path benchBinDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

namespace {

// Spawns `argv` with `env`; standard output to `outFd` (or /dev/null when negative), standard
// error to /dev/null. -1 when it cannot start.
pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                int outFd) {
    // posix_spawn does not search PATH, so argv[0] must be a path. `env` replaces the environment
    // instead of adding to it.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // pid is set to -1 on any spawn failure, so callers test only its sign.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    // Returns the raw wait status for the caller to decode with WIFEXITED and WEXITSTATUS.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A private X server for the cold starts, started once.
class PrivateX {
  public:
    // With -displayfd, Xvfb picks a free display and writes its number to the pipe. The child
    // closes the read end and the parent the write end, so the parent's read sees end of file if
    // Xvfb exits without writing.
    PrivateX() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<std::string> args = {"Xvfb",      "-displayfd",  std::to_string(fds[1]),
                                         "-nolisten", "tcp",         "-screen",
                                         "0",         "1280x1024x24"};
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
        // Selecting SubstructureNotify on the root window delivers a MapNotify for each top-level
        // window mapped on the display.
        if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~PrivateX() {
        if (display_) XCloseDisplay(display_);
        // Xvfb is only stopped and reaped when it was spawned.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }

    // Waits up to `ms` for the next top-level window to be mapped; false when none was.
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
        // XSync first, so events the server has already generated reach the queue before it is
        // emptied.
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
    // Started on first use and shared by every cold start in the process; the static's destructor
    // stops it at exit.
    static PrivateX x;
    return x;
}

// One cold start: milliseconds from the spawn to the mapped window, or -1 with `error` set.
double coldStart(const fs::path& home, const ColdStart& program, std::string& error) {
    PrivateX& x = privateX();
    x.drain();
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = spawnWith(program.argv, programEnvironment(home, "xcb", x.name()), -1);
    if (pid < 0) {
        error = "cannot start " + program.argv[0];
        return -1;
    }
    std::string shown;
    const bool mapped = x.nextMappedWindow(30000, shown);
    const auto t1 = std::chrono::steady_clock::now();
    ::kill(pid, SIGKILL);
    waitFor(pid);
    if (!mapped || shown.find(program.title) == std::string::npos) {
        error = mapped ? "first window shown: " + shown : "no window was shown";
        return -1;
    }
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

// Runs argv with env and returns its standard output. ok is set only for an exit with status 0
// within 60 s; the output read so far is returned even on failure.
std::string runCapture(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       bool& ok) {
    ok = false;
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = spawnWith(argv, env, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // A program that does not end within a minute has hung: it is ended, and that is a
    // failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool hung = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // The poll timeout is the time left to the deadline, never negative. A timeout counts as a
        // hang, while end of file (the child closing its output) ends the loop normally.
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            hung = true;
            break;
        }
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // When the spawn failed, the write end was already closed, so the read above hit end of file
    // at once and ok stays false.
    if (pid < 0) return out;
    if (hung) ::kill(pid, SIGKILL);
    const int status = waitFor(pid);
    if (hung) return out;
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// A small environment that keeps the child's files under `home`, with PATH limited to the system
// folders. DISPLAY is set only when a display is given.
std::vector<std::string> programEnvironment(const fs::path& home, const std::string& platform,
                                            const std::string& display) {
    fs::create_directories(home);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=" + platform,
                                    "HOME=" + home.string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_CACHE_HOME=" + (home / "cache").string(),
                                    "XDG_RUNTIME_DIR=" + home.string(),
                                    "PATH=/usr/bin:/bin"};
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
}

// Each iteration starts the baseline first, then the program. A failure of either skips the
// benchmark and ends the loop, and the program is not started after a failed baseline.
void timeColdStarts(benchmark::State& state, const fs::path& home, const ColdStart& program,
                    const ColdStart* baseline) {
    if (!privateX().display()) {
        state.SkipWithError("no private X server (Xvfb) could be started");
        return;
    }
    double total = 0;
    double baseTotal = 0;
    for (auto _ : state) {
        std::string error;
        // The baseline and the program get separate homes, so neither finds the other's settings.
        const double base = baseline ? coldStart(home / "baseline", *baseline, error) : 0;
        const double ms = base < 0 ? -1 : coldStart(home / "program", program, error);
        if (ms < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        baseTotal += base;
    }
    // Counters exist only with a baseline; baseline_ms is its mean start time.
    if (baseline && total > 0) {
        state.counters["baseline_ms"] = baseTotal / static_cast<double>(state.iterations());
        state.counters["x_baseline"] = total / baseTotal;
    }
}

ColdStart emptyQtWindow() {
    // The empty window's title holds "empty", which coldStart checks for in the mapped window.
    return {{(benchBinDir() / "empty_qt_window").string()}, "empty"};
}

namespace {

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
  public:
    bool painted = false;
    // Returns false so the paint goes on; the filter only notes it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

}  // namespace

namespace {

// One process-wide holder, so the folder startProgram makes lives until stopProgram resets it.
std::unique_ptr<ProgramFolder>& programFolder() {
    static std::unique_ptr<ProgramFolder> folder;
    return folder;
}

}  // namespace

// Makes the program folder, then starts the application in it. A failed start ends the whole
// process with status 1.
void startProgram() {
    programFolder() = std::make_unique<ProgramFolder>();
    theApp.registerWindowClasses = RegisterWindowClasses;
    if (!theApp.InitInstance({})) {
        std::fprintf(stderr, "the program did not start\n");
        std::exit(1);
    }
    QCoreApplication::processEvents();
}

// The application exits before the folder goes, since destroying the folder restores
// XDG_CONFIG_HOME and clears the program folder.
void stopProgram() {
    theApp.ExitInstance();
    programFolder().reset();
}

// Returns -1 when there is no main frame, the page is already open, it gets no view, or it does
// not paint within 10 s. Otherwise it returns the milliseconds from OnOpenPage to the view's first
// Paint event.
double openPageMs(PageId page) {
    CMainFrame* main = theApp.mainFrame();
    if (!main || theApp.pageFrame(page)) return -1;
    PaintWatch watch;
    const auto t0 = std::chrono::steady_clock::now();
    main->OnOpenPage(page);
    CChildFrame* frame = theApp.pageFrame(page);
    CPageView* view = frame ? frame->view() : nullptr;
    if (!view) return -1;
    view->installEventFilter(&watch);
    const auto deadline = t0 + std::chrono::seconds(10);
    while (!watch.painted && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    view->removeEventFilter(&watch);
    return watch.painted ? ms : -1;
}

void closePage(PageId page) {
    // The frame is deleted at once and its slot cleared, so openPageMs finds the page closed.
    auto& entry = theApp.m_PageFrames[static_cast<std::size_t>(pageIndex(page))];
    delete entry.data();
    entry = nullptr;
    // A new start page asks for every page to be hidden a moment later; nothing is pending
    // between the measured opens.
    g_Setting.bHidePagesPending = 0;
    // Objects queued with deleteLater go now, so their deletion does not fall into the next timed
    // open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Each iteration reopens the start page as the reference, then times open(). x_start_page is the
// ratio of the totals. The first iteration's figures are kept apart, since only that open measures
// every text.
void timeBesideStartPage(benchmark::State& state, const std::function<double()>& open) {
    double startTotal = 0;
    double total = 0;
    double first = -1;
    double firstStart = -1;
    for (auto _ : state) {
        closePage(PageId::Start);
        const double start = openPageMs(PageId::Start);
        // A new start page asks for every page to be hidden a moment later (as after a start or
        // an open): that must not hide the page measured next.
        g_Setting.bHidePagesPending = 0;
        // A start page that did not show skips the benchmark without calling open().
        const double ms = start < 0 ? -1 : open();
        if (ms < 0) {
            state.SkipWithError("a page did not show");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        if (first < 0) {
            first = ms;
            firstStart = start;
        }
        startTotal += start;
        total += ms;
    }
    state.counters["start_page_ms"] = startTotal / static_cast<double>(state.iterations());
    state.counters["x_start_page"] = total / startTotal;
    // The first open of the run measures every text; later ones find them measured.
    state.counters["first_ms"] = first;
    state.counters["first_x_start_page"] = first / firstStart;
}

}  // namespace cw::bench
