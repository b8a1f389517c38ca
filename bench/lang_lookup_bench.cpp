// Language lookups over a language file of 3,000 keys, through the program's CSetting (the
// file read by LoadSetting): filling a 259-entry list (a grid header or a drop-down list,
// GetLangItem 0..258 of one section) and one GetLangString of a random key. Each iteration also
// makes the same lookups in a plain hash map of the same file's sections and keys (built once,
// before the timing), the value copied out as the program's is; x_baseline is the ratio.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/paths.h"
#include "settings/setting.h"
#include "support/bench_support.h"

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
        fillPlainMap(text);
    }
    ~LanguageFolder() {
        setting_.LangReader.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    cw::CSetting& setting() { return setting_; }

    // The baseline: the same sections and keys in a plain hash map, the value copied out.
    std::string plainLookUp(const std::string& section, const std::string& key) const {
        const auto s = plain_.find(section);
        if (s == plain_.end()) return {};
        const auto k = s->second.find(key);
        return k == s->second.end() ? std::string() : k->second;
    }

  private:
    void fillPlainMap(const std::string& text) {
        std::unordered_map<std::string, std::string>* section = nullptr;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            at = end + 2;
            if (!line.empty() && line.front() == '[') {
                section = &plain_[line.substr(1, line.size() - 2)];
            } else if (const std::size_t eq = line.find('='); section && eq != std::string::npos) {
                (*section)[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
    }

    static void write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
    cw::CSetting setting_;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> plain_;
};

LanguageFolder& folder() {
    static LanguageFolder f;
    return f;
}

void FillList259(benchmark::State& state) {
    LanguageFolder& f = folder();
    cw::CSetting& s = f.setting();
    std::vector<std::string> items(kListEntries);
    std::vector<std::string> plainItems(kListEntries);
    cw::bench::timeBesideBaseline(
        state,
        [&] {
            // Start away from the list's section, as a page does after other lookups.
            benchmark::DoNotOptimize(s.GetLangString("IDS_TEXT_0"));
            for (int n = 0; n < kListEntries; ++n) items[n] = s.GetLangItem("Big_List", n);
            benchmark::DoNotOptimize(items.data());
        },
        [&] {
            benchmark::DoNotOptimize(f.plainLookUp("String", "IDS_TEXT_0"));
            for (int n = 0; n < kListEntries; ++n)
                plainItems[n] = f.plainLookUp("Big_List", std::to_string(n));
            benchmark::DoNotOptimize(plainItems.data());
        },
        {}, cw::bench::BaselineUnit::Microseconds);
    if (items != plainItems) state.SkipWithError("the list differs from the file");
}
BENCHMARK(FillList259)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::vector<std::string> randomKeys() {
    std::mt19937 rng(1);
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back("IDS_TEXT_" + std::to_string(rng() % kStringKeys));
    return keys;
}

// Lookups in a row: the section is found at the cursor, the key by a scan of String. The
// plain lookup of the same key gives the text unescaped no further (the program turns the
// two-character line feeds into one), so it is compared by its length only.
void LangStringRandomKey(benchmark::State& state) {
    LanguageFolder& f = folder();
    cw::CSetting& s = f.setting();
    const auto keys = randomKeys();
    std::size_t i = 0;
    std::string text;
    std::string plain;
    cw::bench::timeBesideBaseline(
        state,
        [&] {
            text = s.GetLangString(keys[i++ & 1023]);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            plain = f.plainLookUp("String", keys[i & 1023]);
            benchmark::DoNotOptimize(plain);
        },
        {}, cw::bench::BaselineUnit::Microseconds);
    if (text.empty() || text.size() + 1 != plain.size()) state.SkipWithError("key not found");
}
BENCHMARK(LangStringRandomKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Worst case: the cursor stands on the list near the end of the file, so the search for
// String wraps around; the time includes that one list lookup, and so does the baseline's.
void LangStringRandomKeyAfterAList(benchmark::State& state) {
    LanguageFolder& f = folder();
    cw::CSetting& s = f.setting();
    const auto keys = randomKeys();
    std::size_t i = 0;
    std::string text;
    std::string plain;
    cw::bench::timeBesideBaseline(
        state,
        [&] {
            benchmark::DoNotOptimize(s.GetLangItem("Big_List", 0));
            text = s.GetLangString(keys[i++ & 1023]);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            benchmark::DoNotOptimize(f.plainLookUp("Big_List", std::to_string(0)));
            plain = f.plainLookUp("String", keys[i & 1023]);
            benchmark::DoNotOptimize(plain);
        },
        {}, cw::bench::BaselineUnit::Microseconds);
    if (text.empty() || text.size() + 1 != plain.size()) state.SkipWithError("key not found");
}
BENCHMARK(LangStringRandomKeyAfterAList)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runBenchmarks(argc, argv);
}
