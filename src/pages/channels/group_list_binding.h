#pragma once
// The entry list of a member page (zones, scan lists, roaming zones): one name column with
// the list's unique-name rule, and Add and Delete from the list's row. The three pages differ
// only in the list they hand in.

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
    GroupListBinding(ListId list, std::function<CDMRDoc*()> getDoc,
                     std::function<InPlaceEditor*()> nameEditor, std::function<void()> showCurrent)
        : DocListBinding(list, std::move(getDoc)),
          nameEditor_(std::move(nameEditor)),
          showCurrent_(std::move(showCurrent)) {}

    std::string cellText(int index, int col) override {
        return col == 1 ? doc().listName(list(), index) : std::string();
    }
    InPlaceEditor* editorFor(int, int col) override { return col == 1 ? nameEditor_() : nullptr; }
    bool nameTaken(int index, std::string_view text) override {
        return listNameTaken(doc(), list(), index, text);
    }
    bool commit(int index, int col, const EditValue& value) override {
        if (col != 1 || commitListName(doc(), list(), index, value.text) != ListNameCommit::Stored)
            return false;
        showCurrent_();
        return true;
    }
    void showCurrent(int) override { showCurrent_(); }

  private:
    std::function<InPlaceEditor*()> nameEditor_;
    std::function<void()> showCurrent_;
};

}  // namespace cw
