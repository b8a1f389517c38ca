// The channel editor's services in the program: the document's own reference repair and
// channel name setter, and the language file of the settings object.

#include "image/dmr_doc.h"
#include "rules/channels/channel_editor_rules.h"
#include "settings/setting.h"

namespace cw {

void DocChannelEditorContext::FixChannelReferences() {
    doc_.FixChannelReferences();
}

void DocChannelEditorContext::SetChannelName(int channel, std::string_view text) {
    doc_.SetChannelName(channel, text);
}

std::string DocChannelEditorContext::GetLangString(std::string_view key) {
    return g_Setting.GetLangString(key);
}

std::string DocChannelEditorContext::GetLangItem(std::string_view section, int n) {
    return g_Setting.GetLangItem(section, n);
}

}  // namespace cw
