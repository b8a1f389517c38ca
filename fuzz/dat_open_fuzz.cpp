// libFuzzer target: opening a ".dat" file and the consistency pass that follows. The input
// patches a new document's blocks and the start of its local contact list (a file shorter
// than the image loads what it holds); after the open has repaired the image, a second pass
// must find nothing left to repair.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/config_image.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "platform/safe_file.h"

namespace {

// Blocks 0 to 55, the local contact header and the first 200 contacts.
constexpr std::size_t kFileSize = cw::kLocalContactAreaAt + 16 + 92 * 200;

const std::vector<std::uint8_t>& baseImage() {
    static const std::vector<std::uint8_t> base = [] {
        cw::CDMRDoc doc;
        doc.OnNewDocument();
        return std::vector<std::uint8_t>(doc.image().at(0), doc.image().at(0) + kFileSize);
    }();
    return base;
}

int memFile() {
    static int fd = memfd_create("dat_open_fuzz", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is a list of patches: a 24-bit offset, a length byte, then that many bytes.
    std::vector<std::uint8_t> file = baseImage();
    for (std::size_t i = 0; i + 4 <= size;) {
        const std::size_t at =
            (std::size_t{data[i]} << 16 | std::size_t{data[i + 1]} << 8 | data[i + 2]) % kFileSize;
        const std::size_t n = std::min<std::size_t>(data[i + 3], size - i - 4);
        const std::size_t fit = std::min(n, kFileSize - at);
        std::memcpy(file.data() + at, data + i + 4, fit);
        i += 4 + n;
    }
    const int fd = memFile();
    if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
    if (pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size())) return 0;

    static cw::CDMRDoc* doc = new cw::CDMRDoc;
    if (!doc->OnOpenDocument("/proc/self/fd/" + std::to_string(fd))) return 0;
    static cw::ConfigImage* repaired = new cw::ConfigImage;
    std::memcpy(repaired->data(), doc->image().data(), cw::ConfigImage::size());
    doc->ValidateImage();
    if (!(doc->image() == *repaired)) __builtin_trap();
    return 0;
}
