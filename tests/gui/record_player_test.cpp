#include "record/gui/record_player.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

#include "platform/paths.h"
#include "record/wav_file.h"
#include "support/shell_gui_env.h"
#include "support/test_support.h"

namespace {

using cw::test::TempDir;
using cw::test::writeFile;

// The Qt player reports a file it cannot play when opening it by a fault the program words
// itself, naming the file (Qt's words, if any, follow), and lets go of whatever it had open.
TEST(QtRecordPlayer, OpensAWaveFileAndRefusesAnythingElse) {
    cw::test::shellQtApp();
    TempDir dir;
    const auto h = cw::wavHeader(16000);
    writeFile(dir / "temp.wav", std::string(h.begin(), h.end()) + std::string(16000, '\0'));
    writeFile(dir / "junk.wav", std::string(5000, 'j'));
    // The player comes from the sound module the build put beside record.
    cw::setProgramDirForTesting(cw::test::binDir().string());
    auto player = cw::makeQtRecordPlayer();
    cw::setProgramDirForTesting("");
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    if (!device) {
        // CI has no sound device: that is the player's fault, given at once, with no words of
        // the module's own (the program's language file words it).
        EXPECT_FALSE(player->open((dir / "temp.wav").string()));
        EXPECT_EQ(player->fault(), cw::PlayerFault::NoOutputDevice);
        EXPECT_EQ(player->errorText(), "");
    } else {
        EXPECT_TRUE(player->open((dir / "temp.wav").string())) << player->errorText();
        player->play();
        QTest::qWait(50);  // it plays a moment before it is closed
        player->close();
        EXPECT_TRUE(player->open((dir / "temp.wav").string())) << player->errorText();
    }
    for (const char* name : {"junk.wav", "missing.wav"}) {
        const std::string path = (dir / name).string();
        EXPECT_FALSE(player->open(path)) << name;
        if (device) {
            EXPECT_EQ(player->fault(), cw::PlayerFault::CannotPlay) << name;
            EXPECT_EQ(player->faultFile(), path);
        } else {
            EXPECT_EQ(player->fault(), cw::PlayerFault::NoOutputDevice) << name;
        }
    }
    player->close();
}

}  // namespace
