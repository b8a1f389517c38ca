#pragma once
// The icon slots of the settings object hold QIcon pointers owned here: the tree icons of
// "Data/Bmp" and the APRS symbol icons of "Data/APRS", each read from its file when it is
// first asked for. A file that cannot be loaded leaves its slot empty (null), without a
// message.

class QIcon;

namespace cw {

class CSetting;

// Takes the icons from now on from `setting.sAppDir` (the LoadSetting hook): its slots are
// emptied and icons of an earlier load released; each is read at its first use.
void LoadIcons(CSetting& setting);

// The icon of tree slot 0..99 or of an APRS symbol; null when its slot is empty.
const QIcon* treeIcon(int slot);
const QIcon* aprsIcon(int table, int symbol);

}  // namespace cw
