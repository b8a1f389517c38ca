// A channel's name setter with its default name: the channel list's Add and Delete, the CSV
// import and the defaults all name channels through it.

#include <bitset>
#include <charconv>
#include <string>

#include "image/dmr_doc.h"
#include "settings/setting.h"

namespace cw {

namespace {

// "<text> n" up to 999, "<text>n" from 1,000 on: the names stay within 16 bytes longer.
std::string channelDefaultName(const std::string& text, int n) {
    return text + (n < 1000 ? " " : "") + std::to_string(n);
}

}  // namespace

void CDMRDoc::SetChannelName(int i, std::string_view text) {
    if (!text.empty()) {
        storeChannelName(i, text);
        return;
    }
    if (!channelNameAddress(i)) return;

    // The numbers the other channels in use already carry, found in one walk.
    const std::string key = g_Setting.GetLangString("IDS_DCH_ALIAS");
    std::bitset<CHANNEL_CAPACITY + 1> taken;
    const int count = channelCount();
    for (int k = 0; k < count; ++k) {
        if (k == i) continue;
        const std::string name = GetChannelName(k);
        if (name.size() <= key.size() || name.compare(0, key.size(), key) != 0) continue;
        std::size_t at = key.size();
        if (name[at] == ' ') ++at;
        int n = 0;
        const auto [end, ec] = std::from_chars(name.data() + at, name.data() + name.size(), n);
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        if (n >= 1 && n <= CHANNEL_CAPACITY && channelDefaultName(key, n) == name)
            taken.set(static_cast<std::size_t>(n));
    }
    int n = 1;
    while (n < CHANNEL_CAPACITY && taken[static_cast<std::size_t>(n)]) ++n;
    storeChannelName(i, channelDefaultName(key, n));
}

}  // namespace cw
