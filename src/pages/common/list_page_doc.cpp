#include "pages/common/list_page_doc.h"

#include <algorithm>

#include "image/dmr_doc.h"
#include "settings/setting.h"
#include "shell/page_ops.h"

namespace cw {

DocListBinding::DocListBinding(ListId list, std::function<CDMRDoc*()> getDoc)
    : list_(list), getDoc_(getDoc ? std::move(getDoc) : std::function<CDMRDoc*()>(GetDoc)) {}

CDMRDoc& DocListBinding::doc() const {
    return *getDoc_();
}

int DocListBinding::count() {
    return doc().listCount(list_);
}

int DocListBinding::capacity() {
    const int places = listSpec(list_).capacity;
    if (list_ == ListId::LocalContacts && g_Setting.nLContactCapacity > 0)
        return std::min<int>(places, g_Setting.nLContactCapacity);
    return places;
}

std::string DocListBinding::name(int index) {
    return doc().listName(list_, index);
}

void DocListBinding::setCount(int count) {
    doc().setListCount(list_, count);
}

void DocListBinding::initEntry(int index) {
    doc().setListName(list_, index, {});
}

void DocListBinding::copyNext(int index) {
    doc().copyNextListRecord(list_, index);
}

}  // namespace cw
