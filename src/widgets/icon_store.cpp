/*
 * Loads the tree and APRS symbol icons from the program folder lazily, one file when its slot is
 * first asked for, and keeps them in a function-local store that owns every QIcon while the
 * settings object's slots hold only raw pointers into it. LoadIcons must run first: it records the
 * folder, empties every slot, releases earlier icons and resets the read flags. treeIcon and
 * aprsIcon then try each slot's file once, leaving the slot null when the file does not load.
 */
#include "widgets/icon_store.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "settings/setting.h"
#include "widgets/icon_art.h"

namespace cw {

namespace {

// The icons are read when they are first asked for: a start reads none of the 188 APRS
// symbols, which only the APRS page shows.
struct Store {
    std::string folder;  // the program folder of the last LoadIcons
    std::vector<std::unique_ptr<QIcon>> icons;
    // One flag per slot of hTreeIcons, so the flags always match the settings object's slot count.
    std::array<bool, std::tuple_size_v<decltype(CSetting::hTreeIcons)>> treeRead{};
    std::array<std::array<bool, kAprsSymbols>, kAprsTables> aprsRead{};
};

Store& store() {
    static Store s;
    return s;
}

// The store keeps ownership and the caller gets a raw pointer; a file that QImage cannot read
// gives null and adds nothing to the store.
IconHandle loadIcon(const std::string& path) {
    QImage img(QString::fromStdString(path));
    if (img.isNull()) return nullptr;
    store().icons.push_back(std::make_unique<QIcon>(QPixmap::fromImage(img)));
    return store().icons.back().get();
}

}  // namespace

void LoadIcons(CSetting& setting) {
    // The slots are emptied before the icons are released, so no slot is left pointing at a freed
    // QIcon.
    setting.hTreeIcons.fill(nullptr);
    for (auto& table : setting.AprsSymbolIcons) table.fill(nullptr);
    Store& s = store();
    s.icons.clear();
    s.folder = setting.sAppDir;
    s.treeRead.fill(false);
    for (auto& table : s.aprsRead) table.fill(false);
}

const QIcon* treeIcon(int slot) {
    if (slot < 0 || slot >= static_cast<int>(g_Setting.hTreeIcons.size())) return nullptr;
    const auto i = static_cast<std::size_t>(slot);
    Store& s = store();
    if (!s.treeRead[i]) {
        // The flag is set before the load, so a missing file is tried once per LoadIcons and not
        // on every paint; slots from kTreeIconCount up are marked read and stay null.
        s.treeRead[i] = true;
        if (slot < kTreeIconCount)
            g_Setting.hTreeIcons[i] = loadIcon(s.folder + "/Data/Bmp/" + treeIconFileName(slot));
    }
    return static_cast<const QIcon*>(g_Setting.hTreeIcons[i]);
}

const QIcon* aprsIcon(int table, int symbol) {
    if (table < 0 || table >= kAprsTables || symbol < 0 || symbol >= kAprsSymbols) return nullptr;
    const auto t = static_cast<std::size_t>(table);
    const auto n = static_cast<std::size_t>(symbol);
    Store& s = store();
    if (!s.aprsRead[t][n]) {
        s.aprsRead[t][n] = true;
        g_Setting.AprsSymbolIcons[t][n] =
            loadIcon(s.folder + "/Data/APRS/" + aprsIconFileName(table, symbol));
    }
    return static_cast<const QIcon*>(g_Setting.AprsSymbolIcons[t][n]);
}

}  // namespace cw
