// The local contact list at its full 500,000 contacts (16-byte names, every text column
// filled, IDs 1 to 500,000).
//
// CSV: the export's formatting alone (CPU time) and the whole export with the fsync of its
// safe write, beside `dd if=FILE of=COPY bs=4M conv=fsync` of the file it wrote, in the same
// run; the import of that file (in the page cache): the worker's parse (read, stage, order)
// and the UI thread's apply (places, default names, count) apart, and the peak memory the
// whole import adds to the process.
//
// Page rules at the full list: Add where ID n + 1 is free, Add whose contact moves to the
// front, a name commit (uniqueness over the whole list), Delete at position 0. Each iteration
// puts the list back outside the timing.
//
// The page (offscreen): a reload by First, Next, Last and a typed page number in turn, with the
// grid's repaint of its 50 rows, at 1,000 and at 500,000 contacts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "csv/local_contact_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/lcontact_view.h"
#include "rules/contacts/local_contact_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"
#include "widgets/list_page.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr int kFull = kLocalContactMax;

constexpr std::string_view kLanguage =
    "[String]\nIDS_LCONTACT=Contact\n"
    "[DMR_CallType]\n0=Private Call\n1=Group Call\n2=All Call\n"
    "[DMR_CallAlert]\n0=None\n1=Ring\n2=Online Alert\n"
    "[Export_List]\n0=No.\n1=Name\n2=Call Type\n3=Call ID\n4=Call Alert\n5=Callsign\n"
    "6=City\n7=State\n8=Country\n9=Remarks\n"
    "[Inport_List]\n0=No.\n1=No\n2=Name\n3=Name\n4=Call Type\n5=Call Type\n"
    "6=Call ID\n7=Call ID\n8=Call Alert\n9=Call Alert\n10=Callsign\n11=Callsign\n"
    "12=City\n13=City\n14=State\n15=State\n16=Country\n17=Country\n18=Remarks\n"
    "19=Remarks\n";

const fs::path& benchDir() {
    g_Setting.nLContactCapacity = kFull;
    return bench::scratchWithLanguage(kLanguage);
}

std::string padded(const char* prefix, int n, std::size_t width) {
    std::string s = prefix + std::to_string(n);
    s.insert(std::strlen(prefix), width - s.size(), '0');
    return s;
}

// `count` contacts with IDs 1, 2, ... and every field filled to its width.
std::unique_ptr<CDMRDoc> listDoc(int count) {
    benchDir();
    auto doc = std::make_unique<CDMRDoc>();
    for (int k = 0; k < count; ++k) {
        doc->SetLocalContactName(k, padded("Contact-", k + 1, 16));
        doc->SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
        doc->SetLocalContactCallType(k, k % 2);
        setBits(doc->at(localContactAddress(k)), LocalContactRecord::CallAlert,
                static_cast<unsigned>(k % 3));
        doc->SetLocalContactColumn5Text(k, padded("CS", k, 8));
        doc->SetLocalContactColumnText(k, 0, padded("City", k, 16));
        doc->SetLocalContactColumnText(k, 1, padded("State", k, 16));
        doc->SetLocalContactColumnText(k, 2, padded("Country", k, 16));
        doc->SetLocalContactColumnText(k, 3, padded("Remark", k, 16));
    }
    setU32le(doc->at(kLocalContactCountAt), static_cast<std::uint32_t>(count));
    return doc;
}

CDMRDoc& fullDoc() {
    static std::unique_ptr<CDMRDoc> doc = listDoc(kFull);
    return *doc;
}

const std::string& exportPath() {
    static const std::string path = (benchDir() / "export.csv").string();
    return path;
}

// The file the import reads: the export of the full list.
const std::string& importFile() {
    static const std::string path = [] {
        exportLocalContactCsv(fullDoc(), localContactCsvTexts(g_Setting), exportPath());
        return exportPath();
    }();
    return path;
}

