#include "platform/terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_style.h"

namespace platform {

using namespace literals;

namespace {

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
    // The 1 is the space before the word. At width 20, "Bitte das Terminal" has 18 characters and
    // "auf" would make 22, so a new line starts.
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminalInfo& info)
    : writer_(std::make_unique<TerminalWriter>(info)),
      colourWanted_(info.colourWanted),
      directColour_(info.directColour) {
  std::fflush(stdout);
  for (int attr = 0; attr < 256; ++attr) {
    colourLooks_[static_cast<std::size_t>(attr)] = CellLookOf(static_cast<std::uint8_t>(attr), false);
    monoLooks_[static_cast<std::size_t>(attr)] = CellLookOf(static_cast<std::uint8_t>(attr), true);
  }
  ReadSize();
}

TerminalDisplay::~TerminalDisplay() { Stop(); }

void TerminalDisplay::Stop() {
  if (!writer_) return;
  if (entered_) writer_->Leave();
  writer_.reset();
}

void TerminalDisplay::ReadSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    cols_ = size.ws_col;
    rows_ = size.ws_row;
  } else if (cols_ == 0) {
    // The description's size serves only while no size is known; if a later query fails or reports
    // zero, the last good size stays.
    cols_ = writer_->DescribedCols();
    rows_ = writer_->DescribedRows();
  }
}

bool TerminalDisplay::TooSmall() const { return rows_ < kScreenRows || cols_ < kScreenCols; }

void TerminalDisplay::Bell() {
  if (writer_) writer_->Bell();
}

void TerminalDisplay::Resize() {
  ReadSize();
  shown_ = Content::None;
}

void TerminalDisplay::Resume() {
  // Someone else had the terminal meanwhile: full-screen use begins anew.
  entered_ = false;
  Resize();
}

TerminalDisplay::Content TerminalDisplay::Wanted() const {
  if (TooSmall()) return Content::Request;
  if (GetVideoMode() == kModeVga)
    return writer_->Depth() >= ColourDepth::Palette ? Content::Vga : Content::None;
  return Content::Text;
}

void TerminalDisplay::Show() {
  if (!writer_) return;
  if (!entered_) {
    writer_->Enter();
    entered_ = true;
    shown_ = Content::None;
  }
  const Content content = Wanted();
  if (content != shown_) Begin(content);
  if (content == Content::Text) DrawText();
  if (content == Content::Vga) DrawVga();
  writer_->Flush(content == Content::Text && GetCursorShape() != kCursorHidden);
}

void TerminalDisplay::Begin(Content content) {
  const bool text = content == Content::Text;
  const int cols = content == Content::None ? 0 : text ? kScreenCols : cols_;
  const int rows = content == Content::None ? 0 : text ? kScreenRows : rows_;
  // The first pair is the area that is drawn in, the second the whole window: text on a 120 x 40
  // terminal passes 80, 25, 120, 40, a VGA picture 120, 40 twice.
  writer_->Clear(cols, rows, cols_, rows_);
  shown_ = content;
  // The cleared screen no longer matches page_, so DrawText must set every cell once.
  pageKnown_ = false;
  if (content == Content::Request) DrawRequest();
}

namespace {

// A cell in one of its forms: 0 the upper half block, 1 the lower one.
TermCell PictureForm(const HalfBlock& cell, int form) {
  if (cell.upper == cell.lower) return TermCell{cell.upper, cell.lower, ' ', 0};
  return form == 0 ? TermCell{cell.upper, cell.lower, kUpperHalfBlock, 0}
                   : TermCell{cell.lower, cell.upper, kLowerHalfBlock, 0};
}

}  // namespace

std::vector<TermCell> PictureRow(std::span<const HalfBlock> halves) {
  // By the form of the last cell of two colours: the fewest changes so far, and for each such
  // cell the form of the one before it that goes with each of its forms. A blank shows only
  // its background; the foreground goes on from the last cell of two colours.
  std::array<int, 2> changes = {0, 0};
  std::vector<std::array<int, 2>> before(halves.size(), {0, 0});
  std::vector<std::size_t> twoColours;
  const auto background = [&](std::size_t i, int lastForm) {
    return i == 0 ? -2 : PictureForm(halves[i - 1], lastForm).bg;
  };
  for (std::size_t i = 0; i < halves.size(); ++i) {
    if (halves[i].upper == halves[i].lower) {
      for (int last = 0; last < 2; ++last) changes[last] += background(i, last) != halves[i].upper;
      continue;
    }
    std::array<int, 2> next{};
    for (int form = 0; form < 2; ++form) {
      const TermCell cell = PictureForm(halves[i], form);
      for (int last = 0; last < 2; ++last) {
        const bool foreground = twoColours.empty() || PictureForm(halves[twoColours.back()], last).fg != cell.fg;
        const int total = changes[last] + foreground + (background(i, last) != cell.bg);
        if (last == 0 || total < next[form]) {
          next[form] = total;
          before[i][form] = last;
        }
      }
    }
    changes = next;
    twoColours.push_back(i);
  }
  std::vector<int> forms(halves.size(), 0);
  int form = changes[1] < changes[0] ? 1 : 0;
  for (auto at = twoColours.rbegin(); at != twoColours.rend(); ++at) {
    forms[*at] = form;
    form = before[*at][form];
  }
  std::vector<TermCell> row;
  for (std::size_t i = 0; i < halves.size(); ++i) row.push_back(PictureForm(halves[i], forms[i]));
  return row;
}

