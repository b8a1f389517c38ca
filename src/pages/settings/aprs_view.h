#pragma once
// CAprsView: page 11, the radio's position reports: the digital part (call type, eight report
// channels, report intervals, the fixed beacon's position and the upload ID) and the analog
// part (call sign, paths, symbol, description, timing, tone, power, bandwidth, side tone and
// eight transmit frequencies). Each control is one binder row; the rules are in
// rules/settings/aprs_rules.h. Every change is stored at once and the page shown again.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

class QMouseEvent;

namespace cw {

extern const DialogTemplate kAprsTemplate;

class CAprsView : public CPageView {
    Q_OBJECT

  public:
    explicit CAprsView(PageContext& ctx);

    // Set-up: texts, the fixed lists and the tone list, then LoadReportChannelLists.
    void OnUpdate() override;
    // The position table and the eight report-channel lists, then LoadPage.
    void LoadReportChannelLists();
    // Shows the whole record, with the repairs showing writes back.
    void LoadPage();

    // Handlers with a rule of their own (rows' named functions).
    void OnReportChannelRange(int control, const form::Value& v);
    void OnLatitudeKillFocus(int control, const form::Value& v);
    void OnLongitudeKillFocus(int control, const form::Value& v);
    void OnUploadIdKillFocus(int control, const form::Value& v);
    void OnTextKillFocus(int control, const form::Value& v);
    void OnTxFrequencyRange(int control, const form::Value& v);
    void OnSubToneKillFocus();

    // The binder's host interface.
    void store(int control, const form::Value& v);
    void runAfter(unsigned steps);

    const std::vector<int>& reportPositions() const { return positions_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void showSymbols(int table);

    form::Binder<CAprsView> binder_{*this};
    std::vector<int> positions_{0};
    std::string lastUploadId_;
    int symbolTableShown_ = -1;
};

}  // namespace cw
