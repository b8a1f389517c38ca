// The two local contact operations that walk the whole list, with the list full (500,000
// contacts): the unique default name of an emptied name and the move of one contact to its
// place in ID order. Each must stay well under 50 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "settings/setting.h"

namespace {

constexpr int kCount = cw::kLocalContactMax;
constexpr int kLast = kCount - 1;

// A full, sorted list (IDs 1, 3, 5, ...) with the program's language open, so the default
// names are built from a real key text.
class FullList {
  public:
    FullList() {
        langFile_ = std::filesystem::temp_directory_path() /
                    ("chanwright_bench_" + std::to_string(::getpid()) + ".lng");
        std::ofstream(langFile_) << "[String]\nIDS_LCONTACT=Contact\n";
        cw::g_Setting.LangReader.Open(langFile_.string());
        cw::g_Setting.nLContactCapacity = kCount;
        cw::setU32le(doc.at(cw::kLocalContactCountAt), kCount);
        for (int i = 0; i < kCount; ++i) doc.SetLocalContactId(i, 2u * i + 1);
    }
    ~FullList() {
        cw::g_Setting.LangReader.Close();
        std::filesystem::remove(langFile_);
    }

    cw::CDMRDoc doc;

  private:
    std::filesystem::path langFile_;
};

FullList& fullList() {
    static FullList list;
    return list;
}

// Every name is taken: contact r is called "Contact r+2" and the last one "Contact 1", so the
// contact in the middle finds its own number taken and the search runs to the number its own
// name held.
void BM_UniqueDefaultName(benchmark::State& state) {
    cw::CDMRDoc& doc = fullList().doc;
    for (int r = 0; r < kLast; ++r) doc.SetLocalContactName(r, "Contact " + std::to_string(r + 2));
    doc.SetLocalContactName(kLast, "Contact 1");
    const int middle = kCount / 2;
    for (auto _ : state) {
        doc.SetLocalContactName(middle, "");
        benchmark::DoNotOptimize(doc.at(cw::localContactAddress(middle)));
    }
    state.SetLabel(doc.GetLocalContactName(middle));
}
BENCHMARK(BM_UniqueDefaultName)->Unit(benchmark::kMillisecond);

// The last contact gets the smallest ID and moves up to place 0 (every record moves one place).
void BM_ResortLocalContactUp(benchmark::State& state) {
    cw::CDMRDoc& doc = fullList().doc;
    for (auto _ : state) {
        doc.SetLocalContactId(kLast, 0);
        doc.ResortLocalContact(kLast);
        state.PauseTiming();
        doc.SetLocalContactId(0, 0xFFFFFF);
        doc.ResortLocalContact(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResortLocalContactUp)->Unit(benchmark::kMillisecond);

// The first contact gets the largest ID and moves down to the last place.
void BM_ResortLocalContactDown(benchmark::State& state) {
    cw::CDMRDoc& doc = fullList().doc;
    for (auto _ : state) {
        doc.SetLocalContactId(0, 0xFFFFFF);
        doc.ResortLocalContact(0);
        state.PauseTiming();
        doc.SetLocalContactId(kLast, 0);
        doc.ResortLocalContact(kLast);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResortLocalContactDown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
