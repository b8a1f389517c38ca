/*
 * Gives fixed indexes for the 5-tone pages and the pages they refresh. Changing one changes which
 * page every user of that name reaches.
 */
#pragma once
// The page indexes the 5-tone pages refresh.

namespace cw {

inline constexpr int kOneTouchPage = 6;
inline constexpr int kChannelEditorPage = 3;
inline constexpr int kPersonalityPage = 24;
inline constexpr int kSignalingConfigurationPage = 25;
inline constexpr int kSequencePage = 26;
inline constexpr int kTelegramPage = 27;
inline constexpr int kMulticallPage = 28;
inline constexpr int kDecodePage = 29;
inline constexpr int kAutoAckPage = 30;
inline constexpr int kCodeSystemPage = 31;
inline constexpr int kUserSystemPage = 32;
inline constexpr int kFiveToneContactPage = 33;
inline constexpr int kFiveToneStatusPage = 34;

}  // namespace cw
