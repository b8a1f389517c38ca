// The shipped tree and APRS icons, and the start-up loading of the icon slots.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <filesystem>
#include <set>

#include "settings/setting.h"
#include "support/shell_gui_env.h"
#include "widgets/icon_art.h"
#include "widgets/icon_store.h"

namespace {

namespace fs = std::filesystem;

// Tree icon files live in the source tree's data/Bmp folder; the readable test reads them from
// here and the disabled writer below writes them here.
fs::path shippedBmp() {
    return cw::test::sourceDir() / "data" / "Bmp";
}
fs::path shippedAprs() {
    return cw::test::sourceDir() / "data" / "APRS";
}

// Each tree slot's file must load and be kIconSize square, while each APRS file need only load,
// since its size is not checked.
TEST(ShellIcons, EveryIconIsShippedAndReadable) {
    cw::test::shellQtApp();
    std::set<std::string> names;
    for (int slot = 0; slot < cw::kTreeIconCount; ++slot) {
        std::string name = cw::treeIconFileName(slot);
        names.insert(name);
        QImage img(QString::fromStdString((shippedBmp() / name).string()));
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(img.size(), QSize(cw::kIconSize, cw::kIconSize)) << name;
    }
    // Two pairs of slots share one file, so the set holds two names fewer than there are slots.
    EXPECT_EQ(names.size(), 47u);  // slots 2/14 and 9/33 share their files
    EXPECT_EQ(cw::treeIconFileName(2), cw::treeIconFileName(14));
    EXPECT_EQ(cw::treeIconFileName(9), cw::treeIconFileName(33));
    for (int t = 0; t < cw::kAprsTables; ++t)
        for (int s = 0; s < cw::kAprsSymbols; ++s) {
            std::string name = cw::aprsIconFileName(t, s);
            QImage img(QString::fromStdString((shippedAprs() / name).string()));
            ASSERT_FALSE(img.isNull()) << name;
        }
    // Names are the table digit, then the symbol padded to two digits: (1,7) gives "107.ico" and
    // (0,93) gives "093.ico".
    EXPECT_EQ(cw::aprsIconFileName(1, 7), "107.ico");
    EXPECT_EQ(cw::aprsIconFileName(0, 93), "093.ico");
}

// Distinct drawings, so no two tree entries look alike by accident.
TEST(ShellIcons, DrawingsAreDistinct) {
    cw::test::shellQtApp();
    std::set<QString> seen;
    for (int slot = 0; slot < cw::kTreeIconCount; ++slot) {
        if (slot == 14 || slot == 33) continue;  // the shared files
        QImage img = cw::drawTreeIcon(slot);
        // The key is the Base64 of the image's whole pixel buffer, so two drawings clash only when
        // every byte matches.
        QString key = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes())
                .toBase64());
        // A false second from insert means an earlier slot produced identical bytes.
        EXPECT_TRUE(seen.insert(key).second) << "slot " << slot;
    }
}

// The test works in a throwaway program folder, so deleting files there leaves the shipped data
// untouched.
TEST(ShellIcons, LoadingFillsTheSlotsAndLeavesMissingFilesEmpty) {
    cw::test::shellQtApp();
    cw::test::ProgramFolder folder;
    fs::remove(folder.data() / "Bmp" / cw::treeIconFileName(5));
    // This is the file for APRS table 1, symbol 7, as the naming check above shows.
    fs::remove(folder.data() / "APRS" / "107.ico");
    cw::CSetting& s = cw::g_Setting;
    // LoadIcons reads the icon folders from the setting's sAppDir, so pointing it at the copy
    // makes only the two deleted files missing.
    s.sAppDir = folder.path().string();
    cw::LoadIcons(s);
    for (int slot = 0; slot < cw::kTreeIconCount; ++slot)
        EXPECT_EQ(cw::treeIcon(slot) == nullptr, slot == 5) << slot;
    EXPECT_EQ(cw::treeIcon(49), nullptr);  // slots 49 to 99 stay empty
    EXPECT_EQ(cw::aprsIcon(1, 7), nullptr);
    ASSERT_NE(cw::aprsIcon(1, 8), nullptr);
    EXPECT_FALSE(cw::aprsIcon(1, 8)->isNull());
    // Its neighbours (1,8) and (0,7) still load, which shows a missing file empties only the one
    // slot named by its table and symbol.
    EXPECT_NE(cw::aprsIcon(0, 7), nullptr);
}

// Not a test: rewrites the shipped icon files from the drawings. Run by hand with
//   build/tests/test_gui --gtest_also_run_disabled_tests --gtest_filter='*WriteShippedIcons'
TEST(ShellIcons, DISABLED_WriteShippedIcons) {
    cw::test::shellQtApp();
    // The folders are created first because saving an image does not create them.
    fs::create_directories(shippedBmp());
    fs::create_directories(shippedAprs());
    // Files are written as ICO under the same names that EveryIconIsShippedAndReadable reads back.
    for (int slot = 0; slot < cw::kTreeIconCount; ++slot)
        ASSERT_TRUE(cw::drawTreeIcon(slot).save(
            QString::fromStdString((shippedBmp() / cw::treeIconFileName(slot)).string()), "ICO"));
    for (int t = 0; t < cw::kAprsTables; ++t)
        for (int s = 0; s < cw::kAprsSymbols; ++s)
            ASSERT_TRUE(cw::drawAprsIcon(t, s).save(
                QString::fromStdString((shippedAprs() / cw::aprsIconFileName(t, s)).string()),
                "ICO"));
}

}  // namespace
