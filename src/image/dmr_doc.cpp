#include "image/dmr_doc.h"

#include <new>

#include "image/encodings.h"

namespace cw {

// A fresh image is zero, so it never carries the 108 MHz flag: the VHF band starts at 136 MHz.
// (Not reading the flag keeps the image's pages untouched until they are used.)
CDMRDoc::CDMRDoc() = default;

CDMRDoc::CDMRDoc(ConfigImage image) : image_(std::move(image)) {}

std::unique_ptr<CDMRDoc> CDMRDoc::Make() {
    ConfigImage image(std::nothrow);
    if (!image.valid()) return nullptr;
    return std::unique_ptr<CDMRDoc>(new (std::nothrow) CDMRDoc(std::move(image)));
}

CDMRDoc::~CDMRDoc() = default;

int CDMRDoc::CheckFreqText(std::string_view text) const {
    return cw::CheckFreqText(text, bandLimits_, GetModelText());
}

std::string CDMRDoc::FormatBandLimit(int result) const {
    return cw::FormatBandLimit(result, bandLimits_, GetModelText());
}

std::string CDMRDoc::FormatCalibTenths(std::uint32_t offset) const {
    return cw::FormatCalibTenths(image_.at(kCalibrationAt + offset));
}

std::string CDMRDoc::GetCalibFreqText(std::uint32_t offset) const {
    return cw::FormatFreqBcd(image_.at(kCalibrationAt + offset));
}

std::string CDMRDoc::FormatCalibMHz(std::uint32_t offset) const {
    return cw::FormatCalibMHz(image_.at(kCalibrationAt + offset));
}

bool CDMRDoc::SetCalibMHzText(std::string_view text, std::uint32_t offset) {
    return cw::SetCalibMHzText(text, image_.at(kCalibrationAt + offset));
}

}  // namespace cw
