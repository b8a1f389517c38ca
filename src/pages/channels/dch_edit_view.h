#pragma once
// CDchEditView: the channel editor, page 3. It shows every field of one channel record, or of
// one of the two VFO records, and writes each change into the image the moment the user makes
// it; there is no copy of the record and no Apply step.
//
// The rules live in image/channel_editor_rules.h (which control is enabled, what showing a
// channel shows and repairs, what each control stores); this class only moves their results
// into its widgets and its widgets' values back. Split by concern:
//   dch_edit_view_form.cpp      the form (template 212) and the widgets of its custom rows
//   dch_edit_view.cpp           set-up, loading and showing
//   dch_edit_view_handlers.cpp  the handler of each control

#include <memory>
#include <vector>

#include "image/channel_editor_rules.h"
#include "shell/page_view.h"
#include "widgets/form_builder.h"

class QMouseEvent;

namespace cw {

// Template 212: the form of the channel editor.
extern const DialogTemplate kDchEditTemplate;
// Makes the page's own edit classes for the rows of kDchEditTemplate that need them.
QWidget* MakeDchEditControl(const ControlSpec& spec, QWidget* host);

class CDchEditView : public CPageView {
    Q_OBJECT

  public:
    explicit CDchEditView(PageContext& ctx);
    ~CDchEditView() override;

    // Set-up: back to channel 1, the fixed lists and number edits, then LoadPage.
    void OnUpdate() override;
    // WM_SYNC_CHANNEL from another page or the tree: move to `channel` and reload.
    void OnSyncChannel(int channel) override;

    // Refills the selector and every list whose entries come from the image, then shows the
    // current channel. The reload operation of the channel editor page.
    void LoadPage();
    // Shows one record in the controls, sets the enabled states and writes back the repairs
    // that showing makes. Every caller passes the current channel.
    void ShowValues(int channel);

    // 0..1023 a channel, 1024 VFO A, 1025 VFO B.
    int currentChannel() const { return m_nChannel; }

  protected:
    // A click on the form outside the controls commits the edit that holds the focus.
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void connectHandlers();
    // The editor's services for the current document (made again should the document
    // behind the page change).
    ChannelEditorContext& context();
    void runAfter(const AfterSteps& steps);
    void applyShow(const ChannelShow& show);

    // Handlers with a rule of their own; the lists and check boxes that store straight into
    // a field go through OnFieldChange.
    void OnChannelSelChange(int position);
    void OnNameKillFocus();
    void OnRxFreqKillFocus();
    void OnTxFreqKillFocus();
    void OnOffsetFreqKillFocus();
    void OnColorCodeKillFocus();
    void OnColorCodeDeltaPos(int direction);
    void OnAutoResetTimeKillFocus();
    void OnAutoResetTimeDeltaPos(int direction);
    void OnCallAnswerTimeKillFocus();
    void OnCallAnswerTimeDeltaPos(int direction);
    void OnDecodeToneKillFocus();
    void OnEncodeToneKillFocus();
    void OnTxContactSelChange(int position);
    void OnEncryptKeySelChange(int position);
    void OnMonitorSquelchModeSelChange(int position);
    void OnFieldChange(int control, int position);

    int m_nChannel = 0;
    // Position p of the encryption key list stands for key number m_KeyTable[p]; rebuilt by
    // LoadPage.
    std::vector<int> m_KeyTable{0};
    std::unique_ptr<ChannelEditorContext> context_;
    const CDMRDoc* contextDoc_ = nullptr;
    // Set while the page fills its own controls: a focus change that filling causes (a
    // focused edit being disabled) commits nothing.
    bool filling_ = false;
};

}  // namespace cw
