// Loading the channel editor: the channel selector and the lists whose entries come from the
// image, read in the order the page fills them (count reads repair as they go).

#include "image/dmr_doc.h"
#include "image/list_table.h"
#include "rules/channels/channel_editor_rules.h"

namespace cw {

namespace {

// "IDS_NONE" (or another first entry), then the names of entries 0..count-1.
template <typename Name>
std::vector<std::string> named(std::string first, int count, Name name) {
    std::vector<std::string> entries{std::move(first)};
    for (int i = 0; i < count; ++i) entries.push_back(name(i));
    return entries;
}

}  // namespace

const std::vector<std::string>* ChannelEditorLists::entries(int id) const {
    for (const auto& [control, list] : lists)
        if (control == id) return &list;
    return nullptr;
}

ChannelEditorLists LoadChannelEditorLists(CDMRDoc& doc, int ch, ChannelEditorContext& ctx) {
    using namespace dch;
    ChannelEditorLists out;

    ctx.FixChannelReferences();

    const int count = doc.channelCount();
    out.selector.reserve(static_cast<std::size_t>(count) + 2);
    for (int i = 0; i < count; ++i)
        out.selector.push_back(SelectorEntryText(i, doc.GetChannelName(i)));
    out.selector.emplace_back("VFO A");
    out.selector.emplace_back("VFO B");
    out.selectorPosition = SelectorPosition(count, ch);

    const std::string none = ctx.GetLangString("IDS_NONE");
    auto add = [&out](int id, std::vector<std::string> entries) {
        out.lists.emplace_back(id, std::move(entries));
    };

    add(kScanList, named(none, doc.listCount(ListId::ScanLists),
                         [&doc](int i) { return doc.GetScanListName(i); }));
    add(kRxGroup, named(none, doc.GetRxGroupListCount(),
                        [&doc](int i) { return doc.GetRxGroupListName(i); }));
    // The contacts in name order. A row whose entry names no contact (slot 0, or a damaged
    // entry that reading empties) keeps its place and shows an empty text.
    add(kTxContact, named(none, doc.GetDmrContactCount(), [&doc](int k) {
            const int slot = doc.GetDmrContactIndexEntry(k);
            return slot == 0 ? std::string() : doc.GetDmrContactName(slot - 1);
        }));
    add(kEmergencySystem, named(none, doc.listCount(ListId::DmrEmergencySystems),
                                [&doc](int i) { return doc.GetDmrEmergencyName(i); }));
    add(kDetectResetTime,
        named(ctx.GetLangString("IDS_OFF"), 8, [](int i) { return std::to_string(i + 1) + "s"; }));

    // The signalling systems of the kind the channel's signalling type names.
    std::vector<std::string> systems{none};
    switch (doc.GetChannelSignalingType(ch)) {
        case 1:
            systems = named(none, doc.listCount(ListId::Zdc1200Systems),
                            [&doc](int i) { return doc.GetZdc1200SystemName(i); });
            break;
        case 2:
            systems = named(none, doc.listCount(ListId::DtmfSystems),
                            [&doc](int i) { return doc.GetDtmfSystemName(i); });
            break;
        default:
            break;
    }
    add(kRxSignaling, systems);
    add(kTxSignaling, std::move(systems));

    out.keyCount = doc.GetEncryptKeyCount();
    add(kEncryptKey, named(none, out.keyCount, [&doc](int i) { return doc.GetEncryptKeyName(i); }));
    add(kDtmfSystem, named(none, doc.listCount(ListId::DtmfSystems),
                           [&doc](int i) { return doc.GetDtmfSystemName(i); }));
    add(kSquelchLevel, named("0", 9, [](int i) { return std::to_string(i + 1); }));
    add(kAutoResetMode, LangListUntilEmpty(ctx, "AutoResetMode"));
    add(kStepFreq, LangListUntilEmpty(ctx, "StepFreq"));
    add(kDmrId, named(ctx.GetLangString("IDS_LocalID"), doc.GetDmrIdCount(),
                      [&doc](int i) { return doc.GetDmrIdName(i); }));
    return out;
}

}  // namespace cw
