/*
 * Generic Add and Delete for lists counted by a stored number, driven by each list's row from
 * listSpec: its capacity, count rule, init, marker, repairs and afterDelete. A row with its own
 * add or delete hook is handed to that hook before anything else. Delete always goes through
 * runDeleteProtocol, which orders the close-up, the marker scope, the repairs and the after step.
 */
#include "image/list_edit.h"

#include <algorithm>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "settings/setting.h"

namespace cw {

int listCapacity(ListId list) {
    // The setting can only lower the capacity: places 500 with a setting of 200 gives 200, while a
    // setting of 0 or below leaves 500.
    const int places = listSpec(list).capacity;
    if (list == ListId::LocalContacts && g_Setting.nLContactCapacity.load() > 0)
        return std::min(places, g_Setting.nLContactCapacity.load());
    return places;
}

int listMinimum(ListId list) {
    // Only the LocalContacts count rule allows an empty list.
    return listSpec(list).countRule == CountRule::LocalContacts ? 0 : 1;
}

namespace {

// Lists whose count is a stored number; the others (slot and used maps, key IDs, fixed
// lists) grow and shrink by rules of their own that their rows do not describe yet.
bool countedByNumber(const ListSpec& spec) {
    switch (spec.countRule) {
        case CountRule::RepairedToOne:
        case CountRule::ReadAsOne:
        case CountRule::ZeroRepaired:
        case CountRule::AsStored:
        case CountRule::LocalContacts:
        case CountRule::Zdc1200Contacts:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<int> addListEntry(CDMRDoc& doc, ListId list) {
    const ListSpec& spec = listSpec(list);
    // A row's own add wins over the count rule, even for a counted list.
    if (spec.ownAdd) return spec.ownAdd(doc);
    if (!countedByNumber(spec)) return std::nullopt;
    const int count = doc.listCount(list);
    if (count >= listCapacity(list)) return std::nullopt;
    // The count is raised before the defaults are written, so entry `count` is inside the list
    // when init runs.
    doc.setListCount(list, count + 1);
    if (spec.init)
        spec.init(doc, count);
    else
        doc.setListName(list, count, {});
    return count;
}

void runDeleteProtocol(CDMRDoc& doc, std::optional<MarkedList> marker, int index,
                       std::span<const FixUp> repairs, const std::function<void()>& closeUp,
                       const std::function<void()>& after) {
    // The moves run before the marker is set; the scope is local, so it ends on return or on an
    // exception, after `after` has run with the marker still naming `index`.
    closeUp();
    std::optional<DeletedIndexScope> scope;
    if (marker) scope.emplace(*marker, index);
    // Each repair is a member function of doc, called in the span's order.
    for (FixUp fix : repairs) (doc.*fix)();
    if (after) after();
}

void runDeleteProtocol(CDMRDoc& doc, MarkedList marker, int index,
                       const std::function<void()>& closeUp) {
    runDeleteProtocol(doc, marker, index, deleteFixUps(marker), closeUp);
}

std::optional<int> deleteListEntry(CDMRDoc& doc, ListId list, int index) {
    const ListSpec& spec = listSpec(list);
    if (spec.ownDelete) return spec.ownDelete(doc, index);
    if (!countedByNumber(spec)) return std::nullopt;
    const int n = doc.listCount(list);
    if (n <= listMinimum(list)) return std::nullopt;
    // An out-of-range index is clamped: n = 5, index 9 deletes entry 4.
    const int d = std::clamp(index, 0, n - 1);
    runDeleteProtocol(
        doc, spec.marker, d, spec.repairs,
        [&] {
            for (int i = d; i <= n - 2; ++i) doc.copyNextListRecord(list, i);
            doc.setListCount(list, n - 1);
        },
        [&] {
            if (spec.afterDelete) spec.afterDelete(doc, d, n);
        });
    // n = 5: deleting 2 returns 2, deleting 4 returns 3, the new last entry.
    return d == n - 1 ? n - 2 : d;
}

}  // namespace cw
