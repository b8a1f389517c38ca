// The channel CSV export and import of a full list (1,024 channels) through the functions the
// channel list page calls, and turning a page of that list as the user sees it. The document
// is the worst case for the cells: 800 DMR contacts, every channel sending to the contact that
// comes last in the name index, every RX group list and DMR ID in use.
//
// Each iteration also runs a plain baseline of the same size of work; x_baseline is the ratio:
//   BM_ExportText   a copy of the text's bytes into a new string
//   BM_ExportFile   the same bytes written plainly: a temporary file, write, fsync, rename
//   BM_ImportFile   the file read into memory and scanned once for its commas and line ends
//   BM_TurnPage     the page's cell texts drawn with a bare QPainter into an image the size of
//                   the grid (a fill, the cell lines and one drawText per cell)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "csv/channel_csv.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "pages/channels/dch_view.h"
#include "rules/channels/channel_list_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr std::string_view kLanguage =
    "[String]\nIDS_DCH_ALIAS=Channel\nIDS_NONE=None\nIDS_LocalID=Local ID\n"
    "[Export_List_CH]\n0=No.\n1=Channel Name\n2=RX Frequency\n3=TX Frequency\n"
    "4=Channel Type\n5=RX Group List\n6=Power\n7=Bandwidth\n8=Decode\n9=Encode\n"
    "10=TX Contact\n11=DMR ID\n"
    "[DCH_GRID_COL]\n0=No.\n1=Name\n2=RX\n3=TX\n4=Type\n5=Group\n6=Power\n7=BW\n"
    "8=Dec\n9=Enc\n10=Contact\n11=ID\n12=Edit\n"
    "[DCH_GRID_COL_Length]\n0=45\n1=120\n2=85\n3=85\n4=70\n5=100\n6=55\n7=70\n8=75\n"
    "9=75\n10=110\n11=90\n12=40\n"
    "[Channel Type]\n0=Analog\n1=Digital\n2=Mixed\n"
    "[DCh_PowerLevel]\n0=Low\n1=Middle\n2=High\n[WN]\n0=Narrow\n1=Wide\n";

const fs::path& benchDir() {
    return bench::scratchWithLanguage(kLanguage);
}

std::unique_ptr<CDMRDoc> fullDoc() {
    benchDir();
    auto doc = std::make_unique<CDMRDoc>();
    doc->InitDefaults();
    CDMRDoc& d = *doc;
    std::memset(d.at(kDmrContactSlotMapAt), 0, kDmrContactSlotMapSize);  // every slot used
    for (int s = 0; s < kDmrContactCapacity; ++s) {
        char name[16];
        std::snprintf(name, sizeof name, "Contact %03d", s);
        d.SetDmrContactName(s, name);
    }
    d.RebuildDmrContactIndex();
    std::memset(d.at(kRxGroupUsedMapAt), 0xFF, 4);
    for (int g = 0; g < kRxGroupCapacity; ++g)
        d.SetRxGroupListName(g, "Group " + std::to_string(g));
    *d.at(kDmrIdCountAt) = 250;
    for (int k = 0; k < 250; ++k) d.SetDmrIdName(k, "Id " + std::to_string(k));
    d.setChannelCount(CHANNEL_CAPACITY);
    for (int i = 0; i < CHANNEL_CAPACITY; ++i) {
        d.InitChannel(i);
        d.SetChannelName(i, "Ch " + std::to_string(i));
        d.SetChannelFreqText(i, true, "430.12500");
        d.SetChannelFreqText(i, false, "435.12500");
        d.SetChannelType(i, 2);
        d.SetChannelRxGroupList(i, 1 + i % kRxGroupCapacity);
        d.SetChannelPowerLevel(i, i % 3);
        d.SetToneText(i, true, "88.5");
        d.SetToneText(i, false, "D411I");
        d.SetChannelContact(i, kDmrContactCapacity);  // "Contact 799": last in the index
        d.SetChannelDmrId(i, 1 + i % 250);
    }
    return doc;
}

