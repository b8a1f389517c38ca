/*
 * Locates the decoder program and runs it to turn temp.bin into temp.dat in a work folder.
 * findDecoder tries the program folder, then absolute PATH entries, then the user's setting. Only
 * for the setting does it return why the decoder cannot be used, as a DecoderFault with an error
 * text. runDecoder removes the old output, starts the decoder, kills it when the time limit
 * passes, and accepts only a clean exit that left a regular temp.dat. decoderFaultKey maps each
 * fault to a message key.
 */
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
    // An unknown number gives null, so the text falls back to "error 123".
    if (const char* text = strerrordesc_np(error)) return text;
    return "error " + std::to_string(error);
}

// Why `p` cannot be run as the decoder; none when it can.
DecoderReason runFault(const std::filesystem::path& p) {
    struct stat st {};
    int error = 0;
    // stat follows links, so a link to an executable file passes and a dangling one fails with
    // ENOENT.
    if (::stat(p.c_str(), &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        return {DecoderFault::NotARegularFile, {}};
    } else if (::access(p.c_str(), X_OK) != 0) {
        error = errno;
    }
    if (error) return {DecoderFault::CannotStart, errorText(error)};
    return {};
}

bool isExecutableFile(const std::filesystem::path& p) {
    return runFault(p).fault == DecoderFault::None;
}

std::string signalText(int signal) {
    std::string text = std::to_string(signal);
    // E.g. 9 gives "9 (Killed)"; an unknown signal has no description and stays a bare number.
    if (const char* name = sigdescr_np(signal)) text += std::string(" (") + name + ")";
    return text;
}

std::string durationText(std::chrono::milliseconds d) {
    // E.g. 30000 ms gives "30 s" while 1500 ms stays "1500 ms".
    if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + " s";
    return std::to_string(d.count()) + " ms";
}

// What a decoder left where its output should be, when that is not a file that can be read
// as PCM. A FIFO would block the reader, a device never ends: neither is opened.
DecoderReason outputFault(const std::filesystem::path& output) {
    struct stat st {};
    if (::stat(output.c_str(), &st) != 0) {
        const int error = errno;
        // A missing output after a clean exit means the decoder wrote nothing.
        if (error == ENOENT) return {DecoderFault::NotWritten, {}};
        return {DecoderFault::CannotBeLookedAt, errorText(error)};
    }
    if (S_ISREG(st.st_mode)) return {};
    const DecoderFault kind = S_ISFIFO(st.st_mode)   ? DecoderFault::OutputIsFifo
                              : S_ISSOCK(st.st_mode) ? DecoderFault::OutputIsSocket
                              : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)
                                  ? DecoderFault::OutputIsDevice
                              : S_ISDIR(st.st_mode) ? DecoderFault::OutputIsFolder
                                                    : DecoderFault::OutputIsSpecial;
    return {kind, {}};
}

}  // namespace

const char* decoderFaultKey(DecoderFault fault) {
    switch (fault) {
        case DecoderFault::None:
            // None has no message key; the return after the switch covers values outside the
            // enumerators.
            return "";
        case DecoderFault::CannotStart:
            return "IDS_DECODER_CANNOT_START";
        case DecoderFault::NotARegularFile:
            return "IDS_DECODER_NOT_A_FILE";
        case DecoderFault::CannotBeLookedAt:
            return "IDS_DECODER_CANNOT_LOOK";
        case DecoderFault::FolderNotSearchable:
            return "IDS_DECODER_FOLDER_LOCKED";
        case DecoderFault::FolderWithoutDecoder:
            return "IDS_DECODER_FOLDER_EMPTY";
        case DecoderFault::StillRunning:
            return "IDS_DECODER_STILL_RUNNING";
        case DecoderFault::ExitStatus:
            return "IDS_DECODER_EXIT_STATUS";
        case DecoderFault::Signal:
            return "IDS_DECODER_SIGNAL";
        case DecoderFault::NotWritten:
            return "IDS_DECODER_NOT_WRITTEN";
        case DecoderFault::OutputIsFifo:
            return "IDS_DECODER_OUTPUT_FIFO";
        case DecoderFault::OutputIsSocket:
            return "IDS_DECODER_OUTPUT_SOCKET";
        case DecoderFault::OutputIsDevice:
            return "IDS_DECODER_OUTPUT_DEVICE";
        case DecoderFault::OutputIsFolder:
            return "IDS_DECODER_OUTPUT_FOLDER";
        case DecoderFault::OutputIsSpecial:
            return "IDS_DECODER_OUTPUT_SPECIAL";
    }
    return "";
}

