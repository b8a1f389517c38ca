#pragma once
// CTest2Dlg: the test values dialog (template 273). The technician picks a tuning item, reads
// its value from the radio in PC test mode, steps it up or down (each step goes to the radio
// at once) and stores it. The exchanges run on this thread while the dialog waits (wait cursor,
// mouse captured); the state and the exchanges themselves are the TestValuePanel's. The link
// is closed when the dialog ends.

#include <QDialog>
#include <memory>

#include "link/test_values.h"
#include "link/transport.h"
#include "shell/page_context.h"
#include "widgets/form_builder.h"

namespace cw {

class CTest2Dlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 273;
    static constexpr int kIncreaseId = 1881;
    static constexpr int kDecreaseId = 1882;
    static constexpr int kStoreId = 1883;
    static constexpr int kFocusFrameId = 1884;
    static constexpr int kItemLabelId = 1885;
    static constexpr int kItemListId = 1886;
    static constexpr int kValueLabelId = 1887;
    static constexpr int kValueId = 1888;
    static constexpr int kReadId = 1889;

    explicit CTest2Dlg(PageContext& ctx, QWidget* parent = nullptr);
    ~CTest2Dlg() override;

    const Form& form() const { return form_; }
    TestValuePanel& panel() { return *panel_; }

    void ReadItem();
    void OnItemChange();
    void OnIncrease();
    void OnDecrease();
    void OnStore();

  protected:
    // The arrow keys, wherever the focus is: Left and Right step, Up and Down change the item.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    // Runs one exchange with the wait cursor and the mouse captured, then shows its error
    // (if any) and the value.
    template <class F>
    void exchange(F f);
    void showValue();

    PageContext& ctx_;
    Form form_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<TestValuePanel> panel_;
};

}  // namespace cw