void BM_ExportText(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string sample = channelCsvText(*doc);
    std::string text;
    bench::timeBesideBaseline(
        state, [&] { text = channelCsvText(*doc); },
        [&] {
            std::string copy(sample);
            benchmark::DoNotOptimize(copy.data());
        },
        {}, bench::BaselineUnit::Microseconds);
    if (text != sample) state.SkipWithError("the text changed");
    state.counters["text_kB"] = static_cast<double>(sample.size()) / 1e3;
}
BENCHMARK(BM_ExportText)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline of a safe write: `bytes` to a temporary file beside `path`, flushed to the
// disk, renamed over `path`.
bool plainSafeWrite(const std::string& bytes, const std::string& path) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

// The whole export: text, temporary file, flush to disk, rename.
void BM_ExportFile(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string path = (benchDir() / "export.csv").string();
    const std::string copy = (benchDir() / "copy.csv").string();
    const std::string text = channelCsvText(*doc);
    bench::timeBesideBaseline(
        state,
        [&] {
            if (!exportChannelCsv(*doc, path)) state.SkipWithError("export failed");
        },
        [&] {
            if (!plainSafeWrite(text, copy)) state.SkipWithError("plain write failed");
        });
    if (fs::file_size(path) != fs::file_size(copy)) state.SkipWithError("sizes differ");
}
BENCHMARK(BM_ExportFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline of a read: the whole file into memory, then every byte looked at once.
std::size_t plainReadAndScan(const std::string& path) {
    std::string bytes(fs::file_size(path), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(bytes.size())) return 0;
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == ',' || c == '\n'; }));
}

// The whole import: read and parse (the worker's part), then the replay into the document.
// The import job's thread and the page's polling are not counted.
void BM_ImportFile(benchmark::State& state) {
    auto doc = fullDoc();
    const std::string path = (benchDir() / "import.csv").string();
    if (!exportChannelCsv(*doc, path)) state.SkipWithError("export failed");
    std::size_t separators = 0;
    bench::timeBesideBaseline(
        state,
        [&] {
            ChannelCsvParser parser(channelCsvLookups(*doc, g_Setting));
            if (runCsvImport(path, parser) != kImportComplete ||
                parser.records().size() != CHANNEL_CAPACITY)
                state.SkipWithError("short import");
            applyChannelCsv(*doc, parser.records());
        },
        [&] {
            separators = plainReadAndScan(path);
            benchmark::DoNotOptimize(separators);
        });
    if (separators < CHANNEL_CAPACITY) state.SkipWithError("plain read failed");
}
BENCHMARK(BM_ImportFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts the paints of the widget it watches.
class PaintCount : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, e);
    }
};

// Turning a page on the shown list: the list reloads (the reference repair of every channel
// once) and the grid paints its rows, which asks every cell for its text and looks.
void BM_TurnPage(benchmark::State& state) {
    auto doc = fullDoc();
    test::FakePageContext ctx(doc.get());
    CDchView view(ctx);
    view.resize(1200, 700);
    view.show();
    view.OnInitialUpdate();
    QApplication::processEvents();
    ListPage* list = view.list();
    CGridCtrl* grid = view.grid();
    auto* table = dynamic_cast<QAbstractScrollArea*>(grid->tableView());
    if (!table) {
        state.SkipWithError("no grid view");
        return;
    }
    PaintCount painted;
    table->viewport()->installEventFilter(&painted);

    // What the baseline draws: every cell of the shown page with its rectangle.
    struct Cell {
        QRect rect;
        QString text;
        Qt::Alignment align;
    };
    std::vector<Cell> cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const GridCell cell = grid->cell(r, c);
            cells.push_back({grid->cellRect(r, c), QString::fromStdString(cell.text), cell.align});
        }
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = grid->palette();

    int missed = 0;
    bench::timeBesideBaseline(
        state,
        [&] {
            const int before = painted.paints;
            if (list->page() == list->pageCount() - 1)
                list->OnFirstPage();
            else
                list->OnNextPage();
            QApplication::processEvents();  // the grid paints its rows
            if (painted.paints == before) ++missed;
        },
        [&] {
            QPainter p(&image);
            p.fillRect(image.rect(), palette.color(QPalette::Base));
            p.setPen(palette.color(QPalette::Mid));
            for (const Cell& c : cells) p.drawRect(c.rect);
            p.setPen(palette.color(QPalette::Text));
            for (const Cell& c : cells)
                p.drawText(c.rect.adjusted(3, 1, -3, -1),
                           static_cast<int>(c.align) | Qt::TextSingleLine, c.text);
        });
    if (missed) state.SkipWithError("a page turn was not painted");
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_TurnPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
