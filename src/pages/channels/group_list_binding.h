#pragma once
// The entry list of a member page (zones, scan lists, roaming zones): one name column with
// the list's unique-name rule, and Add and Delete through the list's own operations. The
// three pages differ only in the operations they hand in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "image/dmr_doc.h"
#include "image/member_rules.h"
#include "pages/common/list_page_doc.h"

namespace cw {

class GroupListBinding : public DocListBinding {
  public:
    struct Ops {
        ListId list;
        std::string (CDMRDoc::*name)(int) const;
        std::optional<int> (*add)(CDMRDoc&);
        std::optional<int> (*remove)(CDMRDoc&, int);
    };

    GroupListBinding(Ops ops, std::function<CDMRDoc*()> getDoc,
                     std::function<InPlaceEditor*()> nameEditor, std::function<void()> showCurrent)
        : DocListBinding(ops.list, std::move(getDoc)),
          ops_(ops),
          nameEditor_(std::move(nameEditor)),
          showCurrent_(std::move(showCurrent)) {}

    std::string cellText(int index, int col) override {
        return col == 1 ? (doc().*ops_.name)(index) : std::string();
    }
    InPlaceEditor* editorFor(int, int col) override { return col == 1 ? nameEditor_() : nullptr; }
    bool nameTaken(int index, std::string_view text) override {
        return listNameTaken(doc(), ops_.list, index, text);
    }
    bool commit(int index, int col, const EditValue& value) override {
        if (col != 1 ||
            commitListName(doc(), ops_.list, index, value.text) != ListNameCommit::Stored)
            return false;
        showCurrent_();
        return true;
    }
    int addEntry(int index) override { return ops_.add(doc()).value_or(index); }
    void removeEntry(int index, int) override { ops_.remove(doc(), index); }
    void showCurrent(int) override { showCurrent_(); }

  private:
    Ops ops_;
    std::function<InPlaceEditor*()> nameEditor_;
    std::function<void()> showCurrent_;
};

}  // namespace cw
