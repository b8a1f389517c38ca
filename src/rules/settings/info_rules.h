#pragma once
// The radio information page's rules, kept apart from its widgets: the two band model lists of
// the settings file, what the page shows, the serial number's store and the band model change.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class CDMRDoc;

namespace info {

// Control ids of template 150.
inline constexpr int kSerial = 4001;
inline constexpr int kModelLabel = 4004;
inline constexpr int kModel = 4005;
inline constexpr int kUhfModels = 4009;
inline constexpr int kVhfModels = 4011;
inline constexpr int kHostVersion = 4015;
inline constexpr int kProgramDate = 4017;

inline constexpr int kMaxBandModels = 16;
inline constexpr int kBandModelNameChars = 29;

}  // namespace info

// The display names of a band model section of the settings file ("modelU", "modelV"): keys
// "fdisp0" to "fdisp15", each cut to 29 bytes, up to the first missing or empty one.
std::vector<std::string> BandModelNames(const std::string& settingFile, std::string_view section);

struct InformationValues {
    std::string model;
    std::string serial;
    std::string hostVersion;
    std::string programDate;
    int uhfModel = -1;  // the list entry to select; one without an entry selects nothing
    int vhfModel = -1;
};
InformationValues ShowInformationValues(const CDMRDoc& doc);

// The serial number edit left: its text stored as the 16-byte fixed text.
void CommitSerialText(CDMRDoc& doc, std::string_view text);

// A band model change: asks `confirm`; on yes the two indices become the document's band
// models, the band limits are loaded again from the settings file, the six band frequencies
// are written (VHF low and UHF high into the identity record, the four band edges into the
// settings block) and `updateAllViews` runs. Returns whether the change was made; on no the
// document is untouched and the page selects the stored indices again.
bool ChangeBandModels(CDMRDoc& doc, int uhfModel, int vhfModel,
                      const std::function<bool()>& confirm,
                      const std::function<void()>& updateAllViews);

}  // namespace cw
