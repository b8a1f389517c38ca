// The DMR contact list at its worst case: 800 contacts and 1,024 channels that all name a
// contact. A name commit (stored, both indexes rebuilt, every channel contact re-checked),
// the CSV export (file text and its replacement through a temporary file) and the import,
// its parse (the worker's part: read and stage) and its apply (the UI thread's part: slots,
// counts, indexes, channel re-check) measured apart. Baselines in the same process: writing
// the same bytes with one plain write and reading them back. The page's own commit (with the
// grid reload) runs on the offscreen platform.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "csv/dmr_contact_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/dmr_contact_view.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr std::string_view kLanguage =
    "[String]\nIDS_DMRCONTACT=Contact\n"
    "[DMRContact_List]\n0=No.\n1=Name\n2=Call Type\n3=Call ID\n"
    "[DMR_CallType]\n0=Private Call\n1=Group Call\n2=All Call\n";

const fs::path& benchDir() {
    return bench::scratchWithLanguage(kLanguage);
}

std::unique_ptr<CDMRDoc> fullDoc() {
    benchDir();
    auto doc = std::make_unique<CDMRDoc>();
    CDMRDoc& d = *doc;
    bench::fillDmrContacts(d, [](int s) { return s % 2 ? kDmrCallGroup : kDmrCallPrivate; });
    d.setChannelCount(CHANNEL_CAPACITY);
    for (int j = 0; j < CHANNEL_CAPACITY; ++j) d.SetChannelContact(j, 1 + j % kDmrContactCapacity);
    return doc;
}

void BM_NameCommit(benchmark::State& state) {
    auto doc = fullDoc();
    int n = 0;
    for (auto _ : state) {
        // Alternating names so every commit stores and moves the row.
        const std::string name = (n++ % 2) ? "Aaa" : "Zzz";
        const DmrContactCommit r = commitDmrContactName(*doc, 400, name);
        validateChannelContacts(*doc);
        benchmark::DoNotOptimize(r.stored);
    }
}
BENCHMARK(BM_NameCommit)->Unit(benchmark::kMillisecond);

// The same commit as the page runs it: the rule, the grid reload (texts of every row) and the
// channel re-check; the refreshes go to pages that are not open.
void BM_NameCommitOnPage(benchmark::State& state) {
    auto doc = fullDoc();
    test::FakePageContext ctx(doc.get());
    CDMRContactView page(ctx);
    page.resize(600, 600);
    page.show();
    page.OnInitialUpdate();
    int n = 0;
    for (auto _ : state) {
        const std::string name = (n++ % 2) ? "Aaa" : "Zzz";
        const DmrContactCommit r = commitDmrContactName(*doc, 400, name);
        page.LoadList();
        page.ValidateChannelContacts();
        QCoreApplication::processEvents();  // the grid paints its rows
        benchmark::DoNotOptimize(r.stored);
    }
}
BENCHMARK(BM_NameCommitOnPage)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    auto doc = fullDoc();
    const DmrContactCsvTexts texts = dmrContactCsvTexts(g_Setting);
    const std::string path = (benchDir() / "export.csv").string();
    for (auto _ : state) {
        const FileStatus st = exportDmrContactCsv(*doc, texts, path);
        if (!st) state.SkipWithError("export failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// Baseline: the same bytes, one write and fsync to a temporary file, then a rename.
void BM_ExportBaselineWriteSyncRename(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string text = dmrContactCsvText(*doc, dmrContactCsvTexts(g_Setting));
    const std::string tmp = (benchDir() / "plain.tmp").string();
    const std::string path = (benchDir() / "plain.csv").string();
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(tmp.c_str(), path.c_str());
    }
}
BENCHMARK(BM_ExportBaselineWriteSyncRename)->Unit(benchmark::kMillisecond);

const std::string& importFile() {
    static const std::string path = [] {
        auto doc = fullDoc();
        const std::string p = (benchDir() / "import.csv").string();
        exportDmrContactCsv(*doc, dmrContactCsvTexts(g_Setting), p);
        return p;
    }();
    return path;
}

void BM_ImportParse(benchmark::State& state) {
    const DmrContactCsvTexts texts = dmrContactCsvTexts(g_Setting);
    const std::string& path = importFile();
    for (auto _ : state) {
        const DmrContactCsvParse parse = readDmrContactCsv(path, texts);
        if (parse.records.size() != static_cast<std::size_t>(kDmrContactCapacity))
            state.SkipWithError("not 800 contacts");
    }
}
BENCHMARK(BM_ImportParse)->Unit(benchmark::kMillisecond);

// Baseline: reading the same file's bytes, nothing else.
void BM_ImportBaselineRead(benchmark::State& state) {
    const std::string& path = importFile();
    std::string bytes(fs::file_size(path), '\0');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_ImportBaselineRead)->Unit(benchmark::kMillisecond);

void BM_ImportApply(benchmark::State& state) {
    auto doc = fullDoc();
    const DmrContactCsvParse parse = readDmrContactCsv(importFile(), dmrContactCsvTexts(g_Setting));
    for (auto _ : state) {
        applyDmrContactCsv(*doc, parse.records);
        validateChannelContacts(*doc);
    }
}
BENCHMARK(BM_ImportApply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
