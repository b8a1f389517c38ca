#include "record/decoder_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/process.h"

namespace cw {
namespace {

// The C library's own texts, not the locale's translations, as every other reason the
// program gives.
std::string errorText(int error) {
    if (const char* text = strerrordesc_np(error)) return text;
    return "error " + std::to_string(error);
}

// Why `p` cannot be run as the decoder, in the words of a decoder that cannot be started;
// empty when it can.
std::string runFault(const std::filesystem::path& p) {
    struct stat st {};
    int error = 0;
    if (::stat(p.c_str(), &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        return "cannot be started: not a regular file";
    } else if (::access(p.c_str(), X_OK) != 0) {
        error = errno;
    }
    return error ? "cannot be started: " + errorText(error) : std::string();
}

bool isExecutableFile(const std::filesystem::path& p) {
    return runFault(p).empty();
}

std::string signalText(int signal) {
    std::string text = "signal " + std::to_string(signal);
    if (const char* name = sigdescr_np(signal)) text += std::string(" (") + name + ")";
    return text;
}

std::string durationText(std::chrono::milliseconds d) {
    if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + " s";
    return std::to_string(d.count()) + " ms";
}

// What a decoder left where its output should be, when that is not a file that can be read
// as PCM. A FIFO would block the reader, a device never ends: neither is opened.
std::string outputFault(const std::filesystem::path& output) {
    struct stat st {};
    if (::stat(output.c_str(), &st) != 0)
        return errno == ENOENT ? "not written by the decoder" : errorText(errno);
    const char* kind = S_ISFIFO(st.st_mode)                         ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISDIR(st.st_mode)                        ? "a folder"
                       : S_ISREG(st.st_mode)                        ? nullptr
                                                                    : "a special file";
    return kind ? std::string("not a regular file but ") + kind : std::string();
}

}  // namespace

DecoderSearch findDecoder(const std::string& programFolder, const std::string& pathVariable,
                          const std::string& decoderSetting) {
    std::error_code ec;
    if (!programFolder.empty()) {
        const auto p = std::filesystem::path(programFolder) / kDecoderName;
        if (isExecutableFile(p)) return {std::filesystem::absolute(p, ec).string(), {}, {}};
    }
    std::string_view rest = pathVariable;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;  // would mean the current folder: never searched
        const auto p = std::filesystem::path(dir) / kDecoderName;
        if (p.is_absolute() && isExecutableFile(p)) return {p.string(), {}, {}};
    }
    if (decoderSetting.empty()) return {};
    // The user named a decoder: when it cannot be run, the message says why rather than ask
    // for one.
    std::filesystem::path p(decoderSetting);
    if (p.is_relative() && !programFolder.empty()) p = std::filesystem::path(programFolder) / p;
    p = std::filesystem::absolute(p, ec);
    if (std::filesystem::is_directory(p, ec)) {
        struct stat st {};
        if (::lstat((p / kDecoderName).c_str(), &st) != 0) {
            // Only a look that found nothing says the folder has none: a folder the user may
            // not search could hold one.
            if (errno != ENOENT)
                return {{}, p.string(), "a folder that cannot be searched: " + errorText(errno)};
            return {{}, p.string(), std::string("a folder without ") + kDecoderName + " in it"};
        }
        p /= kDecoderName;
    }
    std::string fault = runFault(p);
    if (fault.empty()) return {p.string(), {}, {}};
    return {{}, p.string(), std::move(fault)};
}

DecodeResult runDecoder(const std::string& decoder, const std::string& workDir,
                        std::chrono::milliseconds limit) {
    const auto output = std::filesystem::path(workDir) / "temp.dat";
    ::unlink(output.c_str());

    DecodeResult result;
    auto failed = [&result](DecodeError error, std::string file, std::string reason) {
        result.error = error;
        result.file = std::move(file);
        result.reason = std::move(reason);
        return result;
    };
    const auto started = std::chrono::steady_clock::now();
    const process::StartResult run =
        process::start(decoder, {"-dec", "temp.bin", "temp.dat"}, workDir);
    if (!run.ok()) {
        result.detail = run.error;
        return failed(DecodeError::CannotStart, decoder,
                      "cannot be started: " + errorText(run.error));
    }
    const auto status = process::wait(run.pid, limit);
    result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    if (!status) {
        process::kill(run.pid);
        return failed(DecodeError::TimedOut, decoder,
                      "still running after " + durationText(limit) + "; it was ended");
    }
    if (!status->success()) {
        result.detail = status->code;
        return failed(DecodeError::Failed, decoder,
                      status->exited ? "ended with exit status " + std::to_string(status->code)
                                     : "ended by " + signalText(status->code));
    }
    if (std::string fault = outputFault(output); !fault.empty())
        return failed(DecodeError::NoOutput, output.string(), std::move(fault));
    return result;
}

}  // namespace cw
