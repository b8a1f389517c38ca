// Language lookups over a language file of 3,000 keys: filling a 259-entry list (a grid
// header or a drop-down list, GetLangItem 0..258 of one section) and one GetLangString of a
// random key.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "settings/setting.h"

namespace {

constexpr int kListEntries = 259;
constexpr int kTotalKeys = 3000;
constexpr int kStringKeys = 1500;

// A program folder whose language file holds kTotalKeys keys: section String, then list
// sections, the 259-entry list among the last of them, then Resource.
class LanguageFolder {
  public:
    LanguageFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cwbench-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        std::filesystem::create_directories(dir_ / "Data");
        std::filesystem::create_directories(dir_ / "Record" / "Data");
        write(dir_ / "Data/setting.txt", "[setup]\nlanguage=lang_bench\n");
        std::string text = "[String]\r\n";
        for (int i = 0; i < kStringKeys; ++i)
            text += "IDS_TEXT_" + std::to_string(i) + "=Text number " + std::to_string(i) +
                    "\\nsecond line\r\n";
        int keys = kStringKeys;
        for (int list = 0; keys < kTotalKeys - kListEntries - 100; ++list) {
            text += "[List_" + std::to_string(list) + "]\r\n";
            for (int n = 0; n < 20; ++n, ++keys)
                text += std::to_string(n) + "=Entry " + std::to_string(n) + "\r\n";
        }
        text += "[Big_List]\r\n";
        for (int n = 0; n < kListEntries; ++n, ++keys)
            text += std::to_string(n) + "=Big entry " + std::to_string(n) + "\r\n";
        text += "[Resource]\r\n";
        for (; keys < kTotalKeys; ++keys) text += std::to_string(1000 + keys) + "=Label\r\n";
        write(dir_ / "Data/lang_bench.lng", text);
        cw::setProgramDirForTesting(dir_.string());
        setting_.LoadSetting();
    }
    ~LanguageFolder() {
        setting_.LangReader.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    cw::CSetting& setting() { return setting_; }

  private:
    static void write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
    cw::CSetting setting_;
};

LanguageFolder& folder() {
    static LanguageFolder f;
    return f;
}

void FillList259(benchmark::State& state) {
    cw::CSetting& s = folder().setting();
    std::vector<std::string> items(kListEntries);
    for (auto _ : state) {
        // Start away from the list's section, as a page does after other lookups.
        benchmark::DoNotOptimize(s.GetLangString("IDS_TEXT_0"));
        for (int n = 0; n < kListEntries; ++n) items[n] = s.GetLangItem("Big_List", n);
        benchmark::DoNotOptimize(items.data());
    }
    if (items[kListEntries - 1].empty()) state.SkipWithError("list not found");
}
BENCHMARK(FillList259)->Unit(benchmark::kMicrosecond);

std::vector<std::string> randomKeys() {
    std::mt19937 rng(1);
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back("IDS_TEXT_" + std::to_string(rng() % kStringKeys));
    return keys;
}

// Lookups in a row: the section is found at the cursor, the key by a scan of String.
void LangStringRandomKey(benchmark::State& state) {
    cw::CSetting& s = folder().setting();
    const auto keys = randomKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = s.GetLangString(keys[i++ & 1023]);
        if (text.empty()) state.SkipWithError("key not found");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LangStringRandomKey)->Unit(benchmark::kMicrosecond);

// Worst case: the cursor stands on the list near the end of the file, so the search for
// String wraps around; the time includes that one list lookup.
void LangStringRandomKeyAfterAList(benchmark::State& state) {
    cw::CSetting& s = folder().setting();
    const auto keys = randomKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.GetLangItem("Big_List", 0));
        std::string text = s.GetLangString(keys[i++ & 1023]);
        if (text.empty()) state.SkipWithError("key not found");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LangStringRandomKeyAfterAList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
