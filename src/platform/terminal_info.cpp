#include "platform/terminal_info.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_style.h"

namespace platform {

namespace {

// A string capability of the description set up last, as terminfo holds it.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) ? std::string() : value;
}

std::string Unpadded(const char* name) { return WithoutPadding(Capability(name)); }

struct KeyCapability {
  const char* name;
  int scan;
};

// Keys by their terminfo names, the modified ones by the names ncurses gives them
// (3 Alt, 5 Ctrl); with Shift the PC sends the plain key's code.
constexpr std::array<KeyCapability, 37> kKeyCapabilities = {{
    {"kcuu1", 72},  {"kcud1", 80},  {"kcub1", 75},  {"kcuf1", 77},  {"khome", 71},  {"kend", 79},
    {"kpp", 73},    {"knp", 81},    {"kich1", 82},  {"kdch1", 83},  {"kcbt", 15},   {"kDC", 83},
    {"kHOM", 71},   {"kEND", 79},   {"kLFT", 75},   {"kRIT", 77},   {"kPRV", 73},   {"kNXT", 81},
    {"kIC", 82},    {"kUP5", 141},  {"kDN5", 145},  {"kLFT5", 115}, {"kRIT5", 116}, {"kHOM5", 119},
    {"kEND5", 117}, {"kPRV5", 132}, {"kNXT5", 118}, {"kDC5", 147},  {"kUP3", 152},  {"kDN3", 160},
    {"kLFT3", 155}, {"kRIT3", 157}, {"kHOM3", 151}, {"kEND3", 159}, {"kPRV3", 153}, {"kNXT3", 161},
    {"kDC3", 163},
}};

// kf1..kf60 in the usual layout: 12 plain, 12 with Shift, 12 with Ctrl, 12 with Ctrl and
// Shift (no PC code), 12 with Alt.
int FunctionKeyScan(int number) {
  const int group = (number - 1) / 12;
  const int key = (number - 1) % 12;
  constexpr std::array<int, 5> kTenBase = {59, 84, 94, 0, 104};
  constexpr std::array<int, 5> kElevenBase = {133, 135, 137, 0, 139};
  const int base =
      key < 10 ? kTenBase[static_cast<std::size_t>(group)] : kElevenBase[static_cast<std::size_t>(group)];
  if (base == 0) return 0;
  return key < 10 ? base + key : base + key - 10;
}

// kf13 and up are modified F1..F12 only in xterm's layout. Terminals after the VT220 (rxvt,
// the Linux console) call keys of their own F13 and up; the decoder knows those.
bool ModifiedFunctionKeys() { return Capability("kf13") != "\x1b[25~"; }

// The convention of no-color.org: set and not empty, whatever its value.
bool NoColourWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// A boolean in most descriptions (xterm-direct), a number of bits in some.
bool RgbCapability() { return tigetflag("RGB") > 0 || tigetnum("RGB") > 0; }

void AddKey(TerminalInfo& info, const char* name, int scan) {
  std::string bytes = Capability(name);
  if (!bytes.empty() && scan != 0) info.keys.emplace_back(std::move(bytes), ExtendedKey(scan));
}

// The names of Cap's capabilities, in its order.
constexpr std::array<const char*, kCapCount> kCapNames = {
    "cup",   "hpa",  "cuf",   "ech",   "rep",   "ich1",  "ich",   "el",    "clear",
    "sgr0",  "bold", "smul",  "rmul",  "rev",   "op",    "setaf", "setab", "cnorm",
    "civis", "bel",  "flash", "vpa",   "cub",   "cuu",   "cud",   "home",  "cr",
    "cub1",  "cud1", "ed",   "enacs", "smacs", "rmacs", "acsc",
};

TerminalCapabilities ReadCapabilities() {
  TerminalCapabilities caps;
  for (std::size_t i = 0; i < kCapCount; ++i) caps.strings[i] = Unpadded(kCapNames[i]);
  caps.autoMargin = tigetflag("am") > 0;
  caps.eatsNewline = tigetflag("xenl") > 0;
  caps.eraseInColour = tigetflag("bce") > 0;
  caps.cols = std::max(tigetnum("cols"), 0);
  caps.rows = std::max(tigetnum("lines"), 0);
  return caps;
}

// Fewer than the eight ANSI colours cannot show the PC's; such a terminal counts as monochrome.
ColourDepth ReadDepth(const TerminalCapabilities& caps) {
  if (caps[Cap::setaf].empty() || caps[Cap::setab].empty()) return ColourDepth::None;
  return DepthOf(tigetnum("colors"));
}

}  // namespace

std::string WithoutPadding(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '$' && i + 1 < value.size() && value[i + 1] == '<') {
      const std::size_t end = value.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

Multiplexer MultiplexerOf(const char* term, const char* tmux, const char* sty) {
  // STY first: GNU screen started in a tmux pane inherits TMUX, and the colours of a tmux
  // inside GNU screen end in that screen all the same.
  if (sty != nullptr && *sty != '\0') return Multiplexer::Screen;
  if (tmux != nullptr && *tmux != '\0') return Multiplexer::Tmux;
  if (term != nullptr && std::string_view(term).starts_with("screen")) return Multiplexer::Screen;
  return Multiplexer::None;
}

std::optional<TerminalInfo> ReadTerminalInfo() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return std::nullopt;
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  std::optional<TerminalInfo> result;
  if (!Capability("cup").empty()) {
    TerminalInfo info;
    info.caps = ReadCapabilities();
    info.depth = ReadDepth(info.caps);
    info.multiplexer = MultiplexerOf(term, std::getenv("TMUX"), std::getenv("STY"));
    info.colourWanted = !NoColourWanted();
    info.charset = LocaleCharset();
    info.halfBlocks = HasGlyph(kUpperHalfBlock, info.charset);
    // GNU screen cannot pass 24-bit colours on, though it inherits COLORTERM from the terminal
    // it was started in.
    const bool announced = info.multiplexer != Multiplexer::Screen &&
                           AnnouncesDirectColour(std::getenv("COLORTERM"), RgbCapability());
    info.directColour = info.colourWanted &&
                        (info.depth == ColourDepth::Direct || (info.depth != ColourDepth::None && announced));
    for (const KeyCapability& key : kKeyCapabilities) AddKey(info, key.name, key.scan);
    const int lastFunctionKey = ModifiedFunctionKeys() ? 60 : 12;
    for (int n = 1; n <= lastFunctionKey; ++n) AddKey(info, ("kf" + std::to_string(n)).c_str(), FunctionKeyScan(n));
    info.pasteOn = Unpadded("BE");
    info.pasteOff = Unpadded("BD");
    info.enter = Unpadded("smcup") + Unpadded("smkx");
    info.leave = Unpadded("sgr0") + Unpadded("cnorm") + Unpadded("rmkx") + info.pasteOff + Unpadded("rmcup");
    result = std::move(info);
  }
  del_curterm(cur_term);
  return result;
}

}  // namespace platform
