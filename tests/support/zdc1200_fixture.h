#pragma once
// A document for the ZDC1200 contact and system rules: contacts and systems laid out as a
// loaded file holds them, and readers of the fields the rules write.

#include <string>
#include <vector>

#include "image/list_records.h"
#include "support/channel_group_fixture.h"

namespace cw::test {

struct Zdc1200ContactRow {
    const char* name;
    int callType;
    const char* id;
    int system = 1;
};

class Zdc1200RulesTest : public ChannelGroupTest {
  protected:
    using C = Zdc1200ContactRecord;

    void putContacts(const std::vector<Zdc1200ContactRow>& contacts) {
        for (std::size_t k = 0; k < contacts.size(); ++k) {
            const int i = static_cast<int>(k);
            doc.SetZdc1200ContactName(i, contacts[k].name);
            set(rec(i), C::CallType, static_cast<std::uint8_t>(contacts[k].callType));
            set(rec(i), C::System, static_cast<std::uint8_t>(contacts[k].system));
            doc.SetZdc1200ContactIdText(i, contacts[k].id);
        }
        doc.SetZdc1200ContactCount(static_cast<int>(contacts.size()));
    }
    void putSystems(int count) {
        for (int i = 0; i < count; ++i) {
            doc.InitZdc1200System(i);
            doc.SetZdc1200SystemName(i, "Sys" + std::to_string(i + 1));
        }
        byteAt(kZdc1200SystemCountAt) = static_cast<std::uint8_t>(count);
    }
    std::uint8_t* rec(int i) { return doc.listRecord(ListId::Zdc1200Contacts, i); }
    std::uint8_t* sys(int i) { return doc.listRecord(ListId::Zdc1200Systems, i); }
    std::string id(int i) { return doc.GetZdc1200ContactIdText(i); }
    int type1Count() { return wordAt(kZdc1200Type1CountAt); }
    int contactCount() { return wordAt(kZdc1200ContactCountAt); }
};

// A commit's message key as text, empty for none.
inline std::string str(const char* s) {
    return s ? s : "";
}

}  // namespace cw::test
