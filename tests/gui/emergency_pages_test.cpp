// The DMR and analog emergency pages on a document made from the defaults: the enabling of the
// detail controls, the forced automatic call, the qualifying revert channels and their reload,
// a delete that renumbers the channels and refreshes the channel editor, duplicate names; the
// analog page's identity edit, names, hot-microphone duration and receive-only channels.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <array>

#include "image/channel_record.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "pages/settings/dmr_emergency_view.h"
#include "pages/settings/emergency_view.h"
#include "shell/page_table.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

using DV = CDMREmergencyView;
using AV = CEmergencyView;
using E = DmrEmergencySystem;
using A = AnalogEmergencySystem;

class EmergencyPagesTest : public ChannelPageTest {
  protected:
    // `n` channels, digital, transmitting on the group contact in slot 0.
    void putChannels(int n) {
        set(doc->at(dmrContactAddress(0)), DmrContactRecord::CallType, 4);
        setU16le(doc->at(kChannelCountAt), static_cast<std::uint16_t>(n));
        for (int i = 0; i < n; ++i) {
            doc->setChannelBits(i, ChannelRecord::ChannelType, 1);
            doc->setChannelBits(i, ChannelRecord::RxOnly, 0);
            doc->SetChannelContact(i, 1);
            doc->SetChannelName(i, "CH" + std::to_string(i + 1));
        }
    }
    void putDmrSystems(int n) {
        for (int i = 0; i < n; ++i) {
            doc->InitDmrEmergencySystem(i);
            doc->SetDmrEmergencyName(i, "E" + std::to_string(i + 1));
        }
        *doc->at(kDmrEmergencyCountAt) = static_cast<std::uint8_t>(n);
    }
    std::uint8_t* dmr(int i) { return doc->listRecord(ListId::DmrEmergencySystems, i); }
    std::uint8_t* analog(int i) { return doc->listRecord(ListId::AnalogEmergencySystems, i); }

    void openDmr() {
        dmrPage = std::make_unique<DV>(ctx);
        open(dmrPage.get());
    }
    void openAnalog() {
        analogPage = std::make_unique<AV>(ctx);
        open(analogPage.get());
    }
    template <class T>
    T* dmrItem(int id) const {
        return dmrPage->form().item<T>(id);
    }
    template <class T>
    T* analogItem(int id) const {
        return analogPage->form().item<T>(id);
    }
    static void choose(QComboBox* box, int position) {
        box->setCurrentIndex(position);
        emit box->activated(position);
    }

    std::unique_ptr<DV> dmrPage;
    std::unique_ptr<AV> analogPage;
};

TEST_F(EmergencyPagesTest, DmrControlsFollowTheMatrix) {
    putChannels(2);
    putDmrSystems(1);
    openDmr();
    const struct {
        int type, mode;
        bool autoCall;
        int callCount;
        // mode, revert, impolite, auto call, call count, hot mic, receive
        std::array<bool, 7> on;
    } cases[] = {
        {0, 2, true, 5, {0, 0, 0, 0, 0, 0, 0}},
        {2, 2, true, 5, {1, 1, 1, 1, 1, 1, 1}},
        {2, 2, true, 1, {1, 1, 1, 1, 1, 1, 0}},
        {2, 1, true, 5, {1, 1, 1, 0, 0, 0, 0}},
        {5, 2, true, 5, {0, 1, 1, 0, 0, 0, 0}},
        {3, 3, false, 5, {1, 1, 0, 0, 1, 1, 1}},  // the call is forced on
    };
    const int ids[] = {DV::kAlarmMode, DV::kRevertChannel,  DV::kImpoliteRetries, DV::kAutoCall,
                       DV::kCallCount, DV::kHotMicDuration, DV::kRxDuration};
    for (const auto& c : cases) {
        set(dmr(0), E::AlarmType, static_cast<std::uint8_t>(c.type));
        set(dmr(0), E::AlarmMode, static_cast<std::uint8_t>(c.mode));
        dmr(0)[E::AutoEmergencyCall.byte] = c.autoCall ? 1 : 0;
        set(dmr(0), E::EmergencyCallCount, static_cast<std::uint8_t>(c.callCount));
        dmrPage->ShowValues();
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_EQ(dmrItem<QWidget>(ids[k])->isEnabled(), c.on[k])
                << "t=" << c.type << " m=" << c.mode << " control " << ids[k];
        EXPECT_TRUE(dmrItem<QWidget>(DV::kAlarmType)->isEnabled());
    }
    EXPECT_TRUE(dmrItem<QCheckBox>(DV::kAutoCall)->isChecked());
    EXPECT_EQ(dmr(0)[E::AutoEmergencyCall.byte] & 1, 1);
    // Another mode enables the box again with the bit still set.
    choose(dmrItem<QComboBox>(DV::kAlarmMode), 1);
    EXPECT_TRUE(dmrItem<QCheckBox>(DV::kAutoCall)->isEnabled());
    EXPECT_TRUE(dmrItem<QCheckBox>(DV::kAutoCall)->isChecked());
}

