// DMR ID rules: the ID range with its message, IDs that may repeat, names that may not, Add
// with the lowest free ID, Delete, and the count byte that reading never repairs.

#include "rules/digital/dmr_id_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "image/list_edit.h"
#include "support/channel_group_fixture.h"

namespace cw::test {
namespace {

class DmrIdRulesTest : public ChannelGroupTest {
  protected:
    // Entries with the given IDs, named "R<i+1>".
    void putIds(std::initializer_list<std::uint32_t> ids) {
        int i = 0;
        for (std::uint32_t id : ids) {
            doc.SetDmrIdValue(i, id);
            doc.SetDmrIdName(i, "R" + std::to_string(i + 1));
            ++i;
        }
        byteAt(kDmrIdCountAt) = static_cast<std::uint8_t>(ids.size());
    }
};

TEST_F(DmrIdRulesTest, IdCommits) {
    putIds({5, 6});
    struct Case {
        const char* text;
        const char* message;
        std::uint32_t stored;
    } cases[] = {
        {"16777215", nullptr, 16777215},
        {"0", "IDS_DMRID_OutRange", 16777215},
        {"16777216", "IDS_DMRID_OutRange", 16777215},
        {"", nullptr, 16777215},
        {"5", nullptr, 5},  // the ID of entry 0 too: IDs may repeat
        {"1", nullptr, 1},
    };
    for (const Case& c : cases) {
        const char* message = commitDmrId(doc, 1, c.text);
        EXPECT_STREQ(message ? message : "", c.message ? c.message : "") << c.text;
        EXPECT_EQ(dmrIdValue(doc, 1), c.stored) << c.text;
    }
    EXPECT_EQ(dmrIdValue(doc, 0), 5u);
}

TEST_F(DmrIdRulesTest, NamesAreUnique) {
    putIds({5, 6});
    EXPECT_STREQ(commitDmrIdName(doc, 1, "R1"), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetDmrIdName(1), "R2");
    EXPECT_EQ(commitDmrIdName(doc, 1, "Base"), nullptr);
    EXPECT_EQ(doc.GetDmrIdName(1), "Base");
}

TEST_F(DmrIdRulesTest, AddTakesTheLowestIdNoEntryHas) {
    putIds({1, 2, 4});
    ASSERT_EQ(addListEntry(doc, ListId::DmrIds), 3);
    EXPECT_EQ(byteAt(kDmrIdCountAt), 4);
    EXPECT_EQ(dmrIdValue(doc, 3), 3u);
    EXPECT_FALSE(doc.GetDmrIdName(3).empty());
    ASSERT_EQ(addListEntry(doc, ListId::DmrIds), 4);
    EXPECT_EQ(dmrIdValue(doc, 4), 5u);

    byteAt(kDmrIdCountAt) = kDmrIdCapacity;
    EXPECT_EQ(addListEntry(doc, ListId::DmrIds), std::nullopt);
}

TEST_F(DmrIdRulesTest, DeleteMovesLaterEntriesDown) {
    putIds({10, 20, 30});
    ASSERT_EQ(deleteListEntry(doc, ListId::DmrIds, 0), 0);
    EXPECT_EQ(byteAt(kDmrIdCountAt), 2);
    EXPECT_EQ(dmrIdValue(doc, 0), 20u);
    EXPECT_EQ(doc.GetDmrIdName(1), "R3");

    // The last entry: nothing moves, the one before becomes current.
    const std::vector<std::uint8_t> before(doc.at(0x36010), doc.at(0x36010) + 3 * 16);
    ASSERT_EQ(deleteListEntry(doc, ListId::DmrIds, 1), 0);
    EXPECT_EQ(byteAt(kDmrIdCountAt), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(doc.at(0x36010), doc.at(0x36010) + 3 * 16), before);
    EXPECT_EQ(deleteListEntry(doc, ListId::DmrIds, 0), std::nullopt);
}

TEST_F(DmrIdRulesTest, AnOutOfRangeCountReadsOneAndStays) {
    for (int stored : {0, 251}) {
        byteAt(kDmrIdCountAt) = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(doc.GetDmrIdCount(), 1);
        EXPECT_EQ(deleteListEntry(doc, ListId::DmrIds, 0), std::nullopt);
        EXPECT_EQ(byteAt(kDmrIdCountAt), stored);
    }
}

}  // namespace
}  // namespace cw::test
