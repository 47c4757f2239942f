// KONSOL: the 80 x 25 character screen, its colours, the console channel and the keyboard.
// One header for the whole module; its definitions live in konsol.cpp unless a section says
// otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

inline constexpr std::int16_t ModeAnsi = 0;
inline constexpr std::int16_t ModeMono = 1;
inline constexpr std::int16_t ModeColour = 2;

inline constexpr int kSlotCount = 65;
inline constexpr int kSlotBytes = 23;

struct ColourSlot {
  std::uint8_t nameLength = 0;
  std::array<std::uint8_t, 16> name{};
  std::uint8_t ColourFg = 7, ColourBg = 0;
  std::uint8_t AltFg = 7, AltBg = 0;
  std::uint8_t MonoFg = 7, MonoBg = 0;

  std::string SlotName() const;
};
using ColourSlotTable = std::array<ColourSlot, kSlotCount>;

// Defined in colour_slots.cpp.
// The built-in table, restored whenever the colour file is missing or unreadable.
const ColourSlotTable& BuiltInColourSlots();
// The table as the colour file stores it (65 records of 23 bytes) and back.
std::string ColourSlotsToBytes(const ColourSlotTable& table);
ColourSlotTable ColourSlotsFromBytes(std::string_view bytes);

using DumpHook = void (*)(int kind);

struct KonsolState {
  std::int16_t DisplayMode = ModeAnsi;
  std::int16_t UseColour = 1;
  std::int16_t WindowScheme = 0;
  std::int16_t CursorRow = 0, CursorCol = 0, CursorIndex = 0;
  std::int16_t CurrentAttr = 7;
  std::int16_t lastFg = 7, lastBg = 0;
  ColourSlotTable ColourSlots{};
  std::int16_t editFieldSlot = 14, editCursorSlot = 15, editExitSlot = 9;
  std::vector<std::uint8_t> ShadowScreen;  // the cells in ModeAnsi
  bool hiddenPage = false;
  bool consoleBound = false;  // before the start routine binds it, the channel is plain stdout
  bool DiagnosticMode = false;
  int HardcopyCounter = 1;  // number of the next screen hardcopy file
  DumpHook dumpHook = nullptr;  // screen hardcopy for Alt-F9 / Alt-F10 in the diagnostic mode
};

KonsolState& Konsol();
void ResetKonsol();

// The 4,000 bytes of cells that output goes to now (the hidden page during an update).
std::uint8_t* ScreenCells();
// Binds the console channel and the cells to the display mode in force.
void BindScreen();

void SetCursor(int row, int column);
void WriteAt(int row, int column, std::string_view text);
void ConsoleWrite(std::string_view text);
void ConsoleWrite(long value);
// A text from outside (a file, an edited field) through the channel: every byte is drawn as
// its glyph, so a CR or LF in it moves the cursor no more than a letter does. Before the
// channel is bound and in the ANSI mode it goes out as ConsoleWrite sends it.
void ConsoleWriteGlyphs(std::string_view text);
void ConsoleNewLine();
void SetColours(int foreground, int background);
void SelectColour(int slot);
void ClearScreen();
void ClearScreenColours(int foreground, int background);
void ClearScreenSlot(int slot);
void ClearScreenTitled(int titleSlot, int screenSlot, std::string_view title);
void BeginHiddenPage();
void ShowHiddenPage();
void RestoreScreen();
void SetEditColours(int fieldSlot, int cursorSlot, int exitSlot);

// Defined in keyboard.cpp.
// One character, or NUL followed by the scan code of an extended key.
std::string ReadKey();
void WaitKey();
bool ReadKeyIsEscape();
void Beep();

// The BIOS cursor shape: hidden, or the normal shape of the display.
void HideCursor();
void RestoreCursor();
// Set at start when the BIOS interrupt vectors look foreign; never on this machine.
bool NonStandardBios();

// The character and the attribute of one visible cell (tests and the hardcopy).
std::uint8_t CellChar(int row, int column);
std::uint8_t CellAttr(int row, int column);
std::string CellText(int row, int column, int count);

}  // namespace screen
