#pragma once
// Command ids of the main frame's menu, tool bar and accelerators; the language switch and
// the tool tips ("IDS_TIP_<id>") refer to them.

namespace cw::cmd {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru1 = 57616;  // the recent-file list, 57616..57619
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorz = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
// Ctrl+F4: closes the active page frame, as the Close of a frame's system menu does.
inline constexpr int kCloseChild = 61536;

inline constexpr int kRead = 32771;
inline constexpr int kWrite = 32772;
inline constexpr int kTreeBar = 32779;
inline constexpr int kFactory = 32792;
inline constexpr int kTool = 32797;
inline constexpr int kNextLanguage = 32798;
inline constexpr int kEmbedded = 32799;
inline constexpr int kTest = 32802;
inline constexpr int kTest2 = 32805;
inline constexpr int kPort = 32807;
inline constexpr int kRecord = 32809;

inline constexpr int kRecentFileCount = 4;

}  // namespace cw::cmd
