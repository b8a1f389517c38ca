// The RX group list page's member reload at its worst case: 800 contacts (600 of them group
// calls), 32 lists and 32 members in the current list. LoadMembers runs the member repair over
// every list, rebuilds the available table from the name index and fills both grids, which
// then paint on the offscreen platform. Baselines in the same process: the member repair
// alone, and one plain pass reading every contact's name and call ID (the least any reload of
// the available grid has to read).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/contacts/rx_group_view.h"
#include "rules/contacts/rx_group_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"
#include "support/fake_page_context.h"

namespace {

namespace fs = std::filesystem;
using namespace cw;

constexpr std::string_view kLanguage =
    "[String]\nIDS_RXGROUP=Group\nIDS_ALIAS=Alias\n"
    "[DMRRXGroupList_List]\n0=No.\n1=Name\n";

std::unique_ptr<CDMRDoc> fullDoc() {
    bench::scratchWithLanguage(kLanguage);
    auto doc = std::make_unique<CDMRDoc>();
    CDMRDoc& d = *doc;
    bench::fillDmrContacts(d, [](int s) { return s % 4 ? kDmrCallGroup : kDmrCallPrivate; });
    std::memset(d.at(kRxGroupUsedMapAt), 0, 4);
    for (int g = 0; g < kRxGroupCapacity; ++g) {
        addRxGroupList(d);
        for (int j = 0, s = g + 1; j < RxGroupRecord::kMaxMembers; ++j, s += 4)
            appendRxGroupMember(d, g, 1000u + static_cast<std::uint32_t>(s % kDmrContactCapacity));
    }
    return doc;
}

void BM_LoadMembersOnPage(benchmark::State& state) {
    auto doc = fullDoc();
    test::FakePageContext ctx(doc.get());
    CDMRRXGroupListView page(ctx);
    page.resize(700, 480);
    page.show();
    page.OnInitialUpdate();
    if (doc->GetRxGroupMemberCount(page.currentList()) != RxGroupRecord::kMaxMembers)
        state.SkipWithError("the current list is not full");
    for (auto _ : state) {
        page.LoadMembers();
        QCoreApplication::processEvents();  // both grids paint their rows
    }
}
BENCHMARK(BM_LoadMembersOnPage)->Unit(benchmark::kMillisecond);

// Baseline: the member repair alone, over the same 32 full lists.
void BM_MemberRepairOnly(benchmark::State& state) {
    auto doc = fullDoc();
    for (auto _ : state) {
        doc->FixRxGroupMembers();
        benchmark::DoNotOptimize(doc->GetRxGroupMember(0, 0));
    }
}
BENCHMARK(BM_MemberRepairOnly)->Unit(benchmark::kMillisecond);

// Baseline: every contact's name and call ID read once.
void BM_ReadEveryContactOnce(benchmark::State& state) {
    auto doc = fullDoc();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int s = 0; s < kDmrContactCapacity; ++s)
            bytes += doc->GetDmrContactName(s).size() + doc->GetDmrContactId(s);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadEveryContactOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runWidgetBenchmarks(argc, argv);
}
