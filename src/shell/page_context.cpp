#include "shell/page_context.h"

#include <string>

#include "settings/setting.h"
#include "shell/page_ops.h"

namespace cw {

MsgResult PageContext::messageBoxKey(QWidget* parent, std::string_view textKey,
                                     std::string_view captionKey, MsgButtons buttons,
                                     MsgIcon icon) {
    std::string caption =
        captionKey.empty() ? g_Setting.sTitle : g_Setting.GetLangString(captionKey);
    return messageBox(parent, g_Setting.GetLangString(textKey), caption, buttons, icon);
}

namespace {

class ProgramContext final : public PageContext {
  public:
    CDMRDoc* document() override { return GetDoc(); }
    void refreshPage(PageId page) override { RefreshPage(page); }
    void openPage(PageId page) override { PostOpenPage(page); }
    void syncChannel(QObject* sender, int channel) override { PostSyncChannel(sender, channel); }
    void updateAllViews() override { UpdateAllViews(); }
    MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) override {
        return MessageBoxText(parent, text, caption, buttons, icon);
    }
};

}  // namespace

PageContext& programContext() {
    static ProgramContext context;
    return context;
}

}  // namespace cw
