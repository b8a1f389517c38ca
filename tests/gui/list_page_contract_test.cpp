// What every list page promises, checked once over a table of all of them: Delete is off when
// the list is at its minimum, Add is off at the capacity, a delete of the first, a middle and
// the last entry closes the records up, keeps the current entry in place and renumbers what
// refers to the list, with every deletion marker back at rest; a name another entry has is
// refused and an emptied name takes the default. Then painting: on a document whose counts and
// references are out of range, after the page's own fill, painting every cell of every grid
// writes nothing.
//
// A row says where its page departs: a list kept in fixed slots (the DMR contacts) frees a
// slot instead of moving records; a list without names skips the name checks; a list whose
// deletes renumber nothing (by design) has no reference. Most lists read a count of 0 as 1;
// those whose count may truly be 0 show no entry then: the lists whose stored count is used
// as it is (2-tone and 5-tone lists, personalities), the RX group lists (a used map with no
// list), the DMR contacts (no used slot: the count reads as 1, but no slot holds a contact to
// show) and the local contacts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/channel_record.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "image/list_table.h"
#include "pages/channels/dch_view.h"
#include "pages/channels/roam_ch_view.h"
#include "pages/channels/roam_zone_view.h"
#include "pages/channels/scan_view.h"
#include "pages/channels/zone_view.h"
#include "pages/contacts/dmr_contact_view.h"
#include "pages/contacts/lcontact_view.h"
#include "pages/contacts/quick_text_view.h"
#include "pages/contacts/rx_group_view.h"
#include "pages/contacts/zdc1200_contact_view.h"
#include "pages/digital/dmr_id_view.h"
#include "pages/digital/encrypt_view.h"
#include "pages/settings/dmr_emergency_view.h"
#include "pages/signalling/dtmf_encode_system_view.h"
#include "pages/signalling/five_tone_auto_ack_view.h"
#include "pages/signalling/five_tone_code_list_view.h"
#include "pages/signalling/five_tone_code_system_view.h"
#include "pages/signalling/five_tone_decode_view.h"
#include "pages/signalling/five_tone_sequence_view.h"
#include "pages/signalling/five_tone_telegram_view.h"
#include "pages/signalling/five_tone_user_system_view.h"
#include "pages/signalling/personality_view.h"
#include "pages/signalling/phone_list_view.h"
#include "pages/signalling/two_tone_list_view.h"
#include "pages/signalling/two_tone_system_view.h"
#include "pages/signalling/zdc1200_system_view.h"
#include "platform/gbk.h"
#include "rules/channels/channel_list_rules.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "support/channel_doc_fixture.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_base.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw::test {
namespace {

// A reference into the list from elsewhere in the image: `set` makes it name record `r`,
// `get` reads the record it names.
struct Reference {
    std::function<void(CDMRDoc&, int r)> set;
    std::function<int(CDMRDoc&)> get;
};

struct PageRow {
    const char* name;
    std::function<std::unique_ptr<CPageView>(PageContext&)> make;
    std::function<ListPage&(CPageView&)> list;
    int add = 0, del = 0;           // the page's Add and Delete buttons
    std::optional<ListId> id = {};  // the list; none: the channels
    int nameColumn = 0;             // the column that edits the entry's name; 0: no names
    bool slotKept = false;          // kept in fixed slots: a delete frees the slot, moves nothing
    bool mayBeEmpty = false;        // Delete works down to no entry
    bool zeroReadsAsOne = true;     // a count of 0 reads as 1: the list never shows no entry
    std::optional<Reference> ref = {};  // none: no reference is renumbered by a delete
    // Makes record r tell itself apart from the others (lists without names).
    std::function<void(CDMRDoc&, int r)> stamp = {};
    int radioCapacity = 0;  // a list sized by the radio: the size the row runs with
};

// Failure messages name the page instead of dumping the row's bytes.
void PrintTo(const PageRow& row, std::ostream* os) {
    *os << row.name;
}

template <class View>
std::function<std::unique_ptr<CPageView>(PageContext&)> pageOn() {
    return
        [](PageContext& ctx) -> std::unique_ptr<CPageView> { return std::make_unique<View>(ctx); };
}
template <class View>
std::function<ListPage&(CPageView&)> listOf() {
    return [](CPageView& p) -> ListPage& { return static_cast<View&>(p).list(); };
}

// A byte of record r of a list.
std::function<void(CDMRDoc&, int)> stampByte(ListId list, Field<U8> at, int base) {
    return [list, at, base](CDMRDoc& doc, int r) {
        set(doc.listRecord(list, r), at, static_cast<std::uint8_t>(base + r));
    };
}

// A byte of the first record of another list that names the list's records from `base`
// (1: numbers, 0: indexes); that list keeps at least one entry.
Reference byteOfFirst(ListId other, Field<U8> at, int base,
                      std::function<void(CDMRDoc&)> prepare = {}) {
    return {[=](CDMRDoc& doc, int r) {
                if (doc.listCount(other) < 1) doc.setListCount(other, 1);
                if (prepare) prepare(doc);
                set(doc.listRecord(other, 0), at, static_cast<std::uint8_t>(r + base));
            },
            [=](CDMRDoc& doc) { return get(doc.listRecord(other, 0), at) - base; }};
}

// The call mode of a one-touch call that calls a 2-tone list entry.
constexpr std::uint8_t kTwoToneCall = 2;

const std::vector<PageRow>& pageRows() {
    using R = ChannelRecord;
    static const std::vector<PageRow> rows = {
        {.name = "Channels",
         .make = pageOn<CDchView>(),
         .list = [](CPageView& p) -> ListPage& { return *static_cast<CDchView&>(p).list(); },
         .add = IDC_DCH_ADD,
         .del = IDC_DCH_DELETE,
         .nameColumn = 1,
         .ref = Reference{[](CDMRDoc& doc, int r) {
                              doc.SetZoneMemberCount(0, 1);
                              doc.SetZoneMember(0, 0, r + 1);
                          },
                          [](CDMRDoc& doc) { return doc.GetZoneMember(0, 0) - 1; }}},
        {.name = "Zones",
         .make = pageOn<CZoneView>(),
         .list = listOf<CZoneView>(),
         .add = CZoneView::kAdd,
         .del = CZoneView::kDelete,
         .id = ListId::Zones,
         .nameColumn = 1,
         .ref = Reference{[](CDMRDoc& doc, int r) {
                              *doc.at(kCurrentZoneAAt) = static_cast<std::uint8_t>(r + 1);
                          },
                          [](CDMRDoc& doc) { return *doc.at(kCurrentZoneAAt) - 1; }}},
        {.name = "ScanLists",
         .make = pageOn<CScanView>(),
         .list = listOf<CScanView>(),
         .add = CScanView::kAdd,
         .del = CScanView::kDelete,
         .id = ListId::ScanLists,
         .nameColumn = 1,
         .ref = Reference{[](CDMRDoc& doc, int r) { doc.SetChannelScanList(0, r + 1); },
                          [](CDMRDoc& doc) { return doc.GetChannelScanList(0) - 1; }}},
        {.name = "RoamChannels",
         .make = pageOn<CRoamChView>(),
         .list = listOf<CRoamChView>(),
         .add = CRoamChView::kAdd,
         .del = CRoamChView::kDelete,
         .id = ListId::RoamChannels,
         .nameColumn = 1,
         .ref = byteOfFirst(ListId::RoamZones, RoamZoneRecord::Members[0], 1,
                            [](CDMRDoc& doc) {
                                set(doc.listRecord(ListId::RoamZones, 0),
                                    RoamZoneRecord::MemberCount, 1);
                            })},
        {.name = "RoamZones",
         .make = pageOn<CRoamZoneView>(),
         .list = listOf<CRoamZoneView>(),
         .add = CRoamZoneView::kAdd,
         .del = CRoamZoneView::kDelete,
         .id = ListId::RoamZones,
         .nameColumn = 1,
         .ref = Reference{[](CDMRDoc& doc, int r) {
                              *doc.at(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(r + 1);
                          },
                          [](CDMRDoc& doc) { return *doc.at(kCurrentRoamZoneAt) - 1; }}},
        {.name = "DmrContacts",
         .make = pageOn<CDMRContactView>(),
         .list = listOf<CDMRContactView>(),
         .add = CDMRContactView::kAdd,
         .del = CDMRContactView::kDelete,
         .id = ListId::DmrContacts,
         .nameColumn = 1,
         .slotKept = true,
         .zeroReadsAsOne = false,
         .ref = Reference{[](CDMRDoc& doc, int r) {
                              doc.SetChannelType(0, 1);
                              doc.SetChannelContact(0, r + 1);
                          },
                          [](CDMRDoc& doc) { return doc.GetChannelContact(0) - 1; }}},
        {.name = "RxGroupLists",
         .make = pageOn<CDMRRXGroupListView>(),
         .list = listOf<CDMRRXGroupListView>(),
         .add = CDMRRXGroupListView::kAdd,
         .del = CDMRRXGroupListView::kDelete,
         .id = ListId::RxGroupLists,
         .nameColumn = 1,
         .zeroReadsAsOne = false,
         .ref = Reference{[](CDMRDoc& doc, int r) { doc.setChannelBits(0, R::RxGroupList, r + 1); },
                          [](CDMRDoc& doc) { return doc.channelBits(0, R::RxGroupList) - 1; }}},
        // Quick texts need not be unique: no name rule to check.
        {.name = "QuickTexts",
         .make = pageOn<CDMRQuickTextView>(),
         .list = listOf<CDMRQuickTextView>(),
         .add = CDMRQuickTextView::kAdd,
         .del = CDMRQuickTextView::kDelete,
         .id = ListId::QuickTexts,
         .ref = Reference{[](CDMRDoc& doc, int r) {
                              std::uint8_t* entry = doc.at(oneTouchAddress(0));
                              set(entry, OneTouchEntry::CallMode, 1);
                              set(entry, OneTouchEntry::CallType, 3);
                              set(entry, OneTouchEntry::QuickText,
                                  static_cast<std::uint8_t>(r + 1));
                          },
                          [](CDMRDoc& doc) {
                              return get(doc.at(oneTouchAddress(0)), OneTouchEntry::QuickText) - 1;
                          }},
         .stamp = [](CDMRDoc& doc, int r) { doc.SetQuickText(r, "T" + std::to_string(r)); }},
        {.name = "EncryptKeys",
         .make = pageOn<CDMREncryptView>(),
         .list = listOf<CDMREncryptView>(),
         .add = CDMREncryptView::kAdd,
         .del = CDMREncryptView::kDelete,
         .id = ListId::EncryptKeys,
         .nameColumn = 2,
         .ref = Reference{[](CDMRDoc& doc, int r) { doc.setChannelBits(0, R::EncryptKey, r + 1); },
                          [](CDMRDoc& doc) { return doc.channelBits(0, R::EncryptKey) - 1; }}},
        // Nothing in the image names a DMR ID by its place.
        {.name = "DmrIds",
         .make = pageOn<CDMRIDView>(),
         .list = listOf<CDMRIDView>(),
         .add = CDMRIDView::kAdd,
         .del = CDMRIDView::kDelete,
         .id = ListId::DmrIds,
         .nameColumn = 2},
        {.name = "FiveToneCodeSystems",
         .make = pageOn<C5TCodeSystemView>(),
         .list = listOf<C5TCodeSystemView>(),
         .add = C5TCodeSystemView::kAdd,
         .del = C5TCodeSystemView::kDelete,
         .id = ListId::FiveToneCodeSystems,
         .zeroReadsAsOne = false,
         .ref = byteOfFirst(ListId::FiveToneSequences, FiveToneSequenceRecord::CodeSystem, 0),
         .stamp = stampByte(ListId::FiveToneCodeSystems, FiveToneCodeSystemRecord::RepeatTone, 1)},
        // The code systems' types are only cut back when fewer than two user systems remain.
        {.name = "FiveToneUserSystems",
         .make = pageOn<C5TUserSystemView>(),
         .list = listOf<C5TUserSystemView>(),
         .add = C5TUserSystemView::kAdd,
         .del = C5TUserSystemView::kDelete,
         .id = ListId::FiveToneUserSystems,
         .zeroReadsAsOne = false,
         .stamp =
             stampByte(ListId::FiveToneUserSystems, FiveToneUserSystemRecord::ToneDuration, 10)},
        {.name = "FiveToneSequences",
         .make = pageOn<C5TEncoderSequencesView>(),
         .list = listOf<C5TEncoderSequencesView>(),
         .add = C5TEncoderSequencesView::kAdd,
         .del = C5TEncoderSequencesView::kDelete,
         .id = ListId::FiveToneSequences,
         .zeroReadsAsOne = false,
         .ref = byteOfFirst(ListId::FiveToneTelegrams, FiveToneTelegramRecord::FirstSequence, 1),
         .stamp = stampByte(ListId::FiveToneSequences, FiveToneSequenceRecord::Pretime, 20)},
        {.name = "FiveToneTelegrams",
         .make = pageOn<C5TEncoderTelegramsView>(),
         .list = listOf<C5TEncoderTelegramsView>(),
         .add = C5TEncoderTelegramsView::kAdd,
         .del = C5TEncoderTelegramsView::kDelete,
         .id = ListId::FiveToneTelegrams,
         .zeroReadsAsOne = false,
         .ref = byteOfFirst(ListId::Personalities, PersonalityRecord::KeyUpTelegram, 1),
         .stamp = stampByte(ListId::FiveToneTelegrams, FiveToneTelegramRecord::HoldTime, 10)},
        // The personalities' decoder bits stay as they are after a decode-definition delete.
        {.name = "FiveToneDecodes",
         .make = pageOn<C5TDecodeDefinitionView>(),
         .list = listOf<C5TDecodeDefinitionView>(),
         .add = C5TDecodeDefinitionView::kAdd,
         .del = C5TDecodeDefinitionView::kDelete,
         .id = ListId::FiveToneDecodes,
         .zeroReadsAsOne = false,
         .stamp = stampByte(
             ListId::FiveToneDecodes,
             // the first byte of the first part's code
             Field<U8>{FiveToneDecodeRecord::Parts[0] + FiveToneDecodeRecord::PartCode.offset}, 1)},
        {.name = "FiveToneAutoAcks",
         .make = pageOn<C5TAutoAcknowledgeView>(),
         .list = listOf<C5TAutoAcknowledgeView>(),
         .add = C5TAutoAcknowledgeView::kAdd,
         .del = C5TAutoAcknowledgeView::kDelete,
         .id = ListId::FiveToneAutoAcks,
         .zeroReadsAsOne = false,
         .ref = byteOfFirst(ListId::FiveToneDecodes, FiveToneDecodeRecord::AutoAck, 1,
                            [](CDMRDoc& doc) {
                                set(doc.listRecord(ListId::FiveToneDecodes, 0),
                                    FiveToneDecodeRecord::DecodeType, 3);
                            }),
         .stamp = stampByte(ListId::FiveToneAutoAcks, FiveToneAutoAckRecord::Delay, 10)},
        // Channels keep their personality numbers after a delete.
        {.name = "Personalities",
         .make = pageOn<CPersonalityView>(),
         .list = listOf<CPersonalityView>(),
         .add = CPersonalityView::kAdd,
         .del = CPersonalityView::kDelete,
         .id = ListId::Personalities,
         .zeroReadsAsOne = false,
         .stamp =
             [](CDMRDoc& doc, int r) {
                 set(doc.listRecord(ListId::Personalities, r), PersonalityRecord::KeyUpMode,
                     static_cast<std::uint8_t>(r % 2));
             }},
        // Channels keep their DTMF system numbers after a delete.
        {.name = "DtmfSystems",
         .make = pageOn<CDtmfEncodeSystemView>(),
         .list = listOf<CDtmfEncodeSystemView>(),
         .add = CDtmfEncodeSystemView::kAdd,
         .del = CDtmfEncodeSystemView::kDelete,
         .id = ListId::DtmfSystems,
         .nameColumn = 1},
        // Nothing in the image names a phone list entry.
        {.name = "PhoneList",
         .make = pageOn<CPhoneListView>(),
         .list = listOf<CPhoneListView>(),
         .add = CPhoneListView::kAdd,
         .del = CPhoneListView::kDelete,
         .id = ListId::PhoneList,
         .nameColumn = 1},
        {.name = "TwoToneSystems",
         .make = pageOn<C2TSystemView>(),
         .list = listOf<C2TSystemView>(),
         .add = C2TSystemView::kAdd,
         .del = C2TSystemView::kDelete,
         .id = ListId::TwoToneSystems,
         .nameColumn = 1,
         .zeroReadsAsOne = false,
         .ref = byteOfFirst(ListId::TwoToneList, TwoToneListEntry::System, 0)},
        {.name = "TwoToneList",
         .make = pageOn<C2TListView>(),
         .list = listOf<C2TListView>(),
         .add = C2TListView::kAdd,
         .del = C2TListView::kDelete,
         .id = ListId::TwoToneList,
         .nameColumn = C2TListView::kNameColumn,
         .zeroReadsAsOne = false,
         .ref = Reference{
             [](CDMRDoc& doc, int r) {
                 std::uint8_t* call = doc.at(oneTouchAddress(0));
                 set(call, OneTouchEntry::CallMode, kTwoToneCall);
                 set(call, OneTouchEntry::Target, static_cast<std::uint8_t>(r));
             },
             [](CDMRDoc& doc) { return get(doc.at(oneTouchAddress(0)), OneTouchEntry::Target); }}},
        // Channels and analog emergency systems keep their ZDC1200 system numbers; the
        // contacts follow.
        {.name = "Zdc1200Systems",
         .make = pageOn<CZdc1200SystemView>(),
         .list = listOf<CZdc1200SystemView>(),
         .add = CZdc1200SystemView::kAdd,
         .del = CZdc1200SystemView::kDelete,
         .id = ListId::Zdc1200Systems,
         .nameColumn = 1,
         .ref = byteOfFirst(ListId::Zdc1200Contacts, Zdc1200ContactRecord::System, 1)},
        // Nothing in the image names a ZDC1200 contact by its place.
        {.name = "Zdc1200Contacts",
         .make = pageOn<CZDC1200ContactView>(),
         .list = listOf<CZDC1200ContactView>(),
         .add = CZDC1200ContactView::kAdd,
         .del = CZDC1200ContactView::kDelete,
         .id = ListId::Zdc1200Contacts,
         .nameColumn = 1},
        {.name = "DmrEmergencySystems",
         .make = pageOn<CDMREmergencyView>(),
         .list = listOf<CDMREmergencyView>(),
         .add = CDMREmergencyView::kAdd,
         .del = CDMREmergencyView::kDelete,
         .id = ListId::DmrEmergencySystems,
         .nameColumn = 1,
         .ref = Reference{
             [](CDMRDoc& doc, int r) { doc.setChannelBits(0, R::EmergencySystem, r + 1); },
             [](CDMRDoc& doc) { return doc.channelBits(0, R::EmergencySystem) - 1; }}},
        // Nothing names a local contact by its place; the list may be emptied. Its size is the
        // radio's: a small radio keeps the full-list case short (the page shows it on three pages).
        {.name = "LocalContacts",
         .make = pageOn<CLContactView>(),
         .list = listOf<CLContactView>(),
         .add = CLContactView::kAdd,
         .del = CLContactView::kDelete,
         .id = ListId::LocalContacts,
         .nameColumn = 1,
         .mayBeEmpty = true,
         .zeroReadsAsOne = false,
         .radioCapacity = 120},
        {.name = "FiveToneContacts",
         .make = pageOn<C5TContactListView>(),
         .list = listOf<C5TContactListView>(),
         .add = C5TContactListView::kAdd,
         .del = C5TContactListView::kDelete,
         .id = ListId::FiveToneContacts,
         .nameColumn = 1,
         .zeroReadsAsOne = false},
        {.name = "FiveToneStatus",
         .make = pageOn<C5TStatusListView>(),
         .list = listOf<C5TStatusListView>(),
         .add = C5TStatusListView::kAdd,
         .del = C5TStatusListView::kDelete,
         .id = ListId::FiveToneStatus,
         .nameColumn = 1,
         .zeroReadsAsOne = false},
    };
    return rows;
}

std::string rowName(const testing::TestParamInfo<PageRow>& i) {
    return i.param.name;
}

// --- the contract ---------------------------------------------------------------------------

class ListPageContract : public ChannelPageTest, public testing::WithParamInterface<PageRow> {
  protected:
    const PageRow& row() const { return GetParam(); }
    ListPage& list() { return row().list(*page); }
    QAbstractButton* button(int id) const { return page->form().item<QAbstractButton>(id); }

    int count() {
        if (!row().id) return doc->channelCount();
        if (row().slotKept) return usedDmrContactCount(*doc);
        return doc->listCount(*row().id);
    }
    int capacity() const { return row().id ? listCapacity(*row().id) : CHANNEL_CAPACITY; }
    // The record entry `index` shows.
    int recordOf(int index) {
        return row().slotKept ? dmrContactSlotOfRow(*doc, index).value_or(-1) : index;
    }
    std::vector<std::uint8_t> recordBytes(int r) {
        if (!row().id) return {doc->channelRecord(r), doc->channelRecord(r) + kChannelRecordSize};
        const std::uint8_t* p = doc->listRecord(*row().id, r);
        return {p, p + listSpec(*row().id).recordSize};
    }
    std::string name(int r) {
        return row().id ? doc->listName(*row().id, r) : doc->GetChannelName(r);
    }
    void setName(int r, const std::string& text) {
        if (!row().id)
            doc->SetChannelName(r, text);
        else if (row().slotKept)
            ASSERT_TRUE(commitDmrContactName(*doc, r, text).stored);
        else
            doc->setListName(*row().id, r, text);
    }
    // The name an emptied name of record r becomes.
    std::string defaultName(int r) {
        if (row().id) return doc->uniqueDefaultName(*row().id, r);
        return g_Setting.GetLangString("IDS_DCH_ALIAS") + " 1";  // the lowest number not in use
    }

    // A fresh document whose list holds `n` entries made by the core's Add, each told apart
    // from the others, and the page opened on it.
    void prepare(int n) {
        page.reset();
        if (row().radioCapacity) g_Setting.nLContactCapacity = row().radioCapacity;
        doc = std::make_unique<CDMRDoc>();
        doc->InitDefaults();
        g_Setting.DeletedIndexMarker.resetAll();
        if (!row().id) {
            doc->setChannelCount(1);
            doc->InitChannel(0);
            while (doc->channelCount() < n) ASSERT_TRUE(addChannel(*doc));
        } else if (row().slotKept) {
            std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
            doc->UpdateDmrContactCount();
            doc->RebuildDmrContactIndex();
            doc->RebuildDmrContactIdIndex();
            while (count() < n) ASSERT_TRUE(addListEntry(*doc, *row().id));
        } else if (*row().id == ListId::EncryptKeys) {
            for (int r = 1; r < kEncryptKeyCapacity; ++r)
                set(doc->listRecord(ListId::EncryptKeys, r), EncryptKeyRecord::KeyId, 0);
            while (count() < n) ASSERT_TRUE(addListEntry(*doc, *row().id));
        } else {
            doc->setListCount(*row().id, 1);
            while (count() < n) ASSERT_TRUE(addListEntry(*doc, *row().id));
        }
        ASSERT_EQ(count(), n);
        // Short lists: every entry told apart by its name ("E1", "E2", ... in entry order,
        // which is also the display order of a list sorted by name) or its stamp.
        if (n <= 8) {
            std::vector<int> records;
            for (int i = 0; i < n; ++i) records.push_back(recordOf(i));
            for (int i = 0; i < n; ++i) {
                if (row().nameColumn) setName(records[i], "E" + std::to_string(i + 1));
                if (row().stamp) row().stamp(*doc, records[i]);
            }
        }
        ctx.doc = doc.get();
        page = row().make(ctx);
        open(page.get());
    }

    // Entry `index` becomes current as a click on its row does.
    void pick(int index) {
        emit list().grid()->beginEdit(list().rowOfEntry(index), 0, QRect());
        list().commitOpenEditor();
    }
    // Types a name into entry `index`'s name cell and leaves it.
    void editName(int index, const std::string& text) {
        emit list().grid()->beginEdit(list().rowOfEntry(index), row().nameColumn, QRect());
        ASSERT_NE(list().openEditor(), nullptr);
        auto* edit = dynamic_cast<QLineEdit*>(list().openEditor()->editorWidget());
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(gbk::toUtf8(text)));
        list().commitOpenEditor();
    }

    std::unique_ptr<CPageView> page;
};

TEST_P(ListPageContract, DeleteIsOffAtTheMinimumAndAddAtTheCapacity) {
    prepare(1);
    EXPECT_TRUE(button(row().add)->isEnabled());
    EXPECT_EQ(button(row().del)->isEnabled(), row().mayBeEmpty) << "one entry left";
    if (!row().mayBeEmpty) {
        pick(0);
        const std::size_t before = imageDigest(*doc);
        button(row().del)->click();
        EXPECT_EQ(imageDigest(*doc), before) << "the last entry stays";
        EXPECT_EQ(count(), 1);
    }

    // One below the capacity: Add makes the last entry and turns itself off.
    const int cap = capacity();
    prepare(cap - 1);
    ASSERT_TRUE(button(row().add)->isEnabled());
    button(row().add)->click();
    EXPECT_EQ(count(), cap);
    EXPECT_FALSE(button(row().add)->isEnabled()) << "at the capacity";
    EXPECT_TRUE(button(row().del)->isEnabled());
    const std::size_t full = imageDigest(*doc);
    list().OnAdd();
    EXPECT_EQ(imageDigest(*doc), full) << "Add at the capacity changes nothing";
}

TEST_P(ListPageContract, DeleteClosesUpKeepsThePlaceAndRenumbersReferences) {
    const int n = std::min(4, capacity());
    std::set<int> places = {0, n / 2, n - 1};
    for (int d : places) {
        SCOPED_TRACE("deleting entry " + std::to_string(d) + " of " + std::to_string(n));
        prepare(n);
        // The reference names the last entry, or the first when the last goes.
        const int target = d == n - 1 ? 0 : n - 1;
        const int targetRecord = recordOf(target);
        if (row().ref) row().ref->set(*doc, targetRecord);
        list().LoadList();
        pick(d);
        ASSERT_EQ(list().current(), d);

        std::vector<int> records;
        std::vector<std::vector<std::uint8_t>> before;
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            records.push_back(recordOf(i));
            before.push_back(recordBytes(records.back()));
            names.push_back(name(records.back()));
        }
        const int deletedRecord = records[static_cast<std::size_t>(d)];
        button(row().del)->click();

        ASSERT_EQ(count(), n - 1);
        if (row().slotKept) {
            // The other records stay in their slotKept; the freed slot is no longer used.
            EXPECT_FALSE(doc->isDmrContactSlotUsed(deletedRecord));
            for (int i = 0; i < n; ++i) {
                if (i == d) continue;
                EXPECT_TRUE(doc->isDmrContactSlotUsed(records[i])) << i;
                EXPECT_EQ(recordBytes(records[i]), before[i]) << i;
            }
        } else {
            for (int i = 0; i < n - 1; ++i) {
                const int from = i < d ? i : i + 1;
                EXPECT_EQ(recordBytes(i), before[from]) << "record " << i;
                EXPECT_EQ(name(i), names[from]) << "name " << i;
            }
        }
        EXPECT_EQ(list().current(), d == n - 1 ? n - 2 : d) << "the current entry";
        if (row().ref) {
            const int expected =
                row().slotKept || targetRecord < deletedRecord ? targetRecord : targetRecord - 1;
            EXPECT_EQ(row().ref->get(*doc), expected) << "the reference follows its entry";
        }
        for (int m = 0; m < static_cast<int>(MarkedList::Count); ++m)
            EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(static_cast<MarkedList>(m)))
                << "marker " << m;
    }
}

