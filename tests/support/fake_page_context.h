#pragma once
// The page context the gui tests hand to the pages and dialogs under test: a document of the
// test's own, and a record of every page refresh, page opening, channel synchronisation and
// update of all views the page asked for, in order. Message boxes go through MessageBoxText,
// so that the test's MessageBoxRecorder records and answers them with the boxes the shared
// widgets show.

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
    void openPage(PageId page) override { opened.push_back(page); }
    void syncChannel(QObject* sender, int channel) override {
        synced.push_back(channel);
        syncSenders.push_back(sender);
    }
    void updateAllViews() override {
        ++updates;
        if (onUpdateAllViews) onUpdateAllViews();
    }
    MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) override {
        messages.emplace_back(text);
        return MessageBoxText(parent, text, caption, buttons, icon);
    }

    CDMRDoc* doc;  // the test may replace it (a new document)
    std::vector<PageId> refreshed;
    std::vector<PageId> opened;
    std::vector<int> synced;
    std::vector<QObject*> syncSenders;
    int updates = 0;
    std::vector<std::string> messages;  // the texts of the message boxes asked for
    // What a refresh does beyond being recorded (for example another page's reload).
    std::function<void(PageId)> onRefresh;
    // What an update of all views does beyond counting (for example the page's OnUpdate).
    std::function<void()> onUpdateAllViews;
};

}  // namespace cw::test
