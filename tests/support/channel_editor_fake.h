#pragma once
// A stand-in for what the channel editor reads of the rest of the document: a DMR contact
// index as a plain vector, a ZDC1200 system count, a name setter with a simple default name,
// and language lists with English texts. Counts how often the reference repair ran.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "image/channel_editor_rules.h"
#include "image/dmr_doc.h"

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
    int GetZdc1200SystemCount() override { return zdcCount; }
    int GetDmrContactCount() override { return static_cast<int>(contactIndex.size()); }
    int GetDmrContactIndexEntry(int k) override {
        int& slot = contactIndex.at(static_cast<std::size_t>(k));
        if (slot > 800) slot = 0;
        return slot;
    }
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
    int zdcCount = 4;
    std::vector<int> contactIndex{5, 2, 9};  // slot numbers in name order
    std::map<std::pair<std::string, int>, std::string> lang;
    std::map<std::string, std::string> strings;

  private:
    CDMRDoc& doc_;
};

}  // namespace cw::test
