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

// The control ids of one group (the label of a list or an edit is the id before it).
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
    static constexpr int kTemplateId = 244;
    static constexpr MulticallControls kAddress{.frame = 6400,
                                                .keypad = 6402,
                                                .generalEnable = 6404,
                                                .generalDigit = 6406,
                                                .positionEnable = 6408,
                                                .positionDigit = 6410,
                                                .position = 6412,
                                                .firstGroupPosition = 6414,
                                                .rangeEnable = {6423, 6429, 6435},
                                                .rangeMin = {6425, 6431, 6437},
                                                .rangeMax = {6427, 6433, 6439},
                                                .rangeChars = 8};
    static constexpr MulticallControls kStatus{.frame = 6440,
                                               .keypad = 6442,
                                               .generalEnable = 6444,
                                               .generalDigit = 6446,
                                               .positionEnable = 6448,
                                               .positionDigit = 6450,
                                               .position = 6452,
                                               .firstGroupPosition = 6454,
                                               .rangeEnable = {6458, 6464, 6470},
                                               .rangeMin = {6460, 6466, 6472},
                                               .rangeMax = {6462, 6468, 6474},
                                               .rangeChars = 3};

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
