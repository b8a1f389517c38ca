// The editor rules over the document's own services: showing and loading run the document's
// channel reference repair, and the name commit stores through its default-name setter.

#include <gtest/gtest.h>

#include "image/channel_record.h"
#include "image/dmr_doc.h"
#include "rules/channels/channel_editor_rules.h"

namespace {

using namespace cw;
using R = ChannelRecord;

class DocContext : public ::testing::Test {
  protected:
    DocContext() {
        setU16le(doc.at(kChannelCountAt), 4);
        doc.SetChannelFreqText(2, true, "400.00000");
        doc.SetChannelFreqText(2, false, "410.00000");
    }
    CDMRDoc doc;
    DocChannelEditorContext ctx{doc};
};

TEST_F(DocContext, ShowAndLoadRunTheChannelReferenceRepair) {
    // An alarm acknowledge without alarm indication is one of the repair's cases.
    doc.setChannelBits(2, R::EmergencyAlarmAck, 1);
    ShowChannelValues(doc, 2, ctx, 0);
    EXPECT_EQ(doc.channelBits(2, R::EmergencyAlarmAck), 0);

    doc.setChannelBits(3, R::EmergencyAlarmAck, 1);  // the repair covers every channel in use
    LoadChannelEditorLists(doc, 2, ctx);
    EXPECT_EQ(doc.channelBits(3, R::EmergencyAlarmAck), 0);
}

TEST_F(DocContext, AnEmptyNameTakesTheDocumentsDefaultName) {
    doc.storeChannelName(1, "Depot");
    ASSERT_EQ(CommitChannelName(doc, 1, "", ctx), NameCommit::Stored);
    const std::string name = doc.GetChannelName(1);
    EXPECT_NE(name, "Depot");
    EXPECT_FALSE(name.empty());
    // It is the name the document's setter gives: storing it again changes nothing.
    doc.SetChannelName(1, "");
    EXPECT_EQ(doc.GetChannelName(1), name);
}

}  // namespace
