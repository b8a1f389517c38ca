/*
 * Builds a configuration image inside a CDMRDoc by running the same setters and list rules the
 * pages use. Each entry's inputs are checked first, and a refusal comes back as text. Every edit
 * runs inside a MarkersAtRest scope, which clears the global deleted-index markers for its
 * duration and restores the saved ones afterwards. zones_ and contacts_ count stored entries, so
 * the first zone and the first contact overwrite the default entry at index 0, and later ones are
 * added.
 */
#include "radiosim/lib/programmed_image.h"

#include <ctime>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "image/list_records.h"
#include "platform/clock.h"
#include "rules/channels/channel_list_rules.h"
#include "rules/channels/zone_rules.h"
#include "rules/contacts/dmr_contact_rules.h"
#include "settings/setting.h"

namespace cw::radiosim {
namespace {

// The delete markers at rest, as in the program between deletes (the reference fix-ups the
// rules run read them), and as they were afterwards.
class MarkersAtRest {
  public:
    // The markers are copied here and restored in the destructor, so they come back on every
    // return path, early error returns included.
    MarkersAtRest() : saved_(g_Setting.DeletedIndexMarker) {
        g_Setting.DeletedIndexMarker.resetAll();
    }
    ~MarkersAtRest() { g_Setting.DeletedIndexMarker = saved_; }
    MarkersAtRest(const MarkersAtRest&) = delete;
    MarkersAtRest& operator=(const MarkersAtRest&) = delete;

  private:
    DeletedIndexMarkers saved_;
};

// The date the radio was last written, whatever day the simulated radio runs.
class ProgrammingDay final : public Clock {
  public:
    std::int64_t nowMs() override { return 0; }
    void sleepMs(int) override {}
    // This always returns the same moment, so InitDefaults sees the same wall time on every run.
    // mktime reads the fields as local time, though, so the resulting time_t depends on the host's
    // time zone.
    std::time_t wallTime() override {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 0;
        t.tm_mday = 15;
        t.tm_hour = 12;
        return std::mktime(&t);
    }
};

// The setters cut a long name; a scenario's names are refused instead, so that what the
// scenario says is what the radio holds.
std::string checkName(std::string_view name, std::uint32_t width) {
    if (name.empty()) return "empty name";
    // The limit counts bytes, so a name in a multibyte encoding can be refused while it has fewer
    // characters than the width.
    if (name.size() > width)
        return "name longer than " + std::to_string(width) + " bytes: " + std::string(name);
    return {};
}

}  // namespace

ProgrammedImage::ProgrammedImage() : doc_(std::make_unique<CDMRDoc>()) {
    MarkersAtRest rest;
    ProgrammingDay day;
    doc_->InitDefaults(day);
}

ProgrammedImage::~ProgrammedImage() = default;

std::string ProgrammedImage::channel(int n, std::string_view name, std::string_view rx,
                                     std::string_view tx, int type) {
    if (n < 1 || n > kChannelNameSlots) return "channels with a name are 1 to 1005";
    if (std::string why = checkName(name, kChannelNameSize); !why.empty()) return why;
    if (type < 0 || type > 2) return "channel type 0 to 2";
    for (std::string_view f : {rx, tx}) {
        std::uint8_t scratch[4];
        // SetFreqText into a scratch buffer only tests that the text parses; a nonzero
        // CheckFreqText result means the frequency lies outside the bands.
        if (f.empty() || !SetFreqText(f, scratch)) return "not a frequency: " + std::string(f);
        if (doc_->CheckFreqText(f) != 0) return "frequency outside the bands: " + std::string(f);
    }
    MarkersAtRest rest;

    const int i = n - 1;
    // Every missing channel below n is added as well, and i is 0-based. With one channel in the
    // list, n = 3 adds two channels and then sets index 2.
    while (doc_->channelCount() < n)
        if (!addChannel(*doc_)) return "no room for another channel";
    doc_->SetChannelFreqText(i, true, rx);
    doc_->SetChannelFreqText(i, false, tx);
    doc_->SetChannelType(i, type);
    doc_->SetChannelName(i, name);
    return {};
}

std::string ProgrammedImage::zone(std::string_view name, const std::vector<int>& channels) {
    if (std::string why = checkName(name, ZoneRecord::Name.width); !why.empty()) return why;
    if (channels.empty() || channels.size() > 64) return "a zone holds 1 to 64 channels";
    // Channel numbers are checked as 1-based against the current channel count and stored exactly
    // as given.
    for (int c : channels)
        if (c < 1 || c > doc_->channelCount())
            return "no channel " + std::to_string(c) + " in the list";
    MarkersAtRest rest;
    int z = 0;
    if (zones_ > 0) {
        const auto added = addListEntry(*doc_, ListId::Zones);
        if (!added) return "no room for another zone";
        z = *added;
    }
    doc_->SetZoneName(z, name);
    doc_->SetZoneMemberCount(z, static_cast<int>(channels.size()));
    for (std::size_t j = 0; j < channels.size(); ++j)
        doc_->SetZoneMember(z, static_cast<int>(j), channels[j]);
    ++zones_;
    return {};
}

std::string ProgrammedImage::contact(std::string_view name, ContactCallType type,
                                     std::uint32_t id) {
    if (std::string why = checkName(name, DmrContactRecord::Name.width); !why.empty()) return why;
    if (type != ContactCallType::All && (id < kDmrCallIdMin || id > kDmrCallIdMax))
        return "call IDs are 1 to 16776415";
    for (int s = 0; s < kDmrContactCapacity; ++s)
        if (doc_->isDmrContactSlotUsed(s) && (contacts_ > 0 || s != 0)) {
            if (doc_->GetDmrContactName(s) == name) return "a contact has that name already";
            if (type == ContactCallType::All && doc_->GetDmrContactId(s) == kDmrAllCallId)
                return "there is an all-call contact already";
        }

    MarkersAtRest rest;
    int slot = 0;
    if (contacts_ > 0) {
        const auto added = addDmrContact(*doc_);
        if (!added) return "no room for another contact";
        slot = *added;
    }
    commitDmrContactName(*doc_, slot, name);
    commitDmrContactCallType(*doc_, slot, static_cast<int>(type));
    if (type != ContactCallType::All) {
        std::string shown = std::to_string(doc_->GetDmrContactId(slot));
        commitDmrContactCallId(*doc_, slot, std::to_string(id), shown);
        if (doc_->GetDmrContactId(slot) != id) {
            // Another contact of this call type has the ID: take the entry back out.
            if (contacts_ > 0) deleteDmrContact(*doc_, slot);
            return "a contact of that call type has ID " + std::to_string(id) + " already";
        }
    }
    validateChannelContacts(*doc_);
    ++contacts_;
    return {};
}

Bytes ProgrammedImage::blocks() const {
    const std::uint8_t* from = doc_->at(0);
    // The 56 blocks are copied as one contiguous run starting at block 0.
    return Bytes(from, from + 56 * kBlockSize);
}

}  // namespace cw::radiosim
