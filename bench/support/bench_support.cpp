#include "support/bench_support.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "settings/setting.h"

extern char** environ;

namespace cw::bench {

namespace fs = std::filesystem;

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                        const std::function<void()>& tearDown) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp) setUp();
    const int status = runBenchmarks(argc, argv);
    if (tearDown) tearDown();
    return status;
}

ScratchDir::ScratchDir(std::string_view name) {
    static std::atomic<int> made{0};
    path_ = fs::temp_directory_path() /
            (std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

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
    if (const char* bin = std::getenv("CW_BIN_DIR")) return bin;
    return fs::canonical("/proc/self/exe").parent_path() / ".." / "bin";
}

void openBuiltLanguage() {
    const fs::path lang = builtBinDir() / "Data" / "lang_en.lng";
    if (!g_Setting.LangReader.Open(lang.string()))
        std::fprintf(stderr, "note: %s not found; texts are empty\n", lang.c_str());
}

void copyBuiltRecordData(const fs::path& programDir) {
    fs::create_directories(programDir / "Data");
    for (const char* f : {"setting.ini", "lang_en.lng", "lang_cn.lng"})
        fs::copy(builtBinDir() / "Record" / "Data" / f, programDir / "Data" / f);
}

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
    setU32le(doc.at(kRxGroupUsedMapAt), 0xFFFFFFFF);
    for (int g = 0; g < kRxGroupCapacity; ++g)
        for (int j = 0; j < 32; ++j)
            doc.SetRxGroupMember(g, j, static_cast<std::uint32_t>(1000 + 2 * ((g * 32 + j) % 400)));

    // The 5-tone lists at their capacities.
    const std::uint8_t counts[] = {64, 32, 32, 16, 16, 8, 2};
    std::memcpy(doc.at(kPersonalityCountAt), counts, sizeof counts);

    // 500,000 local contacts in ascending ID order.
    setU32le(doc.at(kLocalContactCountAt), kLocalContactMax);
    for (int r = 0; r < kLocalContactMax; ++r) {
        std::uint8_t* rec = doc.at(localContactAddress(r));
        std::snprintf(reinterpret_cast<char*>(rec), 16, "Local %d", r);
        setU24le(rec + 0x10, static_cast<std::uint32_t>(2'000'000 + r));
        rec[0x13] = 0x01;
    }
    doc.ValidateImage();
}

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
    if (!runQuiet(args)) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

ProgramFolder::ProgramFolder() {
    const fs::path bin = builtBinDir();
    fs::copy(bin / "Data", path() / "Data", fs::copy_options::recursive);
    fs::create_directories(path() / "Record" / "Data");
    if (fs::exists(bin / "Record" / "Data"))
        fs::copy(bin / "Record" / "Data", path() / "Record" / "Data", fs::copy_options::recursive);
    fs::create_directories(path() / "user");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((path() / "user").string()));
    setProgramDirForTesting(path().string());
}

ProgramFolder::~ProgramFolder() {
    setProgramDirForTesting("");
}

long statusKb(const std::string& key, int pid) {
    std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : "/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

}  // namespace cw::bench
