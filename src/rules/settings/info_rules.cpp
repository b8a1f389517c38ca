/*
 * Supplies the radio information page with its values and stores its edits. It reads the band
 * model display names from the settings file and copies the document's identity texts and band
 * model indices into one value set. It also stores the serial text, and applies a confirmed band
 * model change that reloads the band limits and writes the band edges into the image as BCD.
 */
#include "rules/settings/info_rules.h"

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "platform/profile.h"

namespace cw {

// At most kMaxBandModels names are read. Each one is cut before the empty check, so the list stops
// only at a missing or empty key.
std::vector<std::string> BandModelNames(const std::string& settingFile, std::string_view section) {
    std::vector<std::string> names;
    for (int i = 0; i < info::kMaxBandModels; ++i) {
        // The key is "fdisp" followed by the index, for example "fdisp3" for i = 3.
        std::string name = profile::getString(settingFile, section, "fdisp" + std::to_string(i));
        if (name.size() > static_cast<std::size_t>(info::kBandModelNameChars))
            name.resize(info::kBandModelNameChars);
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

InformationValues ShowInformationValues(const CDMRDoc& doc) {
    InformationValues v;
    v.model = doc.GetModelText();
    v.serial = doc.GetSerialText();
    v.hostVersion = doc.GetFirmwareText();
    v.programDate = doc.GetProgrammedDateText();
    v.uhfModel = doc.bandLimits().uhfModel;
    v.vhfModel = doc.bandLimits().vhfModel;
    return v;
}

void CommitSerialText(CDMRDoc& doc, std::string_view text) {
    doc.SetSerialText(text);
}

bool ChangeBandModels(CDMRDoc& doc, int uhfModel, int vhfModel,
                      const std::function<bool()>& confirm,
                      const std::function<void()>& updateAllViews) {
    // confirm is called without a check, so it must hold a callable; updateAllViews may be empty.
    // A refusal leaves the document unchanged.
    if (!confirm()) return false;
    BandLimits& limits = doc.bandLimits();
    limits.uhfModel = uhfModel;
    limits.vhfModel = vhfModel;
    // The reload must follow the new indices, because the four FreqToBcd calls below read their
    // edges from limits after it.
    doc.LoadBandLimits();
    doc.SetIdentityFreqRange();  // VHF low and UHF high of the identity record
    FreqToBcd(limits.uhfLow, doc.at(kUhfLowEdgeAt));
    FreqToBcd(limits.uhfHigh, doc.at(kUhfHighEdgeAt));
    FreqToBcd(limits.vhfLow, doc.at(kVhfLowEdgeAt));
    FreqToBcd(limits.vhfHigh, doc.at(kVhfHighEdgeAt));
    if (updateAllViews) updateAllViews();
    return true;
}

}  // namespace cw