TEST_F(EmergencyPagesTest, RevertChannelsFollowTheChannelsAtEachReload) {
    putChannels(3);
    putDmrSystems(1);
    openDmr();
    auto* revert = dmrItem<QComboBox>(DV::kRevertChannel);
    ASSERT_EQ(revert->count(), 4);
    EXPECT_EQ(revert->itemText(0).toStdString(), g_Setting.GetLangString("IDS_Selected"));
    choose(revert, 3);
    EXPECT_EQ(get(dmr(0), E::RevertChannel), 3);

    // Channel 3's contact becomes a private call: gone at the next reload, and the system
    // goes back to none.
    set(doc->at(dmrContactAddress(1)), DmrContactRecord::CallType, 3);
    doc->SetChannelContact(2, 2);
    dmrPage->LoadChannelList();
    EXPECT_EQ(revert->count(), 3);
    EXPECT_EQ(revert->currentIndex(), 0);
    EXPECT_EQ(get(dmr(0), E::RevertChannel), 0);

    // No qualifying channel: only the first entry, and 0 stored.
    for (int i = 0; i < 3; ++i) doc->setChannelBits(i, ChannelRecord::RxOnly, 1);
    set(dmr(0), E::RevertChannel, 1);
    dmrPage->LoadChannelList();
    EXPECT_EQ(revert->count(), 1);
    EXPECT_EQ(get(dmr(0), E::RevertChannel), 0);
}

TEST_F(EmergencyPagesTest, DeletingSystem2Of3RenumbersChannelsAndRefreshesTheEditor) {
    putChannels(3);
    putDmrSystems(3);
    for (int i = 0; i < 3; ++i) doc->setChannelBits(i, ChannelRecord::EmergencySystem, i + 1);
    openDmr();
    auto* grid = dmrItem<CGridCtrl>(DV::kGrid);
    clickCell(grid, 2, 0);
    click(dmrItem<QPushButton>(DV::kDelete));
    EXPECT_EQ(*doc->at(kDmrEmergencyCountAt), 2);
    EXPECT_EQ(doc->channelBits(0, ChannelRecord::EmergencySystem), 1);
    EXPECT_EQ(doc->channelBits(1, ChannelRecord::EmergencySystem), 0);
    EXPECT_EQ(doc->channelBits(2, ChannelRecord::EmergencySystem), 2);
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor}));

    // The new system 2 keeps its name although the record beyond the count holds it too;
    // the name of system 1 is refused.
    MessageBoxRecorder boxes;
    auto rename = [&](const char* text) {
        clickCell(grid, 2, 1);
        auto* edit = dmrItem<CHyEdit>(DV::kNameEdit);
        ASSERT_TRUE(edit->isVisible());
        edit->setTextBytes(text);
        dmrPage->list().commitOpenEditor();
    };
    rename("E3");
    EXPECT_TRUE(boxes.shown().empty());
    rename("E1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(doc->GetDmrEmergencyName(1), "E3");
}

