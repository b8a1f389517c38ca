#pragma once
// A ListBinding over one list of the document's generic list operations (image/list_table.h):
// the count by the list's read rule, the capacity, the names and their unique default names,
// Add and Delete as the list's row describes them. A page derives from it and adds what its list
// shows and how its cells are edited (cellText, editorFor, commit) and the defaults of a new
// entry (initEntry; the default gives the entry its default name).
//
//   class CQuickTextBinding : public cw::DocListBinding {
//     public:
//       CQuickTextBinding() : DocListBinding(cw::ListId::QuickTexts) {}
//       std::string cellText(int i, int) override { return doc().GetQuickText(i); }
//       ...
//   };

#include <functional>

#include "image/list_table.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;

class DocListBinding : public ListBinding {
  public:
    // `getDoc` finds the document afresh for every access: GetDoc (page_ops.h) unless
    // another is given (tests give their own document).
    explicit DocListBinding(ListId list, std::function<CDMRDoc*()> getDoc = {});

    int count() override;
    // The list's capacity; for the local contacts the radio's capacity.
    int capacity() override;
    std::string name(int index) override;
    // Another entry already has the name the text would be stored as (listNameTaken).
    bool nameTaken(int index, std::string_view text) override;
    // The list's one Add and one Delete (image/list_edit.h): the defaults of its row, the
    // delete protocol with its marker and repairs.
    std::optional<int> addEntry() override;
    std::optional<int> deleteEntry(int index) override;

    ListId list() const { return list_; }

  protected:
    CDMRDoc& doc() const;

  private:
    ListId list_;
    std::function<CDMRDoc*()> getDoc_;
};

}  // namespace cw
