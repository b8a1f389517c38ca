// The channel list page's rules on a bare document: paging and which cells are read-only.

#include "rules/channels/channel_list_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "image/layout.h"

namespace {

using namespace cw;

struct PagingCase {
    int count;
    int current;
    int pageCount;
    int page;
    int rows;
};

TEST(ChannelListPaging, Table) {
    const PagingCase cases[] = {
        {1, -1, 1, 0, 1},      // a new image: one row
        {24, 23, 1, 0, 24},    // just below one full page
        {25, 24, 1, 0, 25},    // exactly one page
        {26, 0, 2, 0, 25},     // two pages, first one full
        {26, 25, 2, 1, 1},     // the second page shows one row
        {26, -1, 2, 0, 25},    // no current channel: first page
        {60, 49, 3, 1, 25},    // a middle page
        {60, 50, 3, 2, 10},    // the last page's rows
        {60, 1024, 3, 2, 10},  // a VFO brought by a sync: the last page
        {1024, 1023, 41, 40, 24}, {1024, 999, 41, 39, 25},
    };
    for (const auto& c : cases) {
        const ChannelListPaging p = channelListPaging(c.count, c.current);
        SCOPED_TRACE("count " + std::to_string(c.count) + " current " + std::to_string(c.current));
        EXPECT_EQ(p.pageCount, c.pageCount);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.rowsOnPage, c.rows);
        EXPECT_EQ(p.firstChannel(), 25 * c.page);
    }
}

// The read-only matrix over channel type, receive-only and an AM receive frequency.
struct ReadOnlyCase {
    const char* name;
    int type;
    bool rxOnly;
    const char* rx;
    // Columns 0 to 12; 'R' read-only, '-' editable.
    const char* expected;
};

class ChannelReadOnly : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { doc_ = std::make_unique<CDMRDoc>(); }
    static void TearDownTestSuite() { doc_.reset(); }
    static std::unique_ptr<CDMRDoc> doc_;
};
std::unique_ptr<CDMRDoc> ChannelReadOnly::doc_;

TEST_F(ChannelReadOnly, Matrix) {
    const ReadOnlyCase cases[] = {
        {"analog", 0, false, "430.00000", "R----R----RR-"},
        {"digital", 1, false, "430.00000", "R------RRR---"},
        {"both", 2, false, "430.00000", "R------------"},
        {"analogRxOnly", 0, true, "430.00000", "R--R-RR---RR-"},
        {"digitalRxOnly", 1, true, "430.00000", "R--R--RRRR---"},
        {"analogAm", 0, false, "120.00000", "R--RRR----RR-"},
        {"digitalAm", 1, false, "135.99999", "R--RR--RRR---"},
        {"bothEmptyRx", 2, false, "", "R--RR--------"},
        {"bothAmRxOnly", 2, true, "118.00000", "R--RR-R------"},
        {"justAboveAm", 2, false, "136.00000", "R------------"},
    };
    CDMRDoc& doc = *doc_;
    for (const auto& c : cases) {
        const int i = 7;
        doc.SetChannelType(i, c.type);
        doc.SetChannelRxOnly(i, c.rxOnly);
        ASSERT_TRUE(doc.SetChannelFreqText(i, true, c.rx));
        std::string got;
        for (int col = 0; col < CHANNEL_GRID_COLUMNS; ++col)
            got += channelCellReadOnly(doc, col, i) ? 'R' : '-';
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(ChannelReadOnly, NameCellOfChannelsWithoutANamePlace) {
    CDMRDoc& doc = *doc_;
    for (int i : {0, 749, 1004}) EXPECT_FALSE(channelCellReadOnly(doc, kColName, i)) << i;
    for (int i : {1005, 1023, VFO_A_INDEX, VFO_B_INDEX})
        EXPECT_TRUE(channelCellReadOnly(doc, kColName, i)) << i;
}

}  // namespace
