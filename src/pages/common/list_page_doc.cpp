/*
 * Forwards each ListBinding query and edit to the generic list operations on the context's
 * document, always passing the binding's own ListId. A refused taken name is reported as a warning
 * through the context's message box.
 */
#include "pages/common/list_page_doc.h"

#include <algorithm>

#include "image/dmr_doc.h"
#include "image/list_edit.h"
#include "rules/common/list_name_rules.h"
#include "settings/setting.h"

namespace cw {

DocListBinding::DocListBinding(ListId list, PageContext& ctx) : list_(list), ctx_(ctx) {}

CDMRDoc& DocListBinding::doc() const {
    return ctx_.doc();
}

int DocListBinding::count() {
    return doc().listCount(list_);
}

int DocListBinding::capacity() {
    return listCapacity(list_);
}

std::string DocListBinding::name(int index) {
    return doc().listName(list_, index);
}

bool DocListBinding::nameTaken(int index, std::string_view text) {
    return listNameTaken(doc(), list_, index, text);
}

void DocListBinding::refuseTakenName(QWidget* page) {
    ctx_.messageBoxKey(page, "IDS_NAME_EXIST", {}, MsgButtons::Ok, MsgIcon::Warning);
}

std::optional<int> DocListBinding::addEntry() {
    return addListEntry(doc(), list_);
}

std::optional<int> DocListBinding::deleteEntry(int index) {
    // Passes the index on unchanged. A subclass whose rows map to other slots, as the DMR contacts
    // do, translates the row before calling this.
    return deleteListEntry(doc(), list_, index);
}

}  // namespace cw
