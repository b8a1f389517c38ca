#pragma once
// CInformationView: page 1, who the radio is: model code, serial number, host version, the
// band models the document has chosen and the date of the last save or radio write. Everything
// is read-only for the user. The rules are in rules/settings/info_rules.h.
//
// The two band model lists stay disabled, as the template has them; their selection change is
// wired to the band model change all the same (OnBandModelSelChange), so enabling them is a
// matter of one line.

#include <functional>
#include <vector>

#include "shell/page_view.h"

namespace cw {

extern const DialogTemplate kInformationTemplate;

class CInformationView : public CPageView {
    Q_OBJECT

  public:
    explicit CInformationView(PageContext& ctx);
    ~CInformationView() override;

    // Set-up: texts, the two band model lists, then LoadPage.
    void OnUpdate() override;
    // The reload of page 1: the texts and the band model selections.
    void LoadPage();

    void OnSerialKillFocus();
    // A band model list's choice: the question, then the change or the stored selections back.
    void OnBandModelSelChange();

  private:
    bool filling_ = false;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace cw
