// libFuzzer target: what record reads that it did not write itself. The input becomes record's
// settings file and language file in a program folder of its own, and then a directory block
// and a call header as the radio would send them. Start-up reads the settings and the language
// file, every lookup the window makes runs over them, each message text is built, and the two
// blocks are decoded as the download decodes them.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/record_download.h"
#include "record/record_layout.h"
#include "record/record_message.h"
#include "record/record_setting.h"
#include "settings/link_settings.h"

namespace {

using namespace cw;

const std::string& programFolder() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/record_files_fuzz.XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) std::abort();
        std::filesystem::create_directories(std::string(buf.data()) + "/Data");
        return std::string(buf.data());
    }();
    return dir;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
}

// Takes the next part of the input: its length is the first two bytes (little-endian).
std::pair<const std::uint8_t*, std::size_t> part(const std::uint8_t*& p, std::size_t& n) {
    if (n < 2) return {p, 0};
    std::size_t len = std::size_t{p[0]} | std::size_t{p[1]} << 8;
    p += 2;
    n -= 2;
    if (len > n) len = n;
    const auto* at = p;
    p += len;
    n -= len;
    return {at, len};
}

constexpr const char* kKeys[] = {
    "TITLE",          "IDS_CONNECT_RADIO",      "IDS_INIT_DATABASE_FAILED", "IDS_REAR",
    "IDS_ERROR",      "IDS_ERR_DATA_FILE",      "IDS_CALL_LENGTH_BAD",      "IDS_QUERY_INCOMPLETE",
    "IDS_STORE_BUSY", "IDS_STORE_WRITE_FAILED", "IDS_ERR_OPENFILE",         "IDS_PLAY_RECORN",
};
constexpr const char* kLists[] = {"Record_List", "CallWay", "CallType", "RecordType"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = programFolder();
    const auto [settings, settingsSize] = part(data, size);
    const auto [language, languageSize] = part(data, size);
    writeFile(dir + "/Data/setting.ini", settings, settingsSize);
    // The language the settings name is looked for; the locale's choice is there.
    writeFile(dir + "/Data/lang_en.lng", language, languageSize);

    CRecordSetting setting;
    LinkSettings link;
    RecordSetupOptions options;
    options.programDir = dir;
    options.locale = "en_US.UTF-8";
    if (setting.LoadSetup(link, options) == RecordSetupStatus::Ok) {
        if (setting.sLangFile.rfind(dir + "/Data/", 0) != 0) __builtin_trap();
        for (const char* key : kKeys) {
            const std::string text = setting.GetLangString(key);
            if (text.size() >= 1000) __builtin_trap();
            RecordMessageText(text, {key, "/x/Data.dat", "open: reason"});
        }
        for (const char* list : kLists)
            for (int n = 0; n < 64 && !setting.GetLangItem(list, n).empty(); ++n) {
            }
        for (int id : {102, 1021, 1038, 1019, 287, 1, 2}) setting.GetLangResource(id);
    }

    // A directory and a header as the radio sends them (missing bytes erased: 0xFF).
    std::array<std::uint8_t, kRecordBlockSize> directory;
    std::array<std::uint8_t, kRecordBlockSize> header;
    directory.fill(0xFF);
    header.fill(0xFF);
    const auto [dirBytes, dirSize] = part(data, size);
    std::copy_n(dirBytes, std::min(dirSize, directory.size()), directory.begin());
    std::copy_n(data, std::min(size, header.size()), header.begin());

    const auto entries =
        DecodeRecordDirectory(std::span<const std::uint8_t>(directory.data(), kDirectoryReadSize));
    if (entries.size() > kDirectoryEntries) __builtin_trap();
    for (std::uint16_t e : entries)
        if (e > kLastRecordBlockNumber) __builtin_trap();
    const CallRecordHeader h = DecodeCallRecordHeader(RecordBlock(header));
    if (h.voiceBlocks.size() > kVoiceListEntries) __builtin_trap();
    for (std::uint16_t k : h.voiceBlocks) {
        if (k > kLastRecordBlockNumber) __builtin_trap();
        // A block the frame cannot carry is refused, never asked for at a cut address.
        if (FitsReadFrame(RecordBlockAddress(k), kRecordBlockSize) &&
            RecordBlockAddress(k) >= 0x1000000)
            __builtin_trap();
    }
    const CallRecord row = MakeCallRecord(h, 0, 0);
    if (row.sTime != FormatRecordTime(RecordBlock(header))) __builtin_trap();
    if (VoiceBlockUsed(RecordBlock(header)) > kVoiceBytesPerBlock) __builtin_trap();
    return 0;
}
