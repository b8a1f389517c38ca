// Add and Delete of every list from its row of the list table: the capacity and the minimum,
// the records that move, the entry current afterwards and the marker, which is at rest from
// the start and after every delete.

#include "image/list_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/list_records.h"
#include "settings/setting.h"

namespace cw {
namespace {

TEST(DeletedIndexMarkers, StartAtRest) {
    const DeletedIndexMarkers markers;
    for (std::size_t m = 0; m < DeletedIndexMarkers::kCount; ++m) {
        const auto list = static_cast<MarkedList>(m);
        EXPECT_TRUE(markers.atRest(list)) << m;
    }
}

// A list counted by a stored number; a case shows it by its name.
struct NumberedList {
    ListId id;
};

void PrintTo(const NumberedList& list, std::ostream* os) {
    *os << listSpec(list.id).name;
}

// Every list counted by a stored number, from one entry to its capacity and back.
std::vector<NumberedList> numberedLists() {
    std::vector<NumberedList> lists;
    for (const ListSpec& spec : listSpecs()) {
        switch (spec.countRule) {
            case CountRule::RepairedToOne:
            case CountRule::ReadAsOne:
            case CountRule::ZeroRepaired:
            case CountRule::AsStored:
            case CountRule::Zdc1200Contacts:
                lists.push_back({spec.id});
                break;
            default:
                break;
        }
    }
    return lists;
}

class ListEditTest : public testing::TestWithParam<NumberedList> {
  protected:
    void SetUp() override { g_Setting.DeletedIndexMarker.resetAll(); }
    std::unique_ptr<CDMRDoc> doc = std::make_unique<CDMRDoc>();
};

TEST_P(ListEditTest, AddStopsAtTheCapacityAndDeleteAtOneEntry) {
    const ListId list = GetParam().id;
    const ListSpec& spec = listSpec(list);
    doc->setListCount(list, 1);
    for (int n = 1; n < listCapacity(list); ++n) ASSERT_EQ(addListEntry(*doc, list), n);
    EXPECT_EQ(doc->listCount(list), spec.capacity);
    EXPECT_FALSE(addListEntry(*doc, list)) << spec.name;

    while (doc->listCount(list) > 1) {
        const int n = doc->listCount(list);
        ASSERT_TRUE(deleteListEntry(*doc, list, n / 2)) << spec.name;
        ASSERT_EQ(doc->listCount(list), n - 1);
        if (spec.marker) {
            ASSERT_TRUE(g_Setting.DeletedIndexMarker.atRest(*spec.marker));
        }
    }
    EXPECT_FALSE(deleteListEntry(*doc, list, 0)) << "a list keeps one entry";
    EXPECT_EQ(doc->listCount(list), 1);
}

// A byte of each record that no repair of the list's delete rewrites: the name where there
// is one, else a field the repairs leave alone.
std::uint32_t probeByte(const ListSpec& spec) {
    if (spec.nameField.width > 0) return spec.nameField.offset;
    switch (spec.id) {
        case ListId::Personalities:
            return 0x05;
        case ListId::FiveToneSequences:
            return FiveToneSequenceRecord::Code.offset;
        case ListId::FiveToneTelegrams:
            return FiveToneTelegramRecord::HoldTime.offset;
        case ListId::FiveToneDecodes:
            return FiveToneDecodeRecord::Parts[0] + FiveToneDecodeRecord::PartCode.offset;
        case ListId::FiveToneAutoAcks:
            return FiveToneAutoAckRecord::Delay.offset;
        case ListId::FiveToneCodeSystems:
            return FiveToneCodeSystemRecord::RepeatTone.offset;
        default:
            return 0;
    }
}

// First, middle and last: the later records move down one place each, the old last record
// stays where it was, and the entry current afterwards is the deleted place, or the new last
// one when the last entry went.
TEST_P(ListEditTest, DeleteMovesTheLaterRecordsDown) {
    const ListId list = GetParam().id;
    const ListSpec& spec = listSpec(list);
    const int n = std::min(spec.capacity, 5);
    if (n < 3) GTEST_SKIP() << "too short for first, middle and last";
    for (int d : {0, n / 2, n - 1}) {
        doc->setListCount(list, n);
        for (int i = 0; i < n; ++i)
            std::memset(doc->listRecord(list, i), 0x10 + i, spec.recordSize);
        const auto current = deleteListEntry(*doc, list, d);
        ASSERT_TRUE(current) << spec.name;
        EXPECT_EQ(*current, d == n - 1 ? n - 2 : d) << spec.name;
        EXPECT_EQ(doc->listCount(list), n - 1) << spec.name;
        for (int i = 0; i < n; ++i) {
            const int from = i < d ? i : (i < n - 1 ? i + 1 : n - 1);
            EXPECT_EQ(doc->listRecord(list, i)[probeByte(spec)], 0x10 + from)
                << spec.name << " d " << d << " i " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNumberedList, ListEditTest, testing::ValuesIn(numberedLists()),
                         [](const testing::TestParamInfo<NumberedList>& i) {
                             std::string name = listSpec(i.param.id).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The marked lists name the repairs their deletes run; the channels keep theirs apart.
TEST(ListRows, EveryMarkedListHasItsRowAndRepairs) {
    for (std::size_t m = 0; m < DeletedIndexMarkers::kCount; ++m) {
        const auto list = static_cast<MarkedList>(m);
        if (list == MarkedList::Unused7 || list == MarkedList::Unused18) continue;
        EXPECT_FALSE(deleteFixUps(list).empty()) << m;
    }
    EXPECT_EQ(deleteFixUps(MarkedList::Channels).size(), 3u);
    EXPECT_EQ(deleteFixUps(MarkedList::ScanLists).size(), 1u);
}

}  // namespace
}  // namespace cw