TEST_F(EmergencyPagesTest, AnalogIdentityNamesAndLists) {
    putChannels(2);
    openAnalog();
    EXPECT_FALSE(analogItem<QPushButton>(AV::kAdd)->isVisible());
    EXPECT_FALSE(analogItem<QPushButton>(AV::kDelete)->isVisible());
    auto* grid = analogItem<CGridCtrl>(AV::kGrid);
    EXPECT_EQ(grid->rowCount(), 5);

    auto* id = analogItem<CRadioEdit>(AV::kIdentity);
    for (const char* text : {"a123", "A123"}) {
        id->setTextBytes(text);
        emit id->killFocus();
        EXPECT_EQ(id->textBytes(), "A123") << text;
        EXPECT_EQ(get(analog(0), A::AlarmId), 0xA123) << text;
    }
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"12", "0012"}, {"F000", "DEEE"}, {"E000", "DEEE"}, {"0F00", "DEEE"}};
    for (const auto& c : cases) {
        id->setTextBytes(c.text);
        emit id->killFocus();
        EXPECT_EQ(id->textBytes(), c.shown) << c.text;
    }

    // Names may repeat; a name commit refreshes the channel editor.
    auto rename = [&](int row, const char* text) {
        clickCell(grid, row, 1);
        auto* edit = analogItem<CHyEdit>(AV::kNameEdit);
        ASSERT_TRUE(edit->isVisible());
        edit->setTextBytes(text);
        analogPage->list().commitOpenEditor();
    };
    rename(1, "Same");
    rename(2, "Same");
    EXPECT_EQ(doc->GetEmergencyName(1), "Same");
    rename(3, "");
    EXPECT_EQ(cellText(grid, 3, 1), "Emergency 3");
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor,
                                              PageId::ChannelEditor}));

    // 60 s of hot microphone stores 6 at +33 and leaves the DMR systems alone.
    std::vector<std::uint8_t> dmrBefore(dmr(0), dmr(0) + 8 * 20);
    choose(analogItem<QComboBox>(AV::kHotMicDuration), 5);
    EXPECT_EQ(analog(2)[33], 6);  // the current system is the last one picked
    EXPECT_EQ(std::vector<std::uint8_t>(dmr(0), dmr(0) + 8 * 20), dmrBefore);
}

// Opening a page shows the current system only once its revert channels are known: a stored
// revert channel that qualifies stays as it is.
TEST_F(EmergencyPagesTest, OpeningKeepsAQualifyingRevertChannel) {
    putChannels(3);
    putDmrSystems(1);
    set(dmr(0), E::RevertChannel, 2);
    set(analog(0), A::RevertChannel, 2);
    openDmr();
    EXPECT_EQ(get(dmr(0), E::RevertChannel), 2);
    EXPECT_EQ(dmrItem<QComboBox>(DV::kRevertChannel)->currentIndex(), 2);
    openAnalog();
    EXPECT_EQ(get(analog(0), A::RevertChannel), 2);
    EXPECT_EQ(analogItem<QComboBox>(AV::kRevertChannel)->currentIndex(), 1);
}

TEST_F(EmergencyPagesTest, AnalogEmptyNameAndReceiveOnlyChannels) {
    putChannels(2);
    for (int i = 0; i < 2; ++i) doc->setChannelBits(i, ChannelRecord::RxOnly, 1);
    analog(1)[0] = 0;
    for (int i = 0; i < 4; ++i) set(analog(i), A::RevertChannel, 1);
    openAnalog();
    EXPECT_EQ(cellText(analogItem<CGridCtrl>(AV::kGrid), 2, 1), "Emergency 2");
    EXPECT_EQ(doc->listName(ListId::AnalogEmergencySystems, 1), "Emergency 2");
    auto* revert = analogItem<QComboBox>(AV::kRevertChannel);
    ASSERT_EQ(revert->count(), 1);
    EXPECT_EQ(revert->itemText(0).toStdString(), g_Setting.GetLangString("IDS_NONE"));
    EXPECT_EQ(get(analog(0), A::RevertChannel), 0);
}

TEST_F(EmergencyPagesTest, AnalogControlsFollowTheMatrix) {
    putChannels(1);
    openAnalog();
    const struct {
        int type, idType, mode;
        // id type, identity, mode, retries, local alarm, alarm duration, auto call, call,
        // background tone
        std::array<bool, 9> on;
    } cases[] = {
        {1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 0, 1, {1, 0, 1, 0, 1, 1, 0, 1, 1}},
        {2, 1, 0, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {3, 1, 2, {1, 1, 1, 0, 0, 0, 1, 1, 0}},
    };
    const int ids[] = {AV::kIdType,          AV::kIdentity,       AV::kAlarmMode,
                       AV::kImpoliteRetries, AV::kLocalAlarm,     AV::kAlarmDuration,
                       AV::kAutoCall,        AV::kHotMicDuration, AV::kBackgroundTone};
    for (const auto& c : cases) {
        choose(analogItem<QComboBox>(AV::kAlarmType), c.type);
        choose(analogItem<QComboBox>(AV::kIdType), c.idType);
        set(analog(0), A::AlarmMode, static_cast<std::uint8_t>(c.mode));
        analogPage->ShowValues();
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_EQ(analogItem<QWidget>(ids[k])->isEnabled(), c.on[k])
                << c.type << "/" << c.idType << "/" << c.mode << " control " << ids[k];
    }
}

}  // namespace
}  // namespace cw::test
