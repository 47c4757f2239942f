// Key codes as ReadKey delivers them and as the editors return them.
#pragma once

#include <string>

namespace screen::key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;

// PC BIOS scan codes of extended keys.
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kShiftF1 = 84;
inline constexpr int kCtrlF1 = 94;
inline constexpr int kAltF1 = 104;
inline constexpr int kAltF9 = 112;
inline constexpr int kAltF10 = 113;

// The console bytes of an extended key: NUL, then the scan code.
inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

}  // namespace screen::key
