// The sound module of `record`: the player built on Qt Multimedia. It is a library of its own,
// loaded at the first playback (record_player.cpp), so that starting the program does not load
// Qt Multimedia and the sound and network libraries under it.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>

#include "record/gui/record_player.h"

namespace cw {
namespace {

// Loading a file is asynchronous in Qt Multimedia; opening waits for it (a local file takes
// milliseconds) so that a file the player cannot read is reported at once, as opening was.
constexpr int kOpenWaitMs = 5000;

class QtRecordPlayer final : public RecordPlayer {
  public:
    QtRecordPlayer() { player_.setAudioOutput(&output_); }

    bool open(const std::string& wavPath) override {
        close();
        error_.clear();
        fault_ = PlayerFault::None;
        file_.clear();
        // Without an output device Qt's players fail later, some by crashing: say so now.
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            fault_ = PlayerFault::NoOutputDevice;
            return false;
        }
        output_.setDevice(QMediaDevices::defaultAudioOutput());
        QEventLoop loop;
        bool failed = false;
        auto done = [&] {
            const auto s = player_.mediaStatus();
            if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
                s == QMediaPlayer::InvalidMedia || failed)
                loop.quit();
        };
        auto c1 = QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &loop, done);
        auto c2 = QObject::connect(&player_, &QMediaPlayer::errorOccurred, &loop,
                                   [&](QMediaPlayer::Error, const QString& text) {
                                       failed = true;
                                       error_ = text.toStdString();
                                       loop.quit();
                                   });
        QTimer::singleShot(kOpenWaitMs, &loop, &QEventLoop::quit);
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(wavPath)));
        const auto s = player_.mediaStatus();
        if (!failed && s != QMediaPlayer::LoadedMedia && s != QMediaPlayer::BufferedMedia &&
            s != QMediaPlayer::InvalidMedia)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        QObject::disconnect(c1);
        QObject::disconnect(c2);

        const auto status = player_.mediaStatus();
        if (!failed &&
            (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia))
            return true;
        // Qt's words, if it gave any, follow the program's own (the language file's).
        if (error_.empty()) error_ = player_.errorString().toStdString();
        fault_ = PlayerFault::CannotPlay;
        file_ = wavPath;
        close();
        return false;
    }

    void play() override { player_.play(); }

    void close() override {
        player_.stop();
        player_.setSource(QUrl());
    }

    std::string errorText() const override { return error_; }
    PlayerFault fault() const override { return fault_; }
    std::string faultFile() const override { return file_; }

  private:
    QAudioOutput output_;
    QMediaPlayer player_;
    std::string error_;
    PlayerFault fault_ = PlayerFault::None;
    std::string file_;
};

}  // namespace
}  // namespace cw

// The module's one entry point (kSoundModuleEntry in record_player.h): a new player, owned by the
// caller.
extern "C" __attribute__((visibility("default"))) cw::RecordPlayer* cwMakeQtRecordPlayer() {
    // Qt 6.4's GStreamer back end crashes while making a player when GStreamer's base plugins
    // are missing; the FFmpeg back end ships in the same package and needs nothing else. The
    // back end is chosen when the first player is made; a user's own choice stands.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return new cw::QtRecordPlayer();
}
