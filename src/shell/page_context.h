#pragma once
// PageContext: the one way a page or dialog reaches the rest of the program. Every page
// and dialog is handed one at construction and keeps it for its life:
//
//   class CZoneView : public cw::CPageView {
//     public:
//       explicit CZoneView(cw::PageContext& ctx) : CPageView(ctx, kZoneTemplate) {}
//       void OnAdd() {
//           addListEntry(doc(), ListId::Zones);         // doc(): ctx().document()
//           ctx().refreshPage(cw::PageId::Parameters);   // other pages showing zones
//       }
//   };
//
// The program makes its pages with programContext() (page_registry.h); tests hand in a
// FakePageContext (tests/support/fake_page_context.h), which records what a page asks for.

#include <functional>
#include <memory>
#include <string_view>

#include "image/page_id.h"
#include "widgets/message_box.h"

class QObject;
class QWidget;

namespace cw {

class ByteLink;
class CDMRDoc;
class Clock;
struct LinkRequest;

// Where read/write sessions and the service dialogs' own exchanges reach the radio. An empty
// factory opens the devices of the link settings; no clock is the real one.
struct RadioAccess {
    std::function<std::unique_ptr<ByteLink>(const LinkRequest&)> linkFactory;
    Clock* clock = nullptr;
};

class PageContext {
  public:
    virtual ~PageContext() = default;

    // The one document (GetDoc); null only before start-up has made it. The document may be
    // replaced (File New, Open, a radio read): ask for it at each use, never keep it.
    virtual CDMRDoc* document() = 0;
    // RefreshPage: repairs the page's lists and reloads it when its frame is open.
    virtual void refreshPage(PageId page) = 0;
    // WM_OPEN_PAGE: opens (or activates) the page once the caller's handler has returned.
    virtual void openPage(PageId page) = 0;
    // WM_SYNC_CHANNEL: the open channel list and channel editor, except `sender`, move to
    // `channel` once the caller's handler has returned.
    virtual void syncChannel(QObject* sender, int channel) = 0;
    // Every open page re-runs its set-up (OnUpdate), in page order.
    virtual void updateAllViews() = 0;
    // A modal message box (message_box.h): the text and caption are GBK bytes.
    virtual MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                                 MsgButtons buttons = MsgButtons::Ok,
                                 MsgIcon icon = MsgIcon::None) = 0;

    // The radio the dialogs that exchange with it reach.
    virtual RadioAccess radioAccess() = 0;

    // The main frame after the document's data came from the radio: the tree shows the data
    // pages (ShowTreeBar), every page window is hidden (HidePageFrames), the frame's texts
    // are applied again (ApplyFrameLanguage), the status bar text, the document counts as
    // saved, and the commands' availability follows.
    virtual void showDataTree() = 0;
    virtual void hidePageFrames() = 0;
    virtual void applyFrameLanguage() = 0;
    virtual void setStatusText(std::string_view text) = 0;
    virtual void markDocumentClean() = 0;
    virtual void updateCommandUI() = 0;

    // The same with the text and caption looked up by key ("String" section; an empty
    // caption key gives the settings file's title), as MessageBoxKey does.
    MsgResult messageBoxKey(QWidget* parent, std::string_view textKey,
                            std::string_view captionKey = {}, MsgButtons buttons = MsgButtons::Ok,
                            MsgIcon icon = MsgIcon::None);
    // The box that says an operation failed and why: the text of `textKey`, on the next line
    // the reason for the system's `error` (FailureReason), the caption "IDS_ERROR", OK and the
    // error icon.
    MsgResult messageBoxFailure(QWidget* parent, std::string_view textKey, int error);

    CDMRDoc& doc() { return *document(); }
};

// The program's context: GetDoc, RefreshPage, PostOpenPage, PostSyncChannel, UpdateAllViews,
// MessageBoxText (page_ops.h, message_box.h) and the main frame; the radio is `radio`. The
// program registers its dialogs with programContext(), which reaches the real devices; a test
// of the running program that talks to a simulated radio registers them with one of its own.
class ProgramContext : public PageContext {
  public:
    CDMRDoc* document() override;
    void refreshPage(PageId page) override;
    void openPage(PageId page) override;
    void syncChannel(QObject* sender, int channel) override;
    void updateAllViews() override;
    MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) override;
    RadioAccess radioAccess() override { return radio; }
    void showDataTree() override;
    void hidePageFrames() override;
    void applyFrameLanguage() override;
    void setStatusText(std::string_view text) override;
    void markDocumentClean() override;
    void updateCommandUI() override;

    RadioAccess radio;
};

PageContext& programContext();

}  // namespace cw
