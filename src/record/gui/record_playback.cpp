/*
 * Decodes a call's stored bytes into a WAV file in the work folder, then plays it or copies it,
 * and moves the host's position bar on a 200 ms timer. MakeWaveFile is the shared step: PlayRecord
 * and SaveAs use wavPath_ only when it returns true. PlayRecord then takes the start tick that
 * OnTimer measures against m_nPlayLength. Every failure is reported here in a message box, in the
 * language file's words.
 */
#include "record/gui/record_playback.h"

#include <QProgressBar>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "record/gui/busy_wait.h"
#include "record/record_message.h"
#include "record/record_setting.h"
#include "record/wav_file.h"
#include "record/wave_maker.h"
#include "widgets/message_box.h"

namespace cw {

RecordPlayback::RecordPlayback(CRecordSetting& setting, Host host, QObject* parent)
    : QObject(parent), rs_(setting), host_(std::move(host)), clock_(&systemClock()) {
    // Only set up here; PlayRecord starts the timer once playback has begun.
    timer_.setInterval(kTimerMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
}

RecordPlayback::~RecordPlayback() {
    timer_.stop();
    if (player_) player_->close();
}

RecordPlayer& RecordPlayback::player() {
    // Made on first use, so a player handed in by setPlayer beforehand is the one used.
    if (!player_) player_ = makeQtRecordPlayer();
    return *player_;
}

void RecordPlayback::showError(const std::string& text) {
    MessageBoxText(host_.window, text, rs_.sTitle, MsgButtons::Ok, MsgIcon::Error);
}

std::string RecordPlayback::decoderMessage(const char* key, const std::string& file,
                                           const DecoderReason& reason) const {
    RecordMessage m{{}, file, reason.system};
    // The language's words for the decoder fault become the phrase, and the system's own text
    // stays in the third field.
    m.phrase = rs_.GetLangString(decoderFaultKey(reason.fault));
    return RecordMessageText(rs_.GetLangString(key), m);
}

std::string RecordPlayback::playerMessage() {
    RecordPlayer& p = player();
    const PlayerFault fault = p.fault();
    // With no program fault, the message carries only the player's file and error text.
    const std::string text =
        fault == PlayerFault::None ? "" : rs_.GetLangString(playerFaultKey(fault));
    return RecordMessageText(text, {{}, p.faultFile(), p.errorText()});
}

bool RecordPlayback::MakeWaveFile(int row) {
    // An out-of-range row fails with no message box, unlike every later failure.
    if (row < 0 || row >= rs_.Records.count()) return false;
    const CallRecord& call = rs_.Records[row];
    WaveJob job;
    job.dataPath = rs_.sDataFile;
    job.position = call.lDataPosition;
    job.length = call.lDataLength;
    int folderError = 0;
    // folderError is read only for WaveError::NoWorkFolder.
    job.workFolder = work_.path(&folderError);
    // An unset PATH becomes an empty string, so findDecoder is never handed a null pointer.
    const char* pathVariable = std::getenv("PATH");
    const DecoderSearch decoder =
        findDecoder(rs_.sAppDir, pathVariable ? pathVariable : "",
                    profile::getString(rs_.sSettingFile, "setup", "decoder"));
    job.decoder = decoder.path;
    job.timeLimit = limit_;

    WaveResult result;
    // The decode runs through runWhileBusy; result is read only after it returns.
    runWhileBusy([&] { result = makeWaveFile(job); });

    switch (result.error) {
        case WaveError::None:
            break;
        case WaveError::NoWorkFolder:
            showError(rs_.GetLangString("IDS_WAVE_FILE_FAILED") + "\n" +
                      gbk::systemText(FileStatus::failure(FileStep::Open, folderError).message()));
            return false;
        case WaveError::DataFile:
            showError(RecordMessageText(rs_.GetLangString("IDS_ERR_OPENFILE"),
                                        {{}, job.dataPath, result.file.message()}));
            return false;
        case WaveError::CallLength:
            showError(RecordMessageText(rs_.GetLangString("IDS_CALL_LENGTH_BAD"),
                                        {{}, job.dataPath, {}}));
            return false;
        case WaveError::Unpack:
        case WaveError::Wave:
            showError(rs_.GetLangString("IDS_WAVE_FILE_FAILED") + "\n" +
                      gbk::systemText(result.file.message()));
            return false;
        case WaveError::DecoderNotFound:
            // The user named a decoder that cannot be run: that one and why, as for a decoder
            // that fails, rather than a request to name one.
            if (!decoder.named.empty()) {
                showError(decoderMessage("IDS_DECODER_FAILED", decoder.named, decoder.reason));
                return false;
            }
            // The settings file named is the one read here: the user's copy when installed.
            showError(RecordMessageText(rs_.GetLangString("IDS_DECODER_NOT_FOUND"),
                                        {{}, rs_.sSettingFile, {}}));
            return false;
        case WaveError::Decoder: {
            // A decode that ran out of time gets its own message; every other decoder failure
            // shares IDS_DECODER_FAILED.
            const char* key = result.decode.error == DecodeError::TimedOut ? "IDS_DECODER_TIMEOUT"
                                                                           : "IDS_DECODER_FAILED";
            showError(decoderMessage(key, result.decode.file, result.decode.reason));
            return false;
        }
    }
    // Reached only on WaveError::None, so a failed decode leaves the previous length and path in
    // place.
    m_nPlayLength = result.lengthMs;
    wavPath_ = result.wavPath;
    return true;
}

void RecordPlayback::PlayRecord(int row) {
    timer_.stop();
    // Without its sound module the player only says why; each Play looks for the module
    // again, so libraries installed meanwhile are used without a restart.
    if (player_ && player_->moduleMissing()) player_.reset();
    // The player lets go of the old "temp.wav" before MakeWaveFile writes it anew.
    player().close();
    if (!MakeWaveFile(row)) return;
    if (!player().open(wavPath_)) {
        MessageBoxText(host_.window, playerMessage(), "Error", MsgButtons::Ok);
        return;
    }
    player().play();
    if (host_.setStatus) {
        char number[16];
        // Rows are shown counted from one: row 0 reads ": 1".
        std::snprintf(number, sizeof number, ": %d", row + 1);
        host_.setStatus(rs_.GetLangString("IDS_PLAY_RECORN") + number);
    }
    // The tick is taken once play has started, so the bar measures from then.
    m_dwStartTick = clock_->nowMs();
    timer_.start();
}

void RecordPlayback::Stop() {
    timer_.stop();
    if (player_) player_->close();
}

void RecordPlayback::SaveAs(int row, const std::string& target) {
    // The player must not hold "temp.wav" while it is written anew.
    Stop();
    if (!MakeWaveFile(row)) return;
    const FileStatus st = saveWavFileAs(wavPath_, target);
    if (!st)
        showError(rs_.GetLangString("IDS_SAVE_WAVE_FAILED") + "\n" + gbk::systemText(target) +
                  "\n" + gbk::systemText(st.message()));
}

void RecordPlayback::OnTimer() {
    // Unsigned milliseconds, as a tick count wraps.
    const auto elapsed = static_cast<std::uint32_t>(clock_->nowMs() - m_dwStartTick);
    // A length of zero (nothing decoded yet) ends the timer at once with the bar full, which also
    // keeps the division below from running.
    if (m_nPlayLength == 0 || elapsed > m_nPlayLength) {
        timer_.stop();
        if (host_.position) host_.position->setValue(kPositionRange);
        return;
    }
    // 64-bit product: a long call must not wrap the position back to the start.
    const auto pos = static_cast<std::uint64_t>(elapsed) * kPositionRange / m_nPlayLength;
    if (host_.position) host_.position->setValue(static_cast<int>(pos));
}

}  // namespace cw
