// The list CSV import at its largest: 500,000 lines of 10 cells (the local contact list's
// shape), read in chunks and parsed into staged 92-byte records, beside `cat FILE > /dev/null`
// of the same file in the same run. The parse should take at most 10 times the cat; its peak
// memory above idle should stay within the staged records plus 16 MB (measured in a child
// process, with the peak reset after the set-up).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "csv/csv_import.h"
#include "image/byte_view.h"
#include "image/encodings.h"
#include "image/list_records.h"
#include "support/bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr int kLines = 500000;
using Record = std::array<std::uint8_t, LocalContactRecord::kSize>;

// The file, made once: a header and 500,000 lines of ten cells, CR LF.
const std::string& csvFile() {
    static const cw::bench::ScratchDir dir("chanwright_csv_import");
    static const std::string path = [] {
        const std::string p = dir.file("contacts.csv");
        std::ofstream out(p, std::ios::binary);
        out << "No.,Name,Call Type,Call ID,Call Alert,City,State,Country,Remarks,Extra,\r\n";
        const char* types[] = {"Private Call", "Group Call", "All Call"};
        char line[256];
        for (int n = 1; n <= kLines; ++n) {
            const int len =
                std::snprintf(line, sizeof line,
                              "%d,Contact %06d,%s,%d,None,Springfield,Region %d,Country,"
                              "Remark number %d,x,\r\n",
                              n, n, types[n % 3], 1000000 + n * 7, n % 50, n);
            out.write(line, len);
        }
        return p;
    }();
    return path;
}

// Stages each line as the record the local contact list keeps.
class ContactShapeParser final : public CsvListParser {
  public:
    CsvCellRule cellRule() const override { return {10, 2000, 1000}; }
    bool header(std::string_view, const CsvLine* first) override {
        return first != nullptr && first->cell(0).starts_with("No.");
    }
    CsvLineVerdict line(const CsvLine& line) override {
        using L = LocalContactRecord;
        const std::string_view first = line.cell(0);
        if (line.commaCells() == 0 || first.empty() || first[0] < '1' || first[0] > '9')
            return CsvLineVerdict::Skipped;
        Record r{};
        set(r.data(), L::Name, line.cell(1));
        int type = 0;
        for (int t = 0; t < 3; ++t)
            if (line.cell(2) == kTypes[t]) type = t;
        const std::uint32_t id =
            static_cast<std::uint32_t>(std::strtol(std::string(line.cell(3)).c_str(), nullptr, 10));
        set(r.data(), L::Id, id);
        set(r.data(), L::CallType, static_cast<unsigned>(type));
        set(r.data(), L::Column5Text, line.cell(5));
        for (int k = 0; k < L::ColumnTexts.count; ++k)
            set(r.data(), L::ColumnTexts[k], line.cell(6 + k));
        staged.push_back(r);
        return staged.size() == 500000 ? CsvLineVerdict::StagedLast : CsvLineVerdict::Staged;
    }
    CsvStagedList<Record> staged;

  private:
    static constexpr std::string_view kTypes[3] = {"Private Call", "Group Call", "All Call"};
};

// One run of `cat FILE` with its output thrown away, in milliseconds.
double catMs(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char cat[] = "cat";
    std::string file = path;
    char* argv[] = {cat, file.data(), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double medianCatMs() {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) runs.push_back(catMs(csvFile()));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The baseline: the same bytes through `cat` to /dev/null (page cache warm, as for the parse).
void BM_CatToDevNull(benchmark::State& state) {
    const std::string& path = csvFile();
    for (auto _ : state) {
        const double ms = catMs(path);
        if (ms < 0) state.SkipWithError("cannot run cat");
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_CatToDevNull)->UseManualTime()->Unit(benchmark::kMillisecond);

// The worker's whole part: open, chunked reads, lines, cells, staged records.
void BM_ParseContactShape(benchmark::State& state) {
    const std::string& path = csvFile();
    catMs(path);  // the file is in the page cache for both
    double parseMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ContactShapeParser parser;
        if (runCsvImport(path, parser) != kImportComplete || parser.staged.size() != kLines)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(parser.staged[kLines - 1]);
        parseMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
    // The cat of the same file, in this run: the figure is the ratio.
    const double cat = medianCatMs();
    state.counters["cat_ms"] = cat;
    state.counters["x_cat"] = parseMs / static_cast<double>(state.iterations()) / cat;
}
BENCHMARK(BM_ParseContactShape)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in kilobytes.
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Peak memory of one import above the idle process, in a child so nothing else counts.
void BM_PeakMemory(benchmark::State& state) {
    const std::string& path = csvFile();
    long aboveIdleKb = -1;
    for (auto _ : state) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) state.SkipWithError("pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            const long idle = statusKb("VmRSS");
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
            long peak = 0;
            {
                ContactShapeParser parser;
                const int status = runCsvImport(path, parser);
                peak = statusKb("VmHWM");
                if (status != kImportComplete || parser.staged.size() != kLines) peak = -1;
            }
            const long result = peak < 0 ? -1 : peak - idle;
            (void)!::write(pipeFd[1], &result, sizeof result);
            ::_exit(0);
        }
        ::close(pipeFd[1]);
        (void)!::read(pipeFd[0], &aboveIdleKb, sizeof aboveIdleKb);
        ::close(pipeFd[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (aboveIdleKb < 0) state.SkipWithError("import failed in the child");
    }
    const double stagedMb = kLines * double(LocalContactRecord::kSize) / (1024 * 1024);
    state.counters["peak_above_idle_MB"] = aboveIdleKb / 1024.0;
    state.counters["staged_MB"] = stagedMb;
    state.counters["budget_MB"] = stagedMb + 16;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runBenchmarks(argc, argv);
}
