/*
 * Implements the message-box helpers shared by every PageContext, and ProgramContext, which
 * forwards each request to the program's free functions, theApp and its main frame. The helpers
 * resolve language keys first and then call the virtual messageBox, so an overriding context
 * receives finished strings. Requests bound to the frame are dropped while theApp has no main
 * frame.
 */
#include "shell/page_context.h"

#include <string>

#include "platform/failure_reason.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"

namespace cw {

MsgResult PageContext::messageBoxKey(QWidget* parent, std::string_view textKey,
                                     std::string_view captionKey, MsgButtons buttons,
                                     MsgIcon icon) {
    // An empty caption key takes g_Setting.sTitle instead of a lookup; the text key is always
    // looked up.
    std::string caption =
        captionKey.empty() ? g_Setting.sTitle : g_Setting.GetLangString(captionKey);
    return messageBox(parent, g_Setting.GetLangString(textKey), caption, buttons, icon);
}

MsgResult PageContext::messageBoxFailure(QWidget* parent, std::string_view textKey, int error) {
    // The reason comes from FailureReason with g_Setting's language lookup and is joined to the
    // keyed text by one newline.
    return messageBox(
        parent,
        g_Setting.GetLangString(textKey) + "\n" + FailureReason(error, langTextOf(g_Setting)),
        g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
}

CDMRDoc* ProgramContext::document() {
    return GetDoc();
}

void ProgramContext::refreshPage(PageId page) {
    RefreshPage(page);
}

void ProgramContext::openPage(PageId page) {
    PostOpenPage(page);
}

void ProgramContext::syncChannel(QObject* sender, int channel) {
    PostSyncChannel(sender, channel);
}

void ProgramContext::updateAllViews() {
    UpdateAllViews();
}

MsgResult ProgramContext::messageBox(QWidget* parent, std::string_view text,
                                     std::string_view caption, MsgButtons buttons, MsgIcon icon) {
    return MessageBoxText(parent, text, caption, buttons, icon);
}

void ProgramContext::showDataTree() {
    if (CMainFrame* frame = theApp.mainFrame()) frame->ShowDataTree();
}

void ProgramContext::hidePageFrames() {
    if (CMainFrame* frame = theApp.mainFrame()) HidePageFrames(frame);
}

void ProgramContext::applyFrameLanguage() {
    if (CMainFrame* frame = theApp.mainFrame()) frame->ApplyFrameLanguage();
}

void ProgramContext::setStatusText(std::string_view text) {
    if (CMainFrame* frame = theApp.mainFrame()) frame->SetStatusText(text);
}

void ProgramContext::markDocumentClean() {
    // This goes to theApp rather than the frame, so it applies even without a main frame.
    theApp.MarkDocumentClean();
}

void ProgramContext::updateCommandUI() {
    if (CMainFrame* frame = theApp.mainFrame()) frame->UpdateCommandUI();
}

PageContext& programContext() {
    // A single function-local static, made on the first call and returned by every later call; its
    // radio starts with an empty factory and a null clock.
    static ProgramContext context;
    return context;
}

}  // namespace cw