TEST_P(ListPageContract, ATakenNameIsRefusedAndAnEmptyOneTakesTheDefault) {
    if (!row().nameColumn) GTEST_SKIP() << "the list has no names";
    prepare(3);
    MessageBoxRecorder boxes;
    editName(1, "E3");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_NAME_EXIST"));
    EXPECT_EQ(ctx.boxes.size(), 1u) << "through the page's context";
    EXPECT_EQ(name(recordOf(1)), "E2");

    boxes.clear();
    const int r = recordOf(1);
    const std::string expected = defaultName(r);
    ASSERT_FALSE(expected.empty());
    editName(1, "");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(name(r), expected);
}

// A list whose count drops to 0 while the page is open, then comes back (a read from the
// radio, which reloads every open page). A list that reads a count of 0 as 1 shows its first
// entry, current; the others show no entry and none is current. Back with its entries, the
// first is current, so its details show and Delete works.
TEST_P(ListPageContract, AListBackFromNoEntryMakesTheFirstCurrent) {
    const int n = std::min(3, capacity());
    prepare(n);
    ASSERT_FALSE(HasFatalFailure());
    pick(0);  // the channel page has no current entry until a click
    const std::vector<std::uint8_t> full(doc->image().data(), doc->image().data() + IMAGE_SIZE);
    if (!row().id)
        setU16le(doc->at(kChannelCountAt), 0);
    else
        switch (*row().id) {
            case ListId::DmrContacts:
                std::memset(doc->at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
                doc->UpdateDmrContactCount();
                doc->RebuildDmrContactIndex();
                doc->RebuildDmrContactIdIndex();
                break;
            case ListId::RxGroupLists:
                setU32le(doc->at(kRxGroupUsedMapAt), 0);
                break;
            case ListId::EncryptKeys:
                for (int r = 0; r < kEncryptKeyCapacity; ++r)
                    set(doc->listRecord(ListId::EncryptKeys, r), EncryptKeyRecord::KeyId, 0);
                break;
            default:
                doc->setListCount(*row().id, 0);
                break;
        }
    page->OnUpdate();
    if (row().zeroReadsAsOne) {
        EXPECT_EQ(list().rowsOnPage(), 1) << "a count of 0 reads as 1";
        EXPECT_EQ(list().current(), 0);
    } else {
        EXPECT_EQ(list().rowsOnPage(), 0) << "the list shows no entry";
        EXPECT_EQ(list().current(), -1);
    }

    std::memcpy(doc->image().data(), full.data(), IMAGE_SIZE);
    page->OnUpdate();
    ASSERT_EQ(list().rowsOnPage(), n);
    EXPECT_EQ(list().current(), 0);
    ASSERT_TRUE(button(row().del)->isEnabled());
    button(row().del)->click();
    EXPECT_EQ(count(), n - 1) << "Delete takes the first entry";
}

INSTANTIATE_TEST_SUITE_P(EveryListPage, ListPageContract, testing::ValuesIn(pageRows()), rowName);

// --- painting -------------------------------------------------------------------------------

// Counts, members and references that the fills repair or that the cells must show
// without repairing.
void damage(CDMRDoc& doc) {
    setU16le(doc.at(kChannelCountAt), 0);  // reads as 1
    doc.at(kZoneCountAt)[0] = 0;
    std::uint8_t* zone = doc.listRecord(ListId::Zones, 0);
    set(zone, ZoneRecord::MemberCount, 70);
    set(zone, ZoneRecord::Members[0], 0);
    set(zone, ZoneRecord::Members[1], 2000);
    doc.at(kScanListCountAt)[0] = 40;
    std::uint8_t* scan = doc.listRecord(ListId::ScanLists, 0);
    set(scan, ScanListRecord::MemberCount, 0);
    set(scan, ScanListRecord::Members[1], 3000);
    doc.at(kRoamChannelCountAt)[0] = 0;
    doc.at(kRoamZoneCountAt)[0] = 200;
    std::uint8_t* roamZone = doc.listRecord(ListId::RoamZones, 0);
    set(roamZone, RoamZoneRecord::MemberCount, 0);
    set(roamZone, RoamZoneRecord::Members[0], 0);
    set(roamZone, RoamZoneRecord::Members[1], 200);
    // A damaged DMR contact index entry and a channel that names a contact.
    setU16le(doc.at(kDmrContactIndexAt), 0x0FFF);
    doc.SetChannelContact(0, 3);
    doc.setChannelBits(0, ChannelRecord::RxGroupList, 60);
    doc.setChannelBits(0, ChannelRecord::EncryptKey, 30);
    // Lists counted above their capacity, or at 0, and references past their lists.
    doc.at(kDmrIdCountAt)[0] = 0;
    doc.at(kFiveToneSequenceCountAt)[0] = 200;
    doc.at(kFiveToneTelegramCountAt)[0] = 0;
    doc.at(kFiveToneDecodeCountAt)[0] = 90;
    doc.at(kFiveToneAutoAckCountAt)[0] = 0;
    doc.at(kFiveToneCodeSystemCountAt)[0] = 30;
    doc.at(kFiveToneUserSystemCountAt)[0] = 9;
    doc.at(kPersonalityCountAt)[0] = 250;
    doc.at(kFiveToneContactCountAt)[0] = 255;
    doc.at(kFiveToneStatusCountAt)[0] = 0;
    doc.at(kDtmfSystemCountAt)[0] = 0;
    doc.at(kPhoneListCountAt)[0] = 200;
    doc.at(kTwoToneSystemCountAt)[0] = 200;
    doc.at(kTwoToneListCountAt)[0] = 250;
    set(doc.listRecord(ListId::TwoToneList, 0), TwoToneListEntry::System, 60);
    set(doc.listRecord(ListId::TwoToneList, 1), TwoToneListEntry::EncodeFormat, 1);
    std::uint8_t* sequence = doc.listRecord(ListId::FiveToneSequences, 0);
    set(sequence, FiveToneSequenceRecord::CodeSystem, 40);
    std::uint8_t* telegram = doc.listRecord(ListId::FiveToneTelegrams, 0);
    set(telegram, FiveToneTelegramRecord::FirstSequence, 90);
    std::uint8_t* personality = doc.listRecord(ListId::Personalities, 0);
    set(personality, PersonalityRecord::KeyUpTelegram, 0);
    set(personality, PersonalityRecord::CodeSystem, 77);
    doc.at(kZdc1200SystemCountAt)[0] = 0;
    setU16le(doc.at(kZdc1200ContactCountAt), 900);
    set(doc.listRecord(ListId::Zdc1200Contacts, 0), Zdc1200ContactRecord::System, 60);
    set(doc.listRecord(ListId::Zdc1200Contacts, 1), Zdc1200ContactRecord::CallType, 9);
    doc.at(kDmrEmergencyCountAt)[0] = 0;
    doc.setChannelBits(0, ChannelRecord::EmergencySystem, 31);
    setU32le(doc.at(kLocalContactCountAt), 0xFFFFFFFF);
}

class ListPagePaint : public ChannelPageTest, public testing::WithParamInterface<PageRow> {};

TEST_P(ListPagePaint, PaintingEveryCellWritesNothing) {
    damage(*doc);
    auto page = GetParam().make(ctx);
    open(page.get());  // the page's own fill: set-up, load, the current entry's details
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

INSTANTIATE_TEST_SUITE_P(EveryListPage, ListPagePaint, testing::ValuesIn(pageRows()), rowName);

}  // namespace
}  // namespace cw::test
