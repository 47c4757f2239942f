#include "platform/terminal_writer.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <algorithm>

#include "platform/line_output.h"
#include "platform/terminal_charset.h"

namespace platform {

namespace {

// A parametrised capability with its parameters filled in; empty where it is absent.
template <typename... Args>
std::string Filled(const std::string& capability, Args... args) {
  if (capability.empty()) return {};
  const char* value = tiparm(capability.c_str(), args...);
  return value == nullptr ? std::string() : WithoutPadding(value);
}

// "ESC [ params m" with digits and semicolons only: such sequences can be joined into one.
bool PlainSgr(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.substr(0, 2) != "\x1b[" || sequence.back() != 'm') return false;
  const std::string_view params = sequence.substr(2, sequence.size() - 3);
  return std::all_of(params.begin(), params.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == ';'; });
}

// The tail that repeats the glyph before it count - 1 times more, when the terminal's rep is
// "glyph, then a sequence", as on xterm.
std::string RepeatTail(const std::string& repeat, int count) {
  const std::string sample = Filled(repeat, static_cast<int>('x'), count);
  if (sample.size() < 2 || sample[0] != 'x' || sample.find('x', 1) != std::string::npos) return {};
  return sample.substr(1);
}

// The terminal's byte for a VT100 line-drawing letter, from acsc's pairs; 0 where it has none.
char LineDrawingByte(std::string_view pairs, char letter) {
  for (std::size_t at = 0; letter != '\0' && at + 1 < pairs.size(); at += 2)
    if (pairs[at] == letter) return pairs[at + 1];
  return '\0';
}

// On a terminal that takes 24-bit values only the first eight colours are numbers.
int ColourNumbers(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Palette: return 256;
    case ColourDepth::Sixteen: return 16;
    case ColourDepth::Eight:
    case ColourDepth::Direct: return 8;
    default: return 0;
  }
}

}  // namespace

TerminalWriter::TerminalWriter(const TerminalInfo& info)
    : depth_(info.depth), caps_(info.caps), enter_(info.enter), leave_(info.leave) {
  for (int n = 0; n < ColourNumbers(depth_); ++n) {
    foregrounds_[static_cast<std::size_t>(n)] = Filled(caps_[Cap::setaf], n);
    backgrounds_[static_cast<std::size_t>(n)] = Filled(caps_[Cap::setab], n);
  }
  // Some terminals (vt100) end underlining only by ending every attribute.
  if (const std::string& rmul = caps_[Cap::rmul];
      rmul == "\x1b[m" || rmul == "\x1b[0m" || rmul == caps_[Cap::sgr0])
    caps_[Cap::rmul].clear();
  if (RepeatTail(caps_[Cap::rep], 2).empty()) caps_[Cap::rep].clear();
  bell_ = caps_[Cap::bel].empty() ? caps_[Cap::flash] : caps_[Cap::bel];
  insertBlank_ = caps_[Cap::ich1].empty() ? Filled(caps_[Cap::ich], 1) : caps_[Cap::ich1];
  TakeGlyphs(info.charset);
}

void TerminalWriter::TakeGlyphs(const std::string& charset) {
  glyphs_ = EncodedGlyphs(charset);
  const std::string &acsOn = caps_[Cap::smacs], &acsOff = caps_[Cap::rmacs];
  const bool lineDrawing = !acsOn.empty() && !acsOff.empty();
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (!glyphs_[c].empty()) continue;
    if (const char drawn = lineDrawing ? LineDrawingByte(caps_[Cap::acsc], LineDrawingLetter(c)) : '\0';
        drawn != '\0') {
      lineDrawn_[c] = drawn;
      glyphs_[c] = acsOn + drawn + acsOff;
    } else {
      reversedBlank_[c] = SolidBlock(c);
      glyphs_[c] = std::string(1, StandIn(c));
    }
  }
  // Some terminals (GNU screen) draw lines in the alternate set only once told to.
  if (std::any_of(lineDrawn_.begin(), lineDrawn_.end(), [](char drawn) { return drawn != '\0'; }))
    enter_ += caps_[Cap::enacs];
}

void TerminalWriter::Enter() {
  out_ += enter_;
  cursorVisible_ = -1;
  atRow_ = atCol_ = -1;
}

void TerminalWriter::Clear(int cols, int rows, int termCols, int termRows) {
  cols_ = cols;
  rows_ = rows;
  termCols_ = termCols;
  termRows_ = termRows;
  out_ += caps_[Cap::sgr0];
  pen_ = TermCell{};
  const auto cells = static_cast<std::size_t>(cols * rows);
  want_.assign(cells, TermCell{});
  if (caps_[Cap::clear].empty()) {
    // Without a way to clear, what the terminal shows is not known: every cell goes out.
    shown_.assign(cells, TermCell{-2, -2, 0, 0});
    atRow_ = atCol_ = -1;
  } else {
    out_ += caps_[Cap::clear];
    shown_.assign(cells, TermCell{});
    atRow_ = atCol_ = 0;
  }
  changed_ = true;
}