DecoderSearch findDecoder(const std::string& programFolder, const std::string& pathVariable,
                          const std::string& decoderSetting) {
    std::error_code ec;
    if (!programFolder.empty()) {
        // A relative program folder is made absolute, so the result does not depend on the working
        // folder.
        const auto p = std::filesystem::path(programFolder) / kDecoderName;
        if (isExecutableFile(p)) return {std::filesystem::absolute(p, ec).string(), {}, {}};
    }
    std::string_view rest = pathVariable;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Entries end at each colon, e.g. "/usr/bin::/bin" gives "/usr/bin", an empty entry, then
        // "/bin".
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;  // would mean the current folder: never searched
        const auto p = std::filesystem::path(dir) / kDecoderName;
        // Relative entries are skipped like empty ones, so only absolute folders are searched.
        if (p.is_absolute() && isExecutableFile(p)) return {p.string(), {}, {}};
    }
    if (decoderSetting.empty()) return {};
    // The user named a decoder: when it cannot be run, the message says why rather than ask
    // for one.
    std::filesystem::path p(decoderSetting);
    // A relative setting is taken from the program folder, not the working folder.
    if (p.is_relative() && !programFolder.empty()) p = std::filesystem::path(programFolder) / p;
    p = std::filesystem::absolute(p, ec);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        // A path whose folders may not be searched is not known to be missing: the message
        // says it cannot be looked at, and why.
        const int error = errno;
        // ENOENT falls through to runFault, which stats again and reports CannotStart with that
        // text.
        if (error != ENOENT)
            return {{}, p.string(), {DecoderFault::CannotBeLookedAt, errorText(error)}};
    } else if (S_ISDIR(st.st_mode)) {
        // lstat, so even a dangling link named like the decoder counts as present; runFault then
        // reports why it cannot run.
        if (::lstat((p / kDecoderName).c_str(), &st) != 0) {
            // Only a look that found nothing says the folder has none: a folder the user may
            // not search could hold one.
            const int error = errno;
            if (error != ENOENT)
                return {{}, p.string(), {DecoderFault::FolderNotSearchable, errorText(error)}};
            return {{}, p.string(), {DecoderFault::FolderWithoutDecoder, {}}};
        }
        // A folder holding the decoder is resolved to that file, which is then checked like a
        // named one.
        p /= kDecoderName;
    }
    DecoderReason fault = runFault(p);
    if (fault.fault == DecoderFault::None) return {p.string(), {}, {}};
    return {{}, p.string(), std::move(fault)};
}

DecodeResult runDecoder(const std::string& decoder, const std::string& workDir,
                        std::chrono::milliseconds limit) {
    // The decoder gets names relative to workDir, so its output is looked for there; an earlier
    // temp.dat is removed first so it cannot pass for new output.
    const auto output = std::filesystem::path(workDir) / "temp.dat";
    ::unlink(output.c_str());

    DecodeResult result;
    // Each failure sets error, file and reason together and returns a copy, keeping elapsed and
    // detail set before it.
    auto failed = [&result](DecodeError error, std::string file, DecoderReason reason) {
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
                      {DecoderFault::CannotStart, errorText(run.error)});
    }
    const auto status = process::wait(run.pid, limit);
    result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    if (!status) {
        process::kill(run.pid);
        return failed(DecodeError::TimedOut, decoder,
                      {DecoderFault::StillRunning, durationText(limit)});
    }
    if (!status->success()) {
        // code is the exit status after a normal exit, otherwise the signal number that ended the
        // process.
        result.detail = status->code;
        return failed(DecodeError::Failed, decoder,
                      status->exited
                          ? DecoderReason{DecoderFault::ExitStatus, std::to_string(status->code)}
                          : DecoderReason{DecoderFault::Signal, signalText(status->code)});
    }
    // Only a clean exit reaches this check; a regular temp.dat returns the result with error left
    // at its default.
    if (DecoderReason fault = outputFault(output); fault.fault != DecoderFault::None)
        return failed(DecodeError::NoOutput, output.string(), std::move(fault));
    return result;
}

}  // namespace cw
