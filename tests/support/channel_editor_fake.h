#pragma once
// A stand-in for the services the channel editor takes from outside the channel records: a
// name setter with a simple default name and language lists with English texts. Counts how
// often the reference repair ran. Also a helper that lays out DMR contacts in a document.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "image/dmr_doc.h"
#include "rules/channels/channel_editor_rules.h"

namespace cw::test {

class FakeEditorContext : public ChannelEditorContext {
  public:
    explicit FakeEditorContext(CDMRDoc& doc) : doc_(doc) {
        auto list = [this](const char* section, std::vector<std::string> items) {
            for (int n = 0; n < static_cast<int>(items.size()); ++n)
                lang[{section, n}] = items[static_cast<std::size_t>(n)];
        };
        list("Channel Type", {"Analog", "Digital", "Mixed"});
        list("OPTSIGNAL", {"None", "ZDC1200", "DTMF"});
        list("SquelchMode", {"Carrier", "Signalling"});
        list("SquelchMode1", {"Tone", "Tone or Signalling", "Tone and Signalling", "Signalling"});
        list("MonitorSquelchMode", {"Carrier", "Tone"});
        list("Analog APRS PTT Mode", {"Off", "Start", "End"});
        strings["IDS_NONE"] = "None";
    }

    void FixChannelReferences() override { ++fixCalls; }
    void SetChannelName(int channel, std::string_view text) override {
        doc_.storeChannelName(channel, text.empty() ? "Default" : text);
    }
    std::string GetLangString(std::string_view key) override {
        auto it = strings.find(std::string(key));
        return it == strings.end() ? std::string() : it->second;
    }
    std::string GetLangItem(std::string_view section, int n) override {
        auto it = lang.find({std::string(section), n});
        return it == lang.end() ? std::string() : it->second;
    }

    int fixCalls = 0;
    std::map<std::pair<std::string, int>, std::string> lang;
    std::map<std::string, std::string> strings;

  private:
    CDMRDoc& doc_;
};

// Makes exactly the slots of `indexSlots` used and writes them, in that order, as the DMR
// contact index (slot numbers 1..800; each used once).
inline void setDmrContacts(CDMRDoc& doc, const std::vector<int>& indexSlots) {
    for (int s = 0; s < 800; ++s) doc.setDmrContactSlotUsed(s, false);
    for (std::size_t k = 0; k < indexSlots.size(); ++k) {
        doc.setDmrContactSlotUsed(indexSlots[k] - 1, true);
        doc.SetDmrContactIndexEntry(static_cast<int>(k), indexSlots[k]);
    }
}

}  // namespace cw::test
