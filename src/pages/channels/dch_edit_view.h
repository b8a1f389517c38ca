#pragma once
// CDchEditView: the channel editor, page 3. It shows every field of one channel record, or of
// one of the two VFO records, and writes each change into the image the moment the user makes
// it; there is no copy of the record and no Apply step.
//
// The rules live in rules/channels/channel_editor_rules.h (which control is enabled, what showing a
// channel shows and repairs, what each control stores); this class only moves their results
// into its widgets and its widgets' values back. Split by concern:
//   dch_edit_view_form.cpp      the form (template 212) and the widgets of its custom rows
//   dch_edit_view.cpp           set-up, loading and showing
//   dch_edit_view_handlers.cpp  the handler of each control

#include <memory>
#include <vector>

#include "rules/channels/channel_editor_rules.h"
#include "shell/page_view.h"
#include "widgets/form_binding.h"
#include "widgets/form_builder.h"

class QMouseEvent;

namespace cw {

// Template 212: the form of the channel editor.
extern const DialogTemplate kDchEditTemplate;
// Makes the page's own edit classes for the rows of kDchEditTemplate that need them.
ControlFactory DchEditControls();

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

    // The binder's host interface: the current channel's record that the coded fields lie in,
    // the store of a list with a rule of the editor rules, and the steps.
    std::uint8_t* fieldBase();
    bool store(int control, const form::Value& v);
    void runAfter(const AfterSteps& steps);

    // Commits with a rule of their own (rows' named functions); each returns whether it
    // stored, so that the row's steps follow only then.
    bool OnChannelSelChange(int control, const form::Value& v);
    bool OnNameCommit(int control, const form::Value& v);
    bool OnRxFreqCommit(int control, const form::Value& v);
    bool OnTxFreqCommit(int control, const form::Value& v);
    bool OnOffsetFreqCommit(int control, const form::Value& v);
    bool OnColorCodeCommit(int control, const form::Value& v);
    bool OnAutoResetTimeCommit(int control, const form::Value& v);
    bool OnCallAnswerTimeCommit(int control, const form::Value& v);
    bool OnDecodeToneCommit(int control, const form::Value& v);
    bool OnEncodeToneCommit(int control, const form::Value& v);
    bool OnTxContactSelChange(int control, const form::Value& v);
    bool OnEncryptKeySelChange(int control, const form::Value& v);
    bool OnMonitorSquelchModeSelChange(int control, const form::Value& v);

  protected:
    // A click on the form outside the controls commits the edit that holds the focus.
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    using Binder = form::Binder<CDchEditView, AfterSteps>;
    // Makes the rows and connects them.
    void connectHandlers();
    // The editor's services for the current document (made again should the document
    // behind the page change).
    ChannelEditorContext& context();
    void applyShow(const ChannelShow& show);

    int m_nChannel = 0;
    // Position p of the encryption key list stands for key number m_KeyTable[p]; rebuilt by
    // LoadPage.
    std::vector<int> m_KeyTable{0};
    std::unique_ptr<ChannelEditorContext> context_;
    const CDMRDoc* contextDoc_ = nullptr;
    // One row per control notice, from the editor's handler table (dch_edit_view_handlers.cpp).
    std::vector<form::Row<CDchEditView, AfterSteps>> rows_;
    // Nothing commits while the page fills its own controls: a focus change that filling
    // causes (a focused edit being disabled) commits nothing.
    Binder binder_{*this};
};

}  // namespace cw
