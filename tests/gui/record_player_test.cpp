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

// The Qt player reports a file it cannot play when opening it, in its own words or by a fault
// the program words itself, and lets go of whatever it had open.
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
    auto saysWhy = [&] {
        return !player->errorText().empty() || player->fault() != cw::PlayerFault::None;
    };
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        // CI has no sound device: that is the player's fault, given at once, with no words of
        // the module's own (the program's language file words it).
        EXPECT_FALSE(player->open((dir / "temp.wav").string()));
        EXPECT_EQ(player->fault(), cw::PlayerFault::NoOutputDevice);
        EXPECT_EQ(player->errorText(), "");
    } else {
        EXPECT_TRUE(player->open((dir / "temp.wav").string())) << player->errorText();
        player->play();
        QTest::qWait(50);
        player->close();
        EXPECT_TRUE(player->open((dir / "temp.wav").string())) << player->errorText();
    }
    EXPECT_FALSE(player->open((dir / "junk.wav").string()));
    EXPECT_TRUE(saysWhy());
    EXPECT_FALSE(player->open((dir / "missing.wav").string()));
    EXPECT_TRUE(saysWhy());
    player->close();
}

}  // namespace
