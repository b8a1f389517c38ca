#pragma once
// A ListBinding over one list of the page context's document and its generic list operations
// (image/list_table.h): the count by the list's read rule, the capacity, the names and their unique
// default names, Add and Delete as the list's row describes them. A page derives from it and adds
// what its list shows and how its cells are edited (cellText, editorFor, commit) and the defaults
// of a new entry (initEntry; the default gives the entry its default name).
//
//   class CQuickTextBinding : public cw::DocListBinding {
//     public:
//       explicit CQuickTextBinding(cw::PageContext& ctx)
//           : DocListBinding(cw::ListId::QuickTexts, ctx) {}
//       std::string cellText(int i, int) override { return doc().GetQuickText(i); }
//       ...
//   };

#include <functional>
#include <utility>

#include "image/list_table.h"
#include "shell/page_context.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;

class DocListBinding : public ListBinding {
  public:
    // The document is the context's, found afresh for every access.
    DocListBinding(ListId list, PageContext& ctx);

    int count() override;
    // The list's capacity; for the local contacts the radio's capacity.
    int capacity() override;
    std::string name(int index) override;
    // Another entry already has the name the text would be stored as (listNameTaken).
    bool nameTaken(int index, std::string_view text) override;
    // Through the context's message box.
    void refuseTakenName(QWidget* page) override;
    // The list's one Add and one Delete (image/list_edit.h): the defaults of its row, the
    // delete protocol with its marker and repairs.
    std::optional<int> addEntry() override;
    std::optional<int> deleteEntry(int index) override;

    ListId list() const { return list_; }

  protected:
    CDMRDoc& doc() const;

  private:
    ListId list_;
    PageContext& ctx_;
};

// A document list whose page shows the current entry (its details, its members) whenever
// another entry becomes current.
class ShowingListBinding : public DocListBinding {
  public:
    ShowingListBinding(ListId list, PageContext& ctx, std::function<void()> showCurrent)
        : DocListBinding(list, ctx), showCurrent_(std::move(showCurrent)) {}

    void showCurrent(int) override { showCurrent_(); }

  private:
    std::function<void()> showCurrent_;
};

}  // namespace cw
