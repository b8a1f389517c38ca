// Painting never writes the image: every list page, on a document whose counts and
// references are out of range, first runs its own fill (where the repairs belong); with the
// damage made again, every cell of every grid it has is painted, and the image must not
// change by one byte.

#include <gtest/gtest.h>

#include <QObject>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "pages/channels/dch_view.h"
#include "pages/channels/roam_ch_view.h"
#include "pages/channels/roam_zone_view.h"
#include "pages/channels/scan_view.h"
#include "pages/channels/zone_view.h"
#include "support/channel_page_fixture.h"
#include "widgets/grid_ctrl.h"

namespace cw::test {
namespace {

// Counts, members and references that the fills repair or that the cells must show
// without repairing.
void damage(CDMRDoc& doc) {
    setU16le(doc.at(kChannelCountAt), 0);  // reads as 1
    doc.at(kZoneCountAt)[0] = 0;
    std::uint8_t* zone = doc.listRecord(ListId::Zones, 0);
    zone[ZoneRecord::MemberCount] = 70;
    setU16le(zone + ZoneRecord::Members, 0);
    setU16le(zone + ZoneRecord::Members + 2, 2000);
    doc.at(kScanListCountAt)[0] = 40;
    std::uint8_t* scan = doc.listRecord(ListId::ScanLists, 0);
    scan[ScanListRecord::MemberCount] = 0;
    setU16le(scan + ScanListRecord::Members + 2, 3000);
    doc.at(kRoamChannelCountAt)[0] = 0;
    doc.at(kRoamZoneCountAt)[0] = 200;
    std::uint8_t* roamZone = doc.listRecord(ListId::RoamZones, 0);
    roamZone[RoamZoneRecord::MemberCount] = 0;
    roamZone[RoamZoneRecord::Members] = 0;
    roamZone[RoamZoneRecord::Members + 1] = 200;
    // A damaged DMR contact index entry and a channel that names a contact.
    setU16le(doc.at(kDmrContactIndexAt), 0x0FFF);
    doc.SetChannelContact(0, 3);
    doc.setChannelBits(0, ChannelRecord::RxGroupList, 60);
}

// What a page is made from: its document (directly and as a source) and its refresh.
struct PageInputs {
    CDMRDoc* doc;
    std::function<CDMRDoc*()> docs;
    std::function<void(int)> refresh;
};

struct PaintCase {
    const char* name;
    std::function<std::unique_ptr<CPageView>(const PageInputs&)> make;
};

class ListPagePaint : public ChannelPageTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(ListPagePaint, PaintingEveryCellWritesNothing) {
    damage(*doc);
    auto page = GetParam().make({doc.get(), docSource(), refreshRecorder()});
    open(page.get());  // the page's own fill: set-up, load, the current entry's members
    // The damage again, as another page or an import would leave it before this page's
    // next fill: painting must show it as it is.
    damage(*doc);
    const std::vector<std::uint8_t> before(doc->image().data(), doc->image().data() + IMAGE_SIZE);
    int cells = 0;
    for (CGridCtrl* grid : page->findChildren<CGridCtrl*>()) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                (void)grid->cell(r, c);
                ++cells;
            }
    }
    EXPECT_GT(cells, 0);
    EXPECT_EQ(std::memcmp(before.data(), doc->image().data(), IMAGE_SIZE), 0)
        << "painting wrote the image";
}

INSTANTIATE_TEST_SUITE_P(
    EveryListPage, ListPagePaint,
    testing::Values(PaintCase{"Channels",
                              [](const PageInputs& t) -> std::unique_ptr<CPageView> {
                                  DchViewLinks links;
                                  links.refreshPage = [](int) {};
                                  links.openPage = [](int) {};
                                  links.syncChannel = [](QObject*, int) {};
                                  links.updateAllViews = [] {};
                                  return std::make_unique<CDchView>(t.doc, links);
                              }},
                    PaintCase{"Zones",
                              [](const PageInputs& t) -> std::unique_ptr<CPageView> {
                                  return std::make_unique<CZoneView>(t.docs, t.refresh);
                              }},
                    PaintCase{"ScanLists",
                              [](const PageInputs& t) -> std::unique_ptr<CPageView> {
                                  return std::make_unique<CScanView>(t.docs, t.refresh);
                              }},
                    PaintCase{"RoamChannels",
                              [](const PageInputs& t) -> std::unique_ptr<CPageView> {
                                  return std::make_unique<CRoamChView>(t.docs, t.refresh);
                              }},
                    PaintCase{"RoamZones",
                              [](const PageInputs& t) -> std::unique_ptr<CPageView> {
                                  return std::make_unique<CRoamZoneView>(t.docs, t.refresh);
                              }}),
    [](const testing::TestParamInfo<PaintCase>& i) { return i.param.name; });

}  // namespace
}  // namespace cw::test
