#pragma once
// The page context the gui tests hand to the pages and dialogs under test: a document of the
// test's own, the radio the test chose, and a record of every page refresh, page opening,
// channel synchronisation and update of all views the page asked for, in order; `steps` puts
// the openings, the updates and the main-frame calls in one order. Message boxes go through
// MessageBoxText, so that the test's MessageBoxRecorder records and answers them with the
// boxes the shared widgets show.

#include <functional>
#include <string>
#include <vector>

#include "shell/page_context.h"

class QObject;

namespace cw::test {

class FakePageContext : public PageContext {
  public:
    explicit FakePageContext(CDMRDoc* document = nullptr) : doc(document) {}

    CDMRDoc* document() override { return doc; }
    void refreshPage(PageId page) override {
        refreshed.push_back(page);
        if (onRefresh) onRefresh(page);
    }
    void openPage(PageId page) override {
        opened.push_back(page);
        steps.push_back("openPage " + std::to_string(pageIndex(page)));
    }
    void syncChannel(QObject* sender, int channel) override {
        synced.push_back(channel);
        syncSenders.push_back(sender);
    }
    void updateAllViews() override {
        ++updates;
        steps.push_back("updateAllViews");
        if (onUpdateAllViews) onUpdateAllViews();
    }
    MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) override {
        boxes.emplace_back(text);
        return MessageBoxText(parent, text, caption, buttons, icon);
    }
    RadioAccess radioAccess() override { return radio; }
    void showDataTree() override { steps.push_back("showDataTree"); }
    void hidePageFrames() override { steps.push_back("hidePageFrames"); }
    void applyFrameLanguage() override { steps.push_back("applyFrameLanguage"); }
    void setStatusText(std::string_view text) override {
        steps.push_back("setStatusText " + std::string(text));
    }
    void markDocumentClean() override { steps.push_back("markDocumentClean"); }
    void updateCommandUI() override { steps.push_back("updateCommandUI"); }

    CDMRDoc* doc;       // the test may replace it (a new document)
    RadioAccess radio;  // empty: the link settings' devices and the real clock
    std::vector<PageId> refreshed;
    std::vector<PageId> opened;
    std::vector<int> synced;
    std::vector<QObject*> syncSenders;
    int updates = 0;
    std::vector<std::string> steps;
    std::vector<std::string> boxes;  // the text of every box shown through the context
    // What a refresh does beyond being recorded (for example another page's reload).
    std::function<void(PageId)> onRefresh;
    // What an update of all views does beyond counting (for example the page's OnUpdate).
    std::function<void()> onUpdateAllViews;
};

}  // namespace cw::test