void TerminalWriter::Flush(bool cursorVisible) {
  if (!cursorVisible && cursorVisible_ != 0) {
    out_ += caps_[Cap::civis];
    cursorVisible_ = 0;
  }
  if (changed_) {
    for (int row = 0; row < rows_; ++row)
      for (int col = 0; col < cols_;) col = Wanted(row, col) == Shown(row, col) ? col + 1 : Run(row, col);
    changed_ = false;
  }
  // The BIOS cursor position is not kept; a visible cursor stands at the top left. So does
  // the cursor of a terminal that cannot hide it, instead of where the last write ended.
  if (cursorVisible || caps_[Cap::civis].empty()) MoveTo(0, 0);
  if (cursorVisible && cursorVisible_ != 1) {
    out_ += caps_[Cap::cnorm];
    cursorVisible_ = 1;
  }
  Write();
}

int TerminalWriter::Run(int row, int col) {
  const TermCell cell = Wanted(row, col);
  int end = col + 1;
  while (end < cols_ && Wanted(row, end) == cell) ++end;
  const bool toLineEnd = end == cols_ && cols_ == termCols_;
  while (Wanted(row, end - 1) == Shown(row, end - 1)) --end;
  MoveTo(row, col);
  Pen(cell);
  plainSgrEnd_ = 0;
  if (const int erased = EraseRun(row, col, end, toLineEnd); erased != col) return erased;
  WriteRun(row, col, end);
  return end;
}

int TerminalWriter::EraseRun(int row, int col, int end, bool toLineEnd) {
  const TermCell& cell = Wanted(row, col);
  if (cell.glyph != ' ' || !CanErase(cell)) return col;
  const int count = end - col;
  const std::string erase = Filled(caps_[Cap::ech], count);
  const std::size_t written = Glyph(cell.glyph).size() * static_cast<std::size_t>(count);
  const std::string& eraseLine = caps_[Cap::el];
  if (toLineEnd && !eraseLine.empty() &&
      eraseLine.size() <= std::min(written, erase.empty() ? written : erase.size())) {
    out_ += eraseLine;
    std::fill(shown_.begin() + row * cols_ + col, shown_.begin() + (row + 1) * cols_, cell);
    return cols_;
  }
  if (erase.empty() || erase.size() >= written) return col;
  // Erasing leaves the cursor where it is.
  out_ += erase;
  std::fill_n(shown_.begin() + row * cols_ + col, count, cell);
  return end;
}

void TerminalWriter::WriteRun(int row, int col, int end) {
  const TermCell& cell = Wanted(row, col);
  const int count = end - col;
  // A terminal that wraps at once would scroll when its bottom right cell is written.
  const bool scrolls = caps_.autoMargin && !caps_.eatsNewline && row == termRows_ - 1 && end == termCols_;
  WriteGlyphs(cell.glyph, count - (scrolls ? 1 : 0));
  std::fill_n(shown_.begin() + row * cols_ + col, count, cell);
  atCol_ = col + count - (scrolls ? 1 : 0);
  if (scrolls) PutLastCell(row, cell);
  // At the last column the cursor waits for the next glyph: where it stands is not known.
  if (atCol_ >= termCols_) atRow_ = atCol_ = -1;
}

void TerminalWriter::PutLastCell(int row, const TermCell& cell) {
  if (insertBlank_.empty() || termCols_ < 2) return;
  const int left = termCols_ - 2;
  const TermCell leftCell = Shown(row, left);
  MoveTo(row, left);
  out_ += Glyph(cell.glyph);
  atCol_ = left + 1;
  MoveTo(row, left);
  out_ += insertBlank_;
  Pen(leftCell);
  out_ += Glyph(leftCell.glyph);
  plainSgrEnd_ = 0;
  atCol_ = left + 1;
}

void TerminalWriter::WriteGlyphs(std::uint8_t code, int count) {
  if (const char drawn = lineDrawn_[code]; drawn != '\0') {
    // One switch to the line-drawing set and back for the whole run.
    out_ += caps_[Cap::smacs];
    out_.append(static_cast<std::size_t>(count), drawn);
    out_ += caps_[Cap::rmacs];
    return;
  }
  const std::string_view glyph = Glyph(code);
  // Only an ASCII glyph is repeated: tmux and other terminals that take xterm's entry repeat
  // nothing else, and would leave the rest of the run as it was.
  const bool repeatable = !caps_[Cap::rep].empty() && count > 1 && glyph.size() == 1;
  const std::string repeat = repeatable ? RepeatTail(caps_[Cap::rep], count) : std::string();
  if (!repeat.empty() && glyph.size() + repeat.size() < glyph.size() * static_cast<std::size_t>(count)) {
    out_ += glyph;
    out_ += repeat;
    return;
  }
  for (int i = 0; i < count; ++i) out_ += glyph;
}

