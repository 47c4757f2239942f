#include "platform/terminal_display.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_style.h"

namespace platform {

using namespace literals;

namespace {

constexpr wchar_t kUpperHalf = L'\u2580';

void Put(int row, int col, wchar_t glyph, attr_t attrs, short pair) {
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, attrs, pair, nullptr);
  // The bottom right cell cannot advance the cursor; the cell is written all the same.
  mvwadd_wch(stdscr, row, col, &cell);
}

wchar_t Glyph(std::uint8_t code) { return static_cast<wchar_t>(kCp437Glyphs[code]); }

// The words of text in lines of at most width characters; longer words are cut.
std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    std::string word(text.substr(pos, end - pos));
    pos = end + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::unique_ptr<CursesDisplay> CursesDisplay::Start() {
  std::fflush(stdout);
  ::screen* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  // Keys are read and decoded by the machine; curses only draws.
  raw();
  noecho();
  nonl();
  typeahead(-1);
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  return std::unique_ptr<CursesDisplay>(new CursesDisplay(screen));
}

CursesDisplay::CursesDisplay(::screen* screen) : screen_(screen) {
  // Fewer than the eight ANSI colours cannot show the PC's; such a terminal counts as monochrome.
  if (has_colors() && start_color() == OK && COLORS >= 8) {
    colours_ = COLORS;
    pairLimit_ = std::min(COLOR_PAIRS - 1, 32767);
  }
  PlaceCursor(false);
}

CursesDisplay::~CursesDisplay() { Stop(); }

void CursesDisplay::Stop() {
  if (screen_ == nullptr) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

bool CursesDisplay::TooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }

void CursesDisplay::Bell() { beep(); }

void CursesDisplay::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  shown_ = Content::None;
}

void CursesDisplay::Resume() {
  if (screen_ == nullptr) return;
  endwin();  // the next update enters full-screen use anew
  Resize();
}

void CursesDisplay::Show() {
  if (screen_ == nullptr) return;
  Content content = Content::Text;
  if (TooSmall()) {
    content = Content::Request;
  } else if (GetVideoMode() == kModeVga) {
    content = colours_ >= 256 ? Content::Vga : Content::None;
  }
  if (content != shown_) {
    werase(stdscr);
    ForgetPairs();
    shown_ = content;
  }
  Draw(content);
  PlaceCursor(content == Content::Text && GetCursorShape() != kCursorHidden);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesDisplay::Draw(Content content) {
  // When the colour pairs run out, they are made anew for this picture alone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    pairsRanOut_ = false;
    if (content == Content::Text) DrawText();
    if (content == Content::Vga) DrawVga();
    if (content == Content::Request) DrawRequest();
    if (!pairsRanOut_) return;
    ForgetPairs();
    clearok(curscr, TRUE);
  }
}

void CursesDisplay::DrawText() {
  const TextPage page = ShownTextPage();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const std::uint8_t* cell = page.cells + 2 * (row * kScreenCols + col);
      const CellLook look = page.mono || colours_ == 0 ? MonoLook(cell[1]) : ColourLook(cell[1]);
      attr_t attrs = look.underline ? A_UNDERLINE : A_NORMAL;
      short pair = 0;
      if (colours_ > 0) {
        const TerminalColours colours = ToTerminalColours(look.fg, look.bg, colours_);
        pair = Pair(colours.fg, colours.bg);
        if (colours.bold) attrs |= A_BOLD;
      } else {
        if (look.bg != 0) attrs |= A_REVERSE;
        if (look.fg >= 8) attrs |= A_BOLD;
      }
      Put(row, col, look.invisible ? L' ' : Glyph(cell[0]), attrs, pair);
    }
  }
}

void CursesDisplay::DrawVga() {
  const std::vector<HalfBlock> blocks = VgaHalfBlocks(Video(), COLS, LINES);
  for (int row = 0; row < LINES; ++row)
    for (int col = 0; col < COLS; ++col) {
      const HalfBlock& block = blocks[static_cast<std::size_t>(row * COLS + col)];
      Put(row, col, kUpperHalf, A_NORMAL, Pair(block.upper, block.lower));
    }
}

void CursesDisplay::DrawRequest() {
  static constexpr auto kRequest = "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern."_cp;
  const std::string_view request = kRequest;
  const std::vector<std::string> lines = Wrap(request, static_cast<std::size_t>(std::max(COLS, 1)));
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(LINES); ++row)
    for (std::size_t col = 0; col < lines[row].size(); ++col)
      Put(static_cast<int>(row), static_cast<int>(col), Glyph(static_cast<std::uint8_t>(lines[row][col])),
          A_NORMAL, 0);
}

void CursesDisplay::PlaceCursor(bool visible) {
  // The BIOS cursor position is not kept; a visible cursor stands at the top left.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, 0, 0);
  if (cursorVisible_ == static_cast<int>(visible)) return;
  curs_set(visible ? 1 : 0);
  cursorVisible_ = visible;
}

short CursesDisplay::Pair(int fg, int bg) {
  const int key = fg * 256 + bg;
  if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next > pairLimit_) {
    pairsRanOut_ = true;
    return 0;
  }
  const auto pair = static_cast<short>(next);
  init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
  pairs_.emplace(key, pair);
  return pair;
}

void CursesDisplay::ForgetPairs() { pairs_.clear(); }

}  // namespace platform
