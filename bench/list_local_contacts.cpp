// The local contact edits that walk the whole list, with the list full (500,000 contacts), as
// the page commits them (the rules the grid's editors call; the page's reload of its 50 rows
// afterwards is measured by local_contact_bench): an emptied name, which takes the unique
// default name, and a typed call ID that moves the contact to the other end of the ID order.
// Each must stay well under 50 ms.
//
// Each iteration also runs a plain baseline of the same amount of work: for the name, one scan
// of the 500,000 name fields of the same image comparing each with the default name's prefix;
// for the call ID, one memmove of 500,000 records of the same size by one place. x_baseline is
// the ratio.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "rules/contacts/local_contact_rules.h"
#include "settings/setting.h"
#include "support/bench_support.h"

namespace {

using namespace cw;
using R = LocalContactRecord;

constexpr int kCount = kLocalContactMax;
constexpr int kLast = kCount - 1;
// IDs 2, 4, 6, ...: ID 1 is free and sorts first.
constexpr std::uint32_t idOf(int place) {
    return 2u * static_cast<std::uint32_t>(place) + 2;
}

// A full, sorted list with the program's language open, so the default names are built from
// a real key text.
struct FullList {
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
    FullList() {
        bench::scratchWithLanguage("[String]\nIDS_LCONTACT=Contact\n");
        g_Setting.nLContactCapacity = kCount;
        setU32le(doc->at(kLocalContactCountAt), kCount);
        for (int i = 0; i < kCount; ++i) doc->SetLocalContactId(i, idOf(i));
    }
};

CDMRDoc& fullList() {
    static FullList list;
    return *list.doc;
}

// Commits `id` typed into the call ID cell of the contact at `place`.
void commitId(CDMRDoc& doc, int place, std::uint32_t id, benchmark::State& state) {
    if (!commitLocalContactCallId(doc, place, std::to_string(id)).stored)
        state.SkipWithError("call ID refused");
}

// 500,000 records in one plain buffer, moved by one place each time: the baseline of a move
// through the whole list.
class PlainMove {
  public:
    PlainMove() : bytes_(static_cast<std::size_t>(kCount + 1) * R::kSize, 0x5A) {}
    void move() {
        const std::size_t n = static_cast<std::size_t>(kCount) * R::kSize;
        if (up_)
            std::memmove(bytes_.data(), bytes_.data() + R::kSize, n);
        else
            std::memmove(bytes_.data() + R::kSize, bytes_.data(), n);
        up_ = !up_;
        benchmark::DoNotOptimize(bytes_.data());
        benchmark::ClobberMemory();
    }

  private:
    std::vector<std::uint8_t> bytes_;
    bool up_ = false;
};

// Every name is taken: contact r is called "Contact r+2" and the last one "Contact 1", so the
// contact in the middle finds its own number taken and the search runs to the number its own
// name held.
void BM_EmptiedNameCommit(benchmark::State& state) {
    CDMRDoc& doc = fullList();
    for (int r = 0; r < kLast; ++r) doc.SetLocalContactName(r, "Contact " + std::to_string(r + 2));
    doc.SetLocalContactName(kLast, "Contact 1");
    const int middle = kCount / 2;
    // The default names' prefix, "Contact ", is one 8-byte word: the baseline compares each
    // name's first word with it.
    const std::string prefix = g_Setting.GetLangString("IDS_LCONTACT") + " ";
    if (prefix.size() != 8) {
        state.SkipWithError("the prefix is not 8 bytes");
        return;
    }
    std::uint64_t want;
    std::memcpy(&want, prefix.data(), 8);
    int matches = 0;
    bench::timeBesideBaseline(
        state,
        [&] {
            if (!commitLocalContactName(doc, middle, "").stored)
                state.SkipWithError("name refused");
        },
        [&] {
            matches = 0;
            for (int r = 0; r < kCount; ++r) {
                std::uint64_t got;
                std::memcpy(&got, doc.at(localContactAddress(r)) + R::Name.offset, 8);
                matches += got == want;
            }
            benchmark::DoNotOptimize(matches);
        });
    if (matches != kCount) state.SkipWithError("the baseline did not see every name");
    state.SetLabel(doc.GetLocalContactName(middle));
}
BENCHMARK(BM_EmptiedNameCommit)->UseManualTime()->Unit(benchmark::kMillisecond);

// The last contact gets ID 1 and moves up to place 0 (every record moves one place); it goes
// back, untimed, before the next iteration.
void BM_CallIdCommitMovesToFront(benchmark::State& state) {
    CDMRDoc& doc = fullList();
    PlainMove plain;
    bench::timeBesideBaseline(
        state, [&] { commitId(doc, kLast, 1, state); }, [&] { plain.move(); },
        [&] {
            if (doc.GetLocalContactId(0) == 1) commitId(doc, 0, idOf(kLast), state);
        });
    if (doc.GetLocalContactId(0) != 1) state.SkipWithError("not moved to the front");
    commitId(doc, 0, idOf(kLast), state);
}
BENCHMARK(BM_CallIdCommitMovesToFront)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first contact gets the largest call ID and moves down to the last place.
void BM_CallIdCommitMovesToEnd(benchmark::State& state) {
    CDMRDoc& doc = fullList();
    PlainMove plain;
    bench::timeBesideBaseline(
        state, [&] { commitId(doc, 0, kLocalCallIdMax, state); }, [&] { plain.move(); },
        [&] {
            if (doc.GetLocalContactId(kLast) == kLocalCallIdMax)
                commitId(doc, kLast, idOf(0), state);
        });
    if (doc.GetLocalContactId(kLast) != kLocalCallIdMax)
        state.SkipWithError("not moved to the end");
    commitId(doc, kLast, idOf(0), state);
}
BENCHMARK(BM_CallIdCommitMovesToEnd)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::runBenchmarks(argc, argv);
}
