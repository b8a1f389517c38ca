#include "widgets/icon_store.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <vector>

#include "settings/setting.h"
#include "widgets/icon_art.h"

namespace cw {

namespace {

std::vector<std::unique_ptr<QIcon>>& ownedIcons() {
    static std::vector<std::unique_ptr<QIcon>> icons;
    return icons;
}

IconHandle loadIcon(const std::string& path) {
    QImage img(QString::fromStdString(path));
    if (img.isNull()) return nullptr;
    ownedIcons().push_back(std::make_unique<QIcon>(QPixmap::fromImage(img)));
    return ownedIcons().back().get();
}

}  // namespace

void LoadIcons(CSetting& setting) {
    setting.hTreeIcons.fill(nullptr);
    for (auto& table : setting.AprsSymbolIcons) table.fill(nullptr);
    ownedIcons().clear();

    const std::string bmp = setting.sAppDir + "/Data/Bmp/";
    for (int slot = 0; slot < kTreeIconCount; ++slot)
        setting.hTreeIcons[static_cast<std::size_t>(slot)] = loadIcon(bmp + treeIconFileName(slot));

    const std::string aprs = setting.sAppDir + "/Data/APRS/";
    for (int t = 0; t < kAprsTables; ++t)
        for (int s = 0; s < kAprsSymbols; ++s)
            setting.AprsSymbolIcons[static_cast<std::size_t>(t)][static_cast<std::size_t>(s)] =
                loadIcon(aprs + aprsIconFileName(t, s));
}

const QIcon* treeIcon(int slot) {
    if (slot < 0 || slot >= static_cast<int>(g_Setting.hTreeIcons.size())) return nullptr;
    return static_cast<const QIcon*>(g_Setting.hTreeIcons[static_cast<std::size_t>(slot)]);
}

const QIcon* aprsIcon(int table, int symbol) {
    if (table < 0 || table >= kAprsTables || symbol < 0 || symbol >= kAprsSymbols) return nullptr;
    return static_cast<const QIcon*>(g_Setting.AprsSymbolIcons[static_cast<std::size_t>(table)]
                                                              [static_cast<std::size_t>(symbol)]);
}

}  // namespace cw