TermCell TerminalDisplay::CellLookOf(std::uint8_t attr, bool mono) const {
  // The monochrome screen is drawn in greys where colours are wanted; a colour screen
  // chosen by a parameter keeps its colours also where they are not.
  const ColourDepth depth = mono && !colourWanted_ ? ColourDepth::None : writer_->Depth();
  const CellLook look = mono || depth == ColourDepth::None ? MonoLook(attr) : ColourLook(attr);
  TermCell cell;
  // The glyph is 0 where the cell shows none: an invisible attribute.
  cell.glyph = look.invisible ? 0 : ' ';
  if (look.underline) cell.attrs |= kAttrUnderline;
  if (depth != ColourDepth::None) {
    const TerminalColours terminal = ToTerminalColours(look.fg, look.bg, depth);
    cell = TermCell(terminal.fg, terminal.bg, static_cast<std::uint8_t>(cell.glyph), static_cast<std::uint8_t>(cell.attrs));
    if (terminal.bold) cell.attrs |= kAttrBold;
  } else {
    if (look.bg != 0) cell.attrs |= kAttrReverse;
    if (look.fg >= 8) cell.attrs |= kAttrBold;
  }
  return cell;
}

void TerminalDisplay::DrawText() {
  const TextPage page = ShownTextPage();
  const bool known = pageKnown_ && page.mono == pageMono_;
  const std::array<TermCell, 256>& looks = page.mono ? monoLooks_ : colourLooks_;
  constexpr std::size_t kRowBytes = 2 * kScreenCols;
  TerminalWriter& writer = *writer_;  // taken once: the compiler cannot tell that storing cells leaves it
  // Row by row, and of a row that differs only the cells that do: the writer hears of no
  // cell that is as it was.
  for (int row = 0; row < kScreenRows; ++row) {
    const std::uint8_t* cells = page.cells + row * kRowBytes;
    const std::uint8_t* was = page_.data() + row * kRowBytes;
    if (known && std::memcmp(cells, was, kRowBytes) == 0) continue;
    for (int col = 0; col < kScreenCols; ++col) {
      const std::uint8_t* at = cells + 2 * col;
      if (known && at[0] == was[2 * col] && at[1] == was[2 * col + 1]) continue;
      TermCell cell = looks[at[1]];
      cell.glyph = cell.glyph == 0 || at[0] == 0 ? ' ' : at[0];
      writer.Set(row, col, cell);
    }
  }
  std::copy(page.cells, page.cells + kPageBytes, page_.begin());
  pageMono_ = page.mono;
  pageKnown_ = true;
}

void TerminalDisplay::DrawVga() {
  // Averaged anew for every picture: the writer sends only the cells that came out different.
  std::vector<HalfBlock> halves;
  if (directColour_) {
    const auto direct = [](const Rgb& c) { return DirectColour(c.red, c.green, c.blue); };
    for (const HalfBlockColours& block : VgaHalfBlockColours(Video(), cols_, rows_))
      halves.push_back(HalfBlock{direct(block.upper), direct(block.lower)});
  } else {
    halves = VgaHalfBlocks(Video(), cols_, rows_);
  }
  const auto cols = static_cast<std::size_t>(cols_);
  for (std::size_t start = 0; start + cols <= halves.size(); start += cols) {
    const std::vector<TermCell> row = PictureRow(std::span<const HalfBlock>(halves).subspan(start, cols));
    for (std::size_t col = 0; col < cols; ++col) writer_->Set(static_cast<int>(start / cols), static_cast<int>(col), row[col]);
  }
}

void TerminalDisplay::DrawRequest() {
  static constexpr auto kRequest = "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern."_cp;
  const std::string_view request = kRequest;
  // Wrap and the loop below count one byte as one cell, which UTF-8 would break at "ö" and "ß".
  // The lower bound of 1 keeps Wrap's width valid, and lines below the window's last row are
  // dropped.
  const std::vector<std::string> lines = Wrap(request, static_cast<std::size_t>(std::max(cols_, 1)));
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(rows_); ++row)
    for (std::size_t col = 0; col < lines[row].size(); ++col) {
      TermCell cell;
      cell.glyph = static_cast<std::uint8_t>(lines[row][col]);
      writer_->Set(static_cast<int>(row), static_cast<int>(col), cell);
    }
}

}  // namespace platform
