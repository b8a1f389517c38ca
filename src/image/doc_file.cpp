// The document's file side: a new document, the ".dat" configuration file (the raw image with
// the save date stamped into it; no header, no checksum) and the band limits.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <system_error>

#include "image/defaults.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "settings/setting.h"

namespace cw {

namespace {

constexpr std::int32_t kDefaultUhfLow = 40'000'000;
constexpr std::int32_t kDefaultUhfHigh = 52'000'000;  // 520 MHz, wider than a fresh document's
constexpr std::int32_t kDefaultVhfLow = 13'600'000;
constexpr std::int32_t kDefaultVhfHigh = 17'400'000;

// 10 Hz units of a FreqBcd through its text, as every frequency entry reads it: an unset
// (top byte above 0x99) edge gives an empty text and so 0.
std::int32_t bcdUnits(const std::uint8_t* place) {
    return freqTextToUnits(FormatFreqBcd(place)).value_or(0);
}

// Low and high edge of a band model: "value<index>" of the model section, 32 hex digits whose
// bytes 0-3 and 4-7 are the two edges. Nothing when the key is missing or malformed.
bool readBandModel(const char* section, int index, std::int32_t& low, std::int32_t& high) {
    const std::string key = "value" + std::to_string(index);
    const std::string text = profile::getString(g_Setting.sSettingFile, section, key);
    const auto bytes = CSetting::HexToBytes(text);
    if (!bytes) return false;
    low = bcdUnits(bytes->data());
    high = bcdUnits(bytes->data() + 4);
    return true;
}

bool vhfStartsAt108(const ConfigImage& image) {
    return (*image.at(kVhf108FlagAt) & kVhf108FlagMask) != 0;
}

std::function<void(bool)>& openScopeHook() {
    static std::function<void(bool)> hook;
    return hook;
}

// Tells the tests' hook that an open runs, from its first step to its return.
class OpenScope {
  public:
    OpenScope() {
        if (const auto& hook = openScopeHook()) hook(true);
    }
    ~OpenScope() {
        if (const auto& hook = openScopeHook()) hook(false);
    }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;
};

}  // namespace

void setOpenDocumentHookForTesting(std::function<void(bool)> hook) {
    openScopeHook() = std::move(hook);
}

bool CDMRDoc::OnNewDocument() {
    return OnNewDocument(systemClock());
}

bool CDMRDoc::OnNewDocument(Clock& clock) {
    g_Setting.bNewDocOnFileNew = 0;
    bandLimits_.uhfModel = 0;
    bandLimits_.vhfModel = 0;
    LoadBandLimits();
    InitDefaults(clock);
    return true;
}

FileStatus CDMRDoc::OnOpenDocument(const std::string& path) {
    const OpenScope scope;
    const FileStatus noMemory = FileStatus::failure(FileStep::Read, ENOMEM);
    // Read into a new image so that a file that cannot be read leaves the current document
    // untouched; a fresh image is zero, which is what a short file leaves behind it. Without
    // memory for it the file cannot be read in.
    ConfigImage loaded(std::nothrow);
    if (!loaded.valid()) return noMemory;
    // The read, the consistency pass and the checksum set aside memory of their own (names,
    // texts, the list of page states, the block sums): without it the open fails as a whole
    // and the document is as it was. The pass works on the document's own image, so the new
    // image and fresh band limits take the old ones' places for it and give them back should
    // the pass or the sum fail.
    BandLimits limits{};
    bool swapped = false;
    std::uint64_t sum = 0;
    try {
        std::size_t bytesRead = 0;
        if (FileStatus status = readLargeFileInto(path, loaded.bytes(), bytesRead); !status)
            return status;
        std::swap(image_, loaded);
        std::swap(bandLimits_, limits);
        swapped = true;
        ValidateImage();
        sum = image_.checksum();
    } catch (const std::bad_alloc&) {
        if (swapped) {
            std::swap(image_, loaded);
            std::swap(bandLimits_, limits);
        }
        return noMemory;
    }
    loadedChecksum_ = sum;
    g_Setting.bDataLoaded = 1;
    g_Setting.bSaveAsNeeded = 0;
    return {};
}

FileStatus CDMRDoc::OnSaveDocument(const std::string& path) {
    return OnSaveDocument(path, systemClock());
}

FileStatus CDMRDoc::OnSaveDocument(const std::string& path, Clock& clock) {
    const std::string target = datPath(path);
    const auto slash = target.rfind('/');
    g_Setting.sBinDir = slash == std::string::npos ? std::string() : target.substr(0, slash);

    std::uint8_t* date = image_.at(kProgramDateAt);
    std::array<std::uint8_t, kProgramDateSize> before;
    std::memcpy(before.data(), date, before.size());
    SetFixedText(programDateText(clock), kProgramDateSize, date);

    const FileStatus status = replaceFile(target, image_.bytes());
    // A failed save leaves the document as it was: only a saved image carries the new date.
    if (!status) std::memcpy(date, before.data(), before.size());
    return status;
}

std::string CDMRDoc::datPath(const std::string& path) {
    // Case-sensitive on purpose: "x.DAT" becomes "x.DAT.dat", as files were always named.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".dat") == 0) return path;
    return path + ".dat";
}

void CDMRDoc::LoadBandLimits() {
    // The flag is read from the image as it stands, before any defaults are written.
    const bool vhf108 = vhfStartsAt108(image_);
    bandLimits_.uhfLow = kDefaultUhfLow;
    bandLimits_.uhfHigh = kDefaultUhfHigh;
    bandLimits_.vhfLow = vhf108 ? kVhfLow108 : kDefaultVhfLow;
    bandLimits_.vhfHigh = kDefaultVhfHigh;
    if (bandLimits_.uhfModel >= 0)
        readBandModel("modelU", bandLimits_.uhfModel, bandLimits_.uhfLow, bandLimits_.uhfHigh);
    if (bandLimits_.vhfModel >= 0) {
        readBandModel("modelV", bandLimits_.vhfModel, bandLimits_.vhfLow, bandLimits_.vhfHigh);
        if (vhf108) bandLimits_.vhfLow = kVhfLow108;
    }
}

void CDMRDoc::LoadBandLimitsFromImage() {
    // Whole megahertz: the text up to its point; an unset edge reads as 0.
    auto wholeMHz = [](const std::string& text) {
        return static_cast<std::int32_t>(std::atoi(text.c_str())) * 100'000;
    };
    bandLimits_.uhfLow = wholeMHz(GetUhfLimitText(0));
    bandLimits_.uhfHigh = wholeMHz(GetUhfLimitText(1));
    bandLimits_.vhfLow = wholeMHz(GetVhfLimitText(0));
    bandLimits_.vhfHigh = wholeMHz(GetVhfLimitText(1));
    if (vhfStartsAt108(image_)) bandLimits_.vhfLow = kVhfLow108;
}

std::string CDMRDoc::GetUhfLimitText(int which) const {
    return FormatFreqBcd(image_.at(kUhfLowEdgeAt + 4u * static_cast<std::uint32_t>(which != 0)));
}

std::string CDMRDoc::GetVhfLimitText(int which) const {
    return FormatFreqBcd(image_.at(kVhfLowEdgeAt + 4u * static_cast<std::uint32_t>(which != 0)));
}

std::string CDMRDoc::GetProgrammedDateText() const {
    return GetFixedText(kProgramDateSize, image_.at(kProgramDateAt));
}

}  // namespace cw
