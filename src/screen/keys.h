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

// The other extended keys the terminal delivers, which the dialogs pass over or treat alike.
inline constexpr int kNul = 3;  // Ctrl-@
inline constexpr int kAltQ = 16;
inline constexpr int kAltO = 24;
inline constexpr int kAltP = 25;
inline constexpr int kAltA = 30;
inline constexpr int kAltM = 50;
inline constexpr int kCtrlPrtSc = 114;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kAlt1 = 120;
inline constexpr int kAlt9 = 128;
inline constexpr int kAlt0 = 129;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kShiftF11 = 135;
inline constexpr int kAltUp = 152;

// Function key n (1..10) alone and with Shift, Ctrl and Alt: four runs of ten codes.
constexpr int F(int n) { return kF1 + n - 1; }
constexpr int ShiftF(int n) { return kShiftF1 + n - 1; }
constexpr int CtrlF(int n) { return kCtrlF1 + n - 1; }
constexpr int AltF(int n) { return kAltF1 + n - 1; }

// The console bytes of an extended key: NUL, then the scan code.
inline std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

}  // namespace screen::key