bool TerminalWriter::CanErase(const TermCell& cell) const {
  // Erased cells take the background colour only where the terminal says so, and never
  // an underline or inverse.
  return (cell.attrs & (kAttrUnderline | kAttrReverse)) == 0 && (cell.bg < 0 || caps_.eraseInColour);
}

void TerminalWriter::Pen(const TermCell& cell) {
  const auto dropped = static_cast<std::uint8_t>(pen_.attrs & ~cell.attrs);
  const bool toDefault = (cell.fg < 0 && pen_.fg >= 0) || (cell.bg < 0 && pen_.bg >= 0);
  if ((dropped & (kAttrBold | kAttrReverse)) != 0 ||
      ((dropped & kAttrUnderline) != 0 && caps_[Cap::rmul].empty()) ||
      (toDefault && caps_[Cap::op].empty())) {
    Attribute(caps_[Cap::sgr0]);
    pen_ = TermCell{};
  }
  if ((pen_.attrs & ~cell.attrs & kAttrUnderline) != 0) Attribute(caps_[Cap::rmul]);
  if ((cell.fg < 0 && pen_.fg >= 0) || (cell.bg < 0 && pen_.bg >= 0)) {
    Attribute(caps_[Cap::op]);
    pen_.fg = pen_.bg = -1;
  }
  const auto added = static_cast<std::uint8_t>(cell.attrs & ~pen_.attrs);
  if ((added & kAttrBold) != 0) Attribute(caps_[Cap::bold]);
  if ((added & kAttrUnderline) != 0) Attribute(caps_[Cap::smul]);
  if ((added & kAttrReverse) != 0) Attribute(caps_[Cap::rev]);
  if (cell.fg != pen_.fg) Colour(cell.fg, true);
  if (cell.bg != pen_.bg) Colour(cell.bg, false);
  pen_ = cell;
}

void TerminalWriter::Colour(std::int32_t colour, bool foreground) {
  if (IsDirectColour(colour) && depth_ == ColourDepth::Direct) {
    // Such entries take values below 8 as the first colour numbers; (0,0,8) looks as black.
    const int rgb = std::max(colour & 0xFFFFFF, 8);
    Attribute(foreground ? Filled(caps_[Cap::setaf], rgb) : Filled(caps_[Cap::setab], rgb));
  } else if (IsDirectColour(colour)) {
    Attribute(std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string((colour >> 16) & 255) + ';' +
              std::to_string((colour >> 8) & 255) + ';' + std::to_string(colour & 255) + 'm');
  } else if (colour >= 0 && colour < 256) {
    Attribute((foreground ? foregrounds_ : backgrounds_)[static_cast<std::size_t>(colour)]);
  }
}

void TerminalWriter::Attribute(std::string_view sequence) {
  if (sequence.empty()) return;
  const std::size_t tail = sequence.rfind("\x1b[");
  const bool plainTail = tail != std::string_view::npos && PlainSgr(sequence.substr(tail));
  if (tail == 0 && plainTail && plainSgrEnd_ == out_.size() && !out_.empty()) {
    // Joined to the sequence just written: ESC [ a m + ESC [ b m = ESC [ a ; b m.
    out_.pop_back();
    if (out_.back() == '[') out_ += '0';
    out_ += ';';
    out_ += sequence.size() > 3 ? sequence.substr(2) : std::string_view("0m");
  } else {
    out_ += sequence;
  }
  if (plainTail) plainSgrEnd_ = out_.size();
}

void TerminalWriter::MoveTo(int row, int col) {
  if (atRow_ == row && atCol_ == col) return;
  std::string best = Filled(caps_[Cap::cup], row, col);
  if (atRow_ == row && atCol_ >= 0) {
    const auto consider = [&best](std::string way) {
      if (!way.empty() && way.size() < best.size()) best = std::move(way);
    };
    consider(Filled(caps_[Cap::hpa], col));
    if (col > atCol_) consider(Filled(caps_[Cap::cuf], col - atCol_));
    // The cells on the way written again, when they are shown in the current attributes.
    std::string again;
    for (int c = atCol_; c < col && again.size() < best.size(); ++c) {
      const TermCell& shown = Shown(row, c);
      if (shown.fg != pen_.fg || shown.bg != pen_.bg || shown.attrs != pen_.attrs) {
        again.clear();
        break;
      }
      again += Glyph(shown.glyph);
    }
    if (col > atCol_) consider(std::move(again));
  }
  out_ += best;
  plainSgrEnd_ = 0;
  atRow_ = row;
  atCol_ = col;
}

void TerminalWriter::Bell() {
  out_ += bell_;
  Write();
}

void TerminalWriter::Leave() {
  if (termRows_ > 0) {
    // Without an alternate screen the shell goes on in that line: blank, in its own colours.
    MoveTo(termRows_ - 1, 0);
    out_ += caps_[Cap::sgr0];
    out_ += caps_[Cap::el];
  }
  out_ += leave_;
  Write();
}

void TerminalWriter::Write() {
  WriteStdoutBytes(out_);
  out_.clear();
  plainSgrEnd_ = 0;
}

}  // namespace platform
