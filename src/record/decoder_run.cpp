#include "record/decoder_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/process.h"

namespace cw {
namespace {

bool isExecutableFile(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::string findDecoder(const std::string& programFolder, const std::string& pathVariable,
                        const std::string& decoderSetting) {
    if (!programFolder.empty()) {
        const auto p = std::filesystem::path(programFolder) / kDecoderName;
        std::error_code ec;
        if (isExecutableFile(p)) return std::filesystem::absolute(p, ec).string();
    }
    std::string_view rest = pathVariable;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;  // would mean the current folder: never searched
        const auto p = std::filesystem::path(dir) / kDecoderName;
        if (p.is_absolute() && isExecutableFile(p)) return p.string();
    }
    if (!decoderSetting.empty()) {
        std::filesystem::path p(decoderSetting);
        if (p.is_relative() && !programFolder.empty()) p = std::filesystem::path(programFolder) / p;
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) p /= kDecoderName;
        if (isExecutableFile(p)) return std::filesystem::absolute(p, ec).string();
    }
    return {};
}

DecodeResult runDecoder(const std::string& decoder, const std::string& workDir,
                        std::chrono::milliseconds limit) {
    const auto output = std::filesystem::path(workDir) / "temp.dat";
    ::unlink(output.c_str());

    DecodeResult result;
    const auto started = std::chrono::steady_clock::now();
    const process::StartResult run =
        process::start(decoder, {"-dec", "temp.bin", "temp.dat"}, workDir);
    if (!run.ok()) {
        result.error = DecodeError::CannotStart;
        result.detail = run.error;
        return result;
    }
    const auto status = process::wait(run.pid, limit);
    result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    if (!status) {
        process::kill(run.pid);
        result.error = DecodeError::TimedOut;
        return result;
    }
    if (!status->success()) {
        result.error = DecodeError::Failed;
        result.detail = status->code;
        return result;
    }
    struct stat st {};
    if (::stat(output.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        result.error = DecodeError::NoOutput;
    return result;
}

}  // namespace cw
