#pragma once
// The program's own icons: the 49 tree icons of "Data/Bmp" and the 188 APRS symbol icons of
// "Data/APRS", drawn with QPainter. The shipped files are made from these drawings (see the
// icon test); the program itself only loads the files.

#include <QImage>
#include <string>

namespace cw {

inline constexpr int kTreeIconCount = 49;
inline constexpr int kAprsTables = 2;
inline constexpr int kAprsSymbols = 94;
inline constexpr int kIconSize = 18;

// The file name (UTF-8) of tree icon slot 0..48 in "Data/Bmp". Slots 2 and 14 share a
// file, and so do 9 and 33.
std::string treeIconFileName(int slot);

// "Data/APRS/%d%02d.ico" of table 0..1 and symbol 0..93: the file name only.
std::string aprsIconFileName(int table, int symbol);

// The drawings.
QImage drawTreeIcon(int slot);
QImage drawAprsIcon(int table, int symbol);

// The main window's tool bar icons, 16 pixels square, drawn when the bar is made (shapes
// only: quicker than reading the toolkit's picture files and looking up an icon theme).
enum class ToolIcon { Open, Save, Read, Write, Language };
QImage drawToolIcon(ToolIcon icon);

}  // namespace cw
