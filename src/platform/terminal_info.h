// The one description of the terminal on standard output, read once: what its terminfo entry
// says, and what the locale, NO_COLOR, COLORTERM and a multiplexer around it add. The writer,
// the display choice and the start-up picture all decide from it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal_style.h"

namespace platform {

// The string capabilities the writer uses, by their terminfo names (acsc: pairs of a VT100
// line-drawing letter and the terminal's byte for it; enacs makes the alternate set the
// line-drawing one).
enum class Cap {
  cup, hpa, cuf, ech, rep, ich1, ich, el, clear, sgr0, bold, smul, rmul, rev, op,
  setaf, setab, cnorm, civis, bel, flash, vpa, cub, cuu, cud, home, cr, cub1, cud1, ed,
  enacs, smacs, rmacs, acsc,
};
inline constexpr std::size_t kCapCount = static_cast<std::size_t>(Cap::acsc) + 1;

struct TerminalCapabilities {
  // Without padding marks, parameters as terminfo writes them (for tiparm); empty where the
  // terminal has none.
  std::array<std::string, kCapCount> strings;
  bool autoMargin = false, eatsNewline = false, eraseInColour = false;
  int cols = 0, rows = 0;  // 0 where it does not say

  const std::string& operator[](Cap cap) const { return strings[static_cast<std::size_t>(cap)]; }
  std::string& operator[](Cap cap) { return strings[static_cast<std::size_t>(cap)]; }
};

enum class Multiplexer { None, Tmux, Screen };

struct TerminalInfo {
  TerminalCapabilities caps;
  // The colours the terminal can show: none where it cannot set the eight ANSI colours.
  ColourDepth depth = ColourDepth::None;
  // The environment does not ask for none (NO_COLOR set and not empty): the automatic display
  // choice and the monochrome screen use colours.
  bool colourWanted = true;
  // The start-up picture can be sent in 24-bit colours.
  bool directColour = false;
  Multiplexer multiplexer = Multiplexer::None;
  // The locale's character set, in which keys come and glyphs go ("UTF-8" also for the C
  // locale, which an SSH login from an unknown locale gets).
  std::string charset = "UTF-8";
  // The start-up picture's upper half blocks can be shown in that set.
  bool halfBlocks = true;
  // Byte sequences of keys and the console bytes they stand for.
  std::vector<std::pair<std::string, std::string>> keys;
  // Bracketed paste mode on and off, where the terminal has it: pasted text then comes
  // between markers, and the key decoder takes it as text only.
  std::string pasteOn, pasteOff;
  // Takes full-screen use (alternate screen, keypad keys), and leaves it at once: normal
  // colours, cursor shown, keypad, paste mode and screen back.
  std::string enter, leave;
  // The terminal's output adds no carriage return to a line feed (the display's raw mode),
  // so that a line feed moves the cursor straight down.
  bool lineFeedMovesDown = false;
};

// A capability's bytes without the padding marks ("$<5>"), to be written directly.
std::string WithoutPadding(std::string_view value);

// The multiplexer the environment names: tmux sets TMUX; GNU screen sets STY and its TERM
// names "screen", which tmux may use as well. Where both are set, GNU screen counts.
Multiplexer MultiplexerOf(const char* term, const char* tmux, const char* sty);

// The description for TERM, or nothing when TERM is unset, unknown, or names a terminal that
// cannot place the cursor.
std::optional<TerminalInfo> ReadTerminalInfo();

}  // namespace platform
