#pragma once
// CNetworkView: page 10, the radio's IP data settings. The rules are in
// rules/settings/network_rules.h; the form binds each control by one row (form_binding.h) and this
// class moves the rules' results into the widgets. The general parameter page reloads it after the
// radio ID changes (the radio-ID setter writes the radio IP address).

#include <functional>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

class QMouseEvent;

namespace cw {

extern const DialogTemplate kNetworkTemplate;

class CNetworkView : public CPageView {
    Q_OBJECT

  public:
    explicit CNetworkView(PageContext& ctx);
    ~CNetworkView() override;

    // Set-up: texts, spin ranges, the type lists, then LoadPage and ShowValues.
    void OnUpdate() override;
    // The reload of page 10: radio subnet, the RRS ID edit's enabling and value, ShowValues.
    void LoadPage();
    void ShowValues();

    // Handlers with a rule of their own (rows' named functions).
    void OnIpAddressFieldChanged();
    void OnForwardToPcClicked(int control, const form::Value& v);
    void OnRrsIdKillFocus(int control, const form::Value& v);
    void OnTypeSelChange(int control, const form::Value& v);

    // The binder's host interface: the spin fields' store and the steps after a commit.
    void store(int control, const form::Value& v);
    void runAfter(unsigned steps);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    form::Binder<CNetworkView> binder_{*this};
    QMetaObject::Connection ipChanged_;
};

}  // namespace cw
