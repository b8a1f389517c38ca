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

#include <string_view>

#include "image/page_id.h"
#include "widgets/message_box.h"

class QObject;
class QWidget;

namespace cw {

class CDMRDoc;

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

    // The same with the text and caption looked up by key ("String" section; an empty
    // caption key gives the settings file's title), as MessageBoxKey does.
    MsgResult messageBoxKey(QWidget* parent, std::string_view textKey,
                            std::string_view captionKey = {}, MsgButtons buttons = MsgButtons::Ok,
                            MsgIcon icon = MsgIcon::None);

    CDMRDoc& doc() { return *document(); }
};

// The program's context: GetDoc, RefreshPage, PostOpenPage, PostSyncChannel, UpdateAllViews
// and MessageBoxText (page_ops.h, message_box.h).
PageContext& programContext();

}  // namespace cw
