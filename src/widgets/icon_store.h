#pragma once
// The icon slots of the settings object hold QIcon pointers owned here: the tree icons of
// "Data/Bmp" and the APRS symbol icons of "Data/APRS". A file that cannot be loaded leaves
// its slot empty (null), without a message.

class QIcon;

namespace cw {

class CSetting;

// Loads the icons of `setting.sAppDir` into its slots (the LoadSetting hook). Icons of an
// earlier load are released first.
void LoadIcons(CSetting& setting);

// The icon of tree slot 0..99 or of an APRS symbol; null when its slot is empty.
const QIcon* treeIcon(int slot);
const QIcon* aprsIcon(int table, int symbol);

}  // namespace cw