bool runQuiet(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A field of /proc/self/status in kilobytes ("VmHWM", "VmRSS").
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// --- CSV -----------------------------------------------------------------------------------------

// The formatting alone, piece by piece as the export writes it, without the file.
void BM_ExportFormat(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    const LocalContactCsvTexts texts = localContactCsvTexts(g_Setting);
    std::size_t bytes = 0;
    for (auto _ : state) {
        LocalContactCsvPieces pieces(doc, texts);
        bytes = 0;
        for (auto piece = pieces.next(); !piece.empty(); piece = pieces.next()) {
            benchmark::DoNotOptimize(piece.data());
            bytes += piece.size();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ExportFormat)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ExportWithFsync(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    const LocalContactCsvTexts texts = localContactCsvTexts(g_Setting);
    for (auto _ : state)
        if (!exportLocalContactCsv(doc, texts, exportPath())) state.SkipWithError("export failed");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(exportPath())) / 1e6;
}
BENCHMARK(BM_ExportWithFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: dd of the file the export wrote, synced to the disk.
void BM_ExportBaselineDdFsync(benchmark::State& state) {
    const std::string& file = importFile();
    const std::string copy = (benchDir() / "copy.csv").string();
    const std::string dd = "dd if=" + file + " of=" + copy + " bs=4M conv=fsync status=none";
    for (auto _ : state)
        if (!runQuiet(dd)) state.SkipWithError("dd failed");
}
BENCHMARK(BM_ExportBaselineDdFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportParse(benchmark::State& state) {
    const std::string& file = importFile();  // opens the benchmark's language first
    const LocalContactCsvTexts texts = localContactCsvTexts(g_Setting);
    for (auto _ : state) {
        LocalContactCsvParser parser(texts, kFull);
        if (readLocalContactCsv(file, parser) != kImportComplete ||
            parser.records().size() != static_cast<std::size_t>(kFull))
            state.SkipWithError("not 500,000 contacts");
    }
}
BENCHMARK(BM_ImportParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportApply(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    LocalContactCsvParser parser(localContactCsvTexts(g_Setting), kFull);
    if (readLocalContactCsv(importFile(), parser) != kImportComplete)
        state.SkipWithError("parse failed");
    for (auto _ : state) applyLocalContactCsv(doc, parser);
    if (doc.GetLocalContactCount() != kFull) state.SkipWithError("not 500,000 contacts");
}
BENCHMARK(BM_ImportApply)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory of a whole import (parse and apply into a document whose image
// is in use) above the idle process, against the budget: the image, one staged copy of the
// records, the file's size, and 20 MB.
void BM_ImportPeakMemory(benchmark::State& state) {
    const std::string& file = importFile();
    const LocalContactCsvTexts texts = localContactCsvTexts(g_Setting);
    double above = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CDMRDoc>();
        const long idle = statusKb("VmRSS");
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
        state.ResumeTiming();
        {
            LocalContactCsvParser parser(texts, kFull);
            if (readLocalContactCsv(file, parser) != kImportComplete)
                state.SkipWithError("parse failed");
            applyLocalContactCsv(*doc, parser);
        }
        above = static_cast<double>(statusKb("VmHWM") - idle) / 1024.0;
    }
    const double budget = (IMAGE_SIZE + static_cast<double>(kFull) * LocalContactRecord::kSize +
                           static_cast<double>(fs::file_size(file))) /
                              (1024.0 * 1024.0) +
                          20.0;
    state.counters["peak_above_idle_MiB"] = above;
    state.counters["budget_MiB"] = budget;
}
BENCHMARK(BM_ImportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// --- page rules ----------------------------------------------------------------------------------

// One short of full, so Add may run; IDs 1 to 499,999: the new contact takes 500,000, last.
void BM_AddNextIdFree(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    LocalContactIdFlags flags;
    setU32le(doc.at(kLocalContactCountAt), kFull - 1);
    for (auto _ : state) {
        if (!addLocalContact(doc, flags)) state.SkipWithError("add refused");
        state.PauseTiming();
        setU32le(doc.at(kLocalContactCountAt), kFull - 1);
        state.ResumeTiming();
    }
    setU32le(doc.at(kLocalContactCountAt), kFull);
}
BENCHMARK(BM_AddNextIdFree)->Unit(benchmark::kMillisecond);

// IDs 2 to 500,000: ID n + 1 is taken, the flag table finds 1, and the new contact moves from
// the last place to the front (every record moves one place).
void BM_AddMovesToTheFront(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    LocalContactIdFlags flags;
    // Drop contact 0 (ID 1) so the list holds IDs 2 to 500,000.
    deleteLocalContact(doc, 0);
    for (auto _ : state) {
        if (!addLocalContact(doc, flags)) state.SkipWithError("add refused");
        state.PauseTiming();
        if (doc.GetLocalContactId(0) != 1) state.SkipWithError("not moved to the front");
        deleteLocalContact(doc, 0);
        state.ResumeTiming();
    }
    addLocalContact(doc, flags);  // back to IDs 1 to 500,000
    doc.SetLocalContactName(0, padded("Contact-", 1, 16));
}
BENCHMARK(BM_AddMovesToTheFront)->Unit(benchmark::kMillisecond);

void BM_NameCommit(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    int n = 0;
    for (auto _ : state) {
        const LocalContactCommit r =
            commitLocalContactName(doc, kFull / 2, (n++ % 2) ? "Aaa" : "Zzz");
        if (!r.stored) state.SkipWithError("name refused");
    }
    doc.SetLocalContactName(kFull / 2, padded("Contact-", kFull / 2 + 1, 16));
}
BENCHMARK(BM_NameCommit)->Unit(benchmark::kMillisecond);

// Delete of the first contact: every later record moves down one place.
void BM_DeleteFirst(benchmark::State& state) {
    CDMRDoc& doc = fullDoc();
    LocalContactIdFlags flags;
    for (auto _ : state) {
        if (!deleteLocalContact(doc, 0)) state.SkipWithError("delete refused");
        state.PauseTiming();
        addLocalContact(doc, flags);  // ID 1 back at the front
        state.ResumeTiming();
    }
    doc.SetLocalContactName(0, padded("Contact-", 1, 16));
}
BENCHMARK(BM_DeleteFirst)->Unit(benchmark::kMillisecond);

// --- the page ------------------------------------------------------------------------------------

void BM_PageReload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    static std::unique_ptr<CDMRDoc> small;
    if (count != kFull && !small) small = listDoc(count);
    CDMRDoc* doc = count == kFull ? &fullDoc() : small.get();
    test::FakePageContext ctx(doc);
    CLContactView page(ctx);
    page.resize(1200, 700);
    page.show();
    page.OnInitialUpdate();
    QApplication::processEvents();
    ListPage& list = page.list();
    auto* number = page.form().item<QLineEdit>(CLContactView::kPageNumber);
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 4) {
            case 0:
                list.OnFirstPage();
                break;
            case 1:
                list.OnNextPage();
                break;
            case 2:
                list.OnLastPage();
                break;
            default:
                number->setText(QString::number(list.pageCount() / 2));
                list.OnPageNumberKillFocus();
                break;
        }
        QApplication::processEvents();  // the grid paints its rows
    }
    state.counters["pages"] = list.pageCount();
}
BENCHMARK(BM_PageReload)->Arg(1000)->Arg(kFull)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
