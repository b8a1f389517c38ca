#pragma once
// CDMRQuickTextView: page 15, the quick texts: one grid row per text (word-wrapped over its
// 43-pixel row), edited in place by a multi-line editor that holds at most 128 bytes (a longer
// change, a paste for example, is taken back); Add and Delete. Texts need not be unique; an
// emptied text takes the first free default text. One-touch calls name a text by its number,
// so every change refreshes the keys page (page 6) and a delete renumbers them.

#include <functional>
#include <memory>

#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class CHyTextEdit;
class DocListBinding;

class CDMRQuickTextView : public CPageView {
    Q_OBJECT

  public:
    using DocFn = std::function<CDMRDoc*()>;
    using RefreshFn = std::function<void(int page)>;

    enum Control : int {
        kGrid = 4800,
        kAdd = 4801,
        kDelete = 4802,
        kTextEdit = 4803,
        kFocusSink = 4804,
    };

    explicit CDMRQuickTextView(DocFn getDoc = {}, RefreshFn refresh = {});
    ~CDMRQuickTextView() override;

    void OnUpdate() override;
    void LoadList();

    ListPage& list() const { return *list_; }
    CHyTextEdit& textEdit() const;

  private:
    ListPageSpec listSpec();
    CDMRDoc& doc() const;

    DocFn getDoc_;
    RefreshFn refresh_;
    std::unique_ptr<DocListBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
