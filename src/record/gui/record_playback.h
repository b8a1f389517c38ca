#pragma once
// The record dialog's playback and WAV export: the sound player, the playback position on
// timer 3 (200 ms) with its start tick and length, and the private work folder. The dialog's
// Play, Stop and Save As handlers check the selected row and ask for the file name; this part
// does the rest and shows its own messages.
//
// A call is decoded on a worker thread while the dialog keeps painting under the wait cursor;
// only a complete decode is played or saved. Clock, player and the decoder's time limit can
// be replaced (tests use virtual time, a fake player and short limits).

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "record/decoder_run.h"
#include "record/gui/record_player.h"
#include "record/work_folder.h"

class QProgressBar;
class QWidget;

namespace cw {

class Clock;
class CRecordSetting;

class RecordPlayback : public QObject {
  public:
    struct Host {
        QWidget* window = nullptr;                          // parent of the message boxes
        QProgressBar* position = nullptr;                   // playback position 1037, range 0..1024
        std::function<void(const std::string&)> setStatus;  // playback status 1036 (GBK)
    };
    static constexpr int kTimerMs = 200;
    static constexpr int kPositionRange = 1024;

    RecordPlayback(CRecordSetting& setting, Host host, QObject* parent = nullptr);
    ~RecordPlayback() override;

    // Decodes the call of list row `row` and plays it from the start; whatever played before
    // is closed first.
    void PlayRecord(int row);
    // Stops the position timer and closes the player; the position bar keeps its place.
    void Stop();
    // Writes the call of list row `row` as a WAV file at `target`, replacing a file of that
    // name. Playback is stopped and the player closed first.
    void SaveAs(int row, const std::string& target);
    // Builds "temp.wav" for list row `row` in the work folder; false (after its message) when
    // any step fails.
    bool MakeWaveFile(int row);
    // Timer 3: moves the position bar; at the end (or with no length) stops the timer.
    void OnTimer();

    bool timerRunning() const { return timer_.isActive(); }
    std::uint32_t playLengthMs() const { return m_nPlayLength; }
    const std::string& workFolder() { return work_.path(); }

    // Replacements for tests.
    void setClock(Clock& clock) { clock_ = &clock; }
    void setPlayer(std::unique_ptr<RecordPlayer> player) { player_ = std::move(player); }
    void setDecoderTimeLimit(std::chrono::milliseconds limit) { limit_ = limit; }

  private:
    void showError(const std::string& text);
    // The message of `key` naming `file`, with why the decoder failed in the language's words.
    std::string decoderMessage(const char* key, const std::string& file,
                               const DecoderReason& reason) const;
    // Why the player could not open the file, as the decoder's messages say it: the program's
    // own reason in the language's words, the file it concerns, then the player's or the
    // system's words, each on a line of its own when there is one.
    std::string playerMessage();
    RecordPlayer& player();

    CRecordSetting& rs_;
    Host host_;
    Clock* clock_;
    std::unique_ptr<RecordPlayer> player_;  // made on first use
    std::chrono::milliseconds limit_ = kDecoderTimeLimit;
    WorkFolder work_;
    std::string wavPath_;  // the last "temp.wav" written
    QTimer timer_;         // timer 3
    std::int64_t m_dwStartTick = 0;
    std::uint32_t m_nPlayLength = 0;
};

}  // namespace cw
