#pragma once
// CFMView: page 43, the FM broadcast receiver: the twenty fixed channels in a grid (frequency
// and name edited in place), the receiver mode, the tuning step and the current channel. The
// three lists store through the field table; the grid's rules are in rules/settings/fm_rules.h.

#include <memory>

#include "pages/settings/field_form_view.h"

namespace cw {

class ListPage;
class FmChannelBinding;

extern const DialogTemplate kFmTemplate;

class CFMView : public CFieldFormView {
    Q_OBJECT

  public:
    explicit CFMView(PageContext& ctx);
    ~CFMView() override;

    // Set-up: texts, the frequency editor, the three lists, then LoadList.
    void OnUpdate() override;
    // The grid rebuilt from the image, then the values shown.
    void LoadList();

    ListPage* list() const { return list_; }

  protected:
    // The twenty rows refilled with the lists.
    void afterShow() override;

  private:
    std::unique_ptr<FmChannelBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
