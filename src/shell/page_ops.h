#pragma once
// The operations through which pages and dialogs find the document and each other.

class QObject;

#include "image/page_id.h"

namespace cw {

class CDMRDoc;
class CMainFrame;

// The one document (null only before start-up has made it).
CDMRDoc* GetDoc();

// Repairs the page's lists (ValidatePageData), then, when the page is 1 to 40, its frame is
// open and its PageTable row has a reload operation, reloads it. A closed page is repaired
// all the same.
void RefreshPage(PageId page);

// Sets the caption of the page's open frame to the page's caption entry, when that text is
// not empty; pages 0 and 36 and closed frames are left alone.
void SetPageTitle(PageId page);

// Shows every page frame in its normal state and hides it: all end hidden, none maximised. The
// program hides the pages when no edit is in progress on them (at start, behind a new start
// page, and before the data of a read is put in place, which the read stored first).
void HidePageFrames(CMainFrame* mainFrame);

// Every open page re-runs its set-up (OnUpdate), in page order.
void UpdateAllViews();

// WM_OPEN_PAGE: posted to the main frame; it opens (or activates) the page after the
// caller's handler has returned.
void PostOpenPage(PageId page);

// WM_SYNC_CHANNEL: posted to the main frame; the open channel list and channel editor,
// except `sender`, move to `channel` (0..1,023, 1,024 VFO A, 1,025 VFO B).
void PostSyncChannel(QObject* sender, int channel);

}  // namespace cw
