#pragma once
// CMuticallView: page 28, the 5-tone multicall settings: one group of controls described twice
// (Address and Status) by a table of control ids over the group's places in the image. Every
// change is stored at once and the whole page is shown again, after the range repair.

#include <functional>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

namespace cw {

class CDMRDoc;
struct MulticallGroup;

// The controls of one group.
struct MulticallControls {
    int frame;
    int keypad, generalEnable, generalDigit, positionEnable, positionDigit, position;
    int firstGroupPosition;
    int rangeEnable[3], rangeMin[3], rangeMax[3];
    int rangeChars;
};

class CMuticallView : public CPageView {
    Q_OBJECT

  public:
    static const MulticallControls kAddress;
    static const MulticallControls kStatus;

    explicit CMuticallView(PageContext& ctx);

    void OnUpdate() override;
    void LoadPage();

    // The form binder's host side.
    void store(int control, const form::Value& value);
    void runAfter(unsigned) {}

  private:
    void showGroup(const MulticallGroup& g, const MulticallControls& c);
    void storeGroup(const MulticallGroup& g, const MulticallControls& c, int control,
                    const form::Value& value);

    std::vector<form::Row<CMuticallView>> rows_;
    form::Binder<CMuticallView> binder_{*this};
};

}  // namespace cw
