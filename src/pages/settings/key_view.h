#pragma once
// CKeyView: page 6, the programmable keys and the one-touch calls. Eighteen key lists (the
// pairs past the first enabled by the radio's version reply), the long-press duration and the
// keypad's default input type store at once through the form binder; one-touch list 1 (five
// calls: call mode, target, call type, quick text) and list 2 (ten DMR contacts, enabled by the
// version reply) are grids edited through drop-down lists. The rules are in
// rules/settings/key_rules.h. The lists the one-touch calls name (DMR contacts, quick texts, the
// 2-tone list, 5-tone telegrams) refresh this page; its reload is LoadOneTouchList then
// LoadOneTouchList2.

#include <functional>
#include <memory>

#include "rules/settings/key_rules.h"
#include "rules/settings/settings_controls.h"
#include "shell/page_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CDMRDoc;
class ListPage;
class OneTouchBinding;
class OneTouch2Binding;

class CKeyView : public CPageView {
    Q_OBJECT

  public:
    enum Control : int {
        kKeyLabel0 = 2804,                 // labels of keys 0..17
        kKeyList0 = keys::kFunctionList0,  // function lists of keys 0..17
        kLongPressLabel = 1251,
        kLongPress = keys::kLongPress,
        kLongPressUpDown = keys::kLongPressUpDown,
        kKeypadLabel = 1368,
        kKeypad = keys::kKeypad,
        kOneTouchEditor = 5350,
        kOneTouchGrid = 5351,
        kOneTouch2Grid = 5352,
        kOneTouch2Editor = 5353,
    };

    explicit CKeyView(PageContext& ctx);
    ~CKeyView() override;

    void OnUpdate() override;
    // The key functions, the long-press duration and the keypad input type.
    void ShowValues();
    void LoadOneTouchList();
    void LoadOneTouchList2();

    ListPage& oneTouchList() const { return *list1_; }
    ListPage& oneTouchList2() const { return *list2_; }

    // The binder's host interface: every row commits through its own function.
    void store(int, const form::Value&) {}
    void runAfter(unsigned) {}
    void OnKeyFunctionRange(int control, const form::Value& v);
    void OnLongPress(int control, const form::Value& v);
    void OnKeypadInputTypeSelChange(int control, const form::Value& v);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    form::Binder<CKeyView> binder_{*this};
    std::unique_ptr<OneTouchBinding> binding1_;
    std::unique_ptr<OneTouch2Binding> binding2_;
    ListPage* list1_ = nullptr;
    ListPage* list2_ = nullptr;
    // What the open drop-down list's positions store (the one-touch target table).
    OneTouchChoices choices_;
};

}  // namespace cw
