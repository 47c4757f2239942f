#include "platform/terminal_writer.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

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
// "glyph, then a sequence", as on xterm; empty where it is not.
std::string RepeatTail(const std::string& repeat, int count) {
  const std::string sample = Filled(repeat, static_cast<int>('x'), count);
  if (sample.size() < 2 || sample[0] != 'x' || sample.find('x', 1) != std::string::npos) return {};
  return sample.substr(1);
}

// Changed cells of one blank look worth trying a clear for, and the looks counted at most.
constexpr int kFillWorthTrying = 12;
constexpr std::size_t kFillLooks = 8;
// What a rough count of bytes reckons for a cursor move (a jump within the screen), an erase
// of some cells or to the end of the line, and a repeat.
constexpr std::size_t kRoughMove = 6, kRoughErase = 5, kRoughLineErase = 3, kRoughRepeat = 6;
// A short move left goes as backspaces at most this far.
constexpr int kMostBackspaces = 4;
constexpr std::size_t kNoWay = static_cast<std::size_t>(-1);

// Where cell's pen is among the first count pens (count where it is not), looked for at last
// first: neighbouring cells mostly share theirs. last becomes where it was found.
template <typename Pens>
std::size_t PenIndex(const Pens& pens, std::size_t count, const TermCell& cell, std::size_t& last) {
  if (last < count && pens[last].SamePen(cell)) return last;
  for (std::size_t at = 0; at < count; ++at)
    if (pens[at].SamePen(cell)) return last = at;
  return count;
}

// Whether cells in pen show a blank of the pen blank as wanted: in its background, and with no
// attribute that shows on blanks in either.
bool ShowsBlank(const TermCell& pen, const TermCell& blank) {
  return pen.bg == blank.bg && ((pen.attrs | blank.attrs) & kAttrsShownOnBlanks) == 0;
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
  // A return of another kind than CR would not go with the line feed after it.
  if (caps_[Cap::cr] != "\r") caps_[Cap::cr].clear();
  // A line feed as the way down only where the terminal's output leaves it one.
  if (caps_[Cap::cud1] != "\n" || !info.lineFeedMovesDown) caps_[Cap::cud1].clear();
  bell_ = caps_[Cap::bel].empty() ? caps_[Cap::flash] : caps_[Cap::bel];
  insertBlank_ = caps_[Cap::ich1].empty() ? Filled(caps_[Cap::ich], 1) : caps_[Cap::ich1];
  move_ = CapabilityForm::Of(caps_[Cap::cup]);
  column_ = CapabilityForm::Of(caps_[Cap::hpa]);
  row_ = CapabilityForm::Of(caps_[Cap::vpa]);
  right_ = CapabilityForm::Of(caps_[Cap::cuf]);
  left_ = CapabilityForm::Of(caps_[Cap::cub]);
  up_ = CapabilityForm::Of(caps_[Cap::cuu]);
  down_ = CapabilityForm::Of(caps_[Cap::cud]);
  erase_ = CapabilityForm::Of(caps_[Cap::ech]);
  if (!caps_[Cap::rep].empty())
    repeatTail_ = CapabilityForm([repeat = caps_[Cap::rep]](int count, int) { return RepeatTail(repeat, count); });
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
  rowChanged_.assign(static_cast<std::size_t>(rows), 1);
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
  cellsSet_ = cols * rows;
  TakeMoveSizes();
}

void TerminalWriter::Flush(bool cursorVisible) {
  if (!cursorVisible && cursorVisible_ != 0) {
    out_ += caps_[Cap::civis];
    cursorVisible_ = 0;
  }
  if (changed_) {
    Update();
    std::fill(rowChanged_.begin(), rowChanged_.end(), 0);
    changed_ = false;
    cellsSet_ = 0;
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

void TerminalWriter::Update() {
  changesOfScreen_ = false;
  const auto changed = [this](int row) { return rowChanged_[static_cast<std::size_t>(row)] != 0; };
  const auto rowByRow = [&] {
    for (int row = 0; row < rows_ && !Beaten(); ++row)
      if (changed(row)) UpdateRow(row);
  };
  // Too few cells set to be worth a clear or another order are sent as they come.
  if (cellsSet_ < kFillWorthTrying) {
    // Within one row, the pen the terminal has may still be worth using first.
    const auto row = std::find(rowChanged_.begin(), rowChanged_.end(), 1) - rowChanged_.begin();
    if (cellsSet_ > 1 && std::count(rowChanged_.begin(), rowChanged_.end(), 1) == 1)
      Shortest(static_cast<int>(row), static_cast<int>(row) + 1, {rowByRow, [&] { UpdateByPen(rows_); }});
    else
      rowByRow();
    return;
  }
  const Fill fill = FillOfChanges();
  // Pen by pen differs from row by row only with more than one pen, and is not tried with many.
  const bool penByPen = fill.pens > 1;
  if (fill.cells == 0) {
    if (penByPen)
      Shortest(0, rows_, {rowByRow, [&] { UpdateByPen(rows_); }});
    else
      rowByRow();
    return;
  }
  // Row by row: as it is, with the fill's columns cleared first, or the whole row.
  const auto rowByRowCleared = [&] {
    for (int row = 0; row < rows_ && !Beaten(); ++row) {
      // A single changed blank is erased as well without a clear before it.
      if (row < fill.top || row >= fill.bottom || !ChangedInLook(row, fill.look, 2)) {
        if (changed(row)) UpdateRow(row);
        continue;
      }
      const auto cleared = [&](int left, int right) {
        return [this, &fill, row, left, right] {
          ClearSpan(row, left, right, fill.look);
          UpdateRow(row);
        };
      };
      if (fill.left == 0 && fill.right == cols_)
        Shortest(row, row + 1, {[&] { UpdateRow(row); }, cleared(0, cols_)});
      else
        Shortest(row, row + 1, {[&] { UpdateRow(row); }, cleared(fill.left, fill.right), cleared(0, cols_)});
    }
  };
  // The erase to the end of the screen would reach beyond the managed area of a larger terminal.
  if (caps_[Cap::ed].empty() || cols_ != termCols_ || rows_ != termRows_) {
    if (penByPen)
      Shortest(0, rows_, {rowByRowCleared, [&] { UpdateByPen(rows_); }});
    else
      rowByRowCleared();
    return;
  }
  // With two pens or more, pen by pen (with the clear to the end of the screen or without)
  // comes out shortest nearly always: row by row is tried only with one. Trying both ways
  // would take twice the time for what is mostly a few bytes: the one that a rough count of
  // their bytes finds shorter is sent.
  if (penByPen) {
    if (RoughlyShorterCleared(fill)) {
      ClearToEnd(fill.top, fill.look);
      UpdateByPen(fill.top);
    } else {
      UpdateByPen(rows_);
    }
    return;
  }
  Shortest(0, rows_, {rowByRowCleared, [&] {
                        for (int row = 0; row < fill.top; ++row)
                          if (changed(row)) UpdateRow(row);
                        ClearToEnd(fill.top, fill.look);
                        for (int row = fill.top; row < rows_ && !Beaten(); ++row) UpdateRow(row);
                      }});
}

void TerminalWriter::TakeChanges(int clearedFrom) {
  changes_ = Changes{};
  // First the places of the changed cells, each written and counted only where it differs:
  // no branch on every cell, which the mix of text and blanks would often mispredict.
  // (Both hold the changes of a whole screen: only the first changes_.cells count.)
  penCells_.resize(std::max(penCells_.size(), static_cast<std::size_t>(rows_ * cols_)));
  cellPens_.resize(penCells_.size());
  std::size_t taken = 0;
  for (int row = 0; row < rows_; ++row) {
    if (row < clearedFrom && rowChanged_[static_cast<std::size_t>(row)] == 0) continue;
    const TermCell* wanted = &Wanted(row, 0);
    const TermCell* shown = &Shown(row, 0);
    for (int col = 0; col < cols_; ++col) {
      penCells_[taken] = Place{row, col};
      taken += wanted[col] == shown[col] ? 0 : 1;
    }
  }
  changes_.cells = taken;
  // Then their pens and the runs of equal cells they begin.
  std::size_t last = 0;
  for (std::size_t cell = 0; cell < taken; ++cell) {
    const auto [row, col] = penCells_[cell];
    const TermCell& wanted = Wanted(row, col);
    if (col == 0 || !(Wanted(row, col - 1) == wanted)) ++changes_.runs;
    if (changes_.manyPens) continue;
    const std::size_t at = PenIndex(changes_.pens, changes_.count, wanted, last);
    if (at == changes_.count) {
      changes_.manyPens = changes_.count == changes_.pens.size();
      if (changes_.manyPens) continue;
      changes_.pens[changes_.count++] = wanted;
      last = at;
    }
    cellPens_[cell] = static_cast<std::uint16_t>(at);
    changes_.glyphs[at] = changes_.glyphs[at] || wanted.glyph != ' ';
  }
  if (!changes_.manyPens) GiveBlanksPensBesideThem();
}

void TerminalWriter::GiveBlanksPensBesideThem() {
  // Only a pen of blanks alone is worth giving up: one with glyphs is entered for those anyway.
  const Pens& pens = changes_.pens;
  std::array<bool, std::tuple_size_v<Pens>> blanksAlone{};
  bool any = false;
  for (std::size_t pen = 0; pen < changes_.count; ++pen) {
    blanksAlone[pen] = !changes_.glyphs[pen] && (pens[pen].attrs & kAttrsShownOnBlanks) == 0;
    any = any || blanksAlone[pen];
  }
  if (!any) return;
  std::array<std::size_t, std::tuple_size_v<Pens>> uses{};
  const std::size_t cells = changes_.cells;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const auto [row, col] = penCells_[cell];
    std::uint16_t& pen = cellPens_[cell];
    // Not at the top left, where a visible cursor shows the foreground.
    if (blanksAlone[pen] && (row != 0 || col != 0)) {
      if (cell > 0 && penCells_[cell - 1].row == row && ShowsBlank(pens[cellPens_[cell - 1]], pens[pen]))
        pen = cellPens_[cell - 1];
      else if (cell + 1 < cells && penCells_[cell + 1].row == row &&
               ShowsBlank(pens[cellPens_[cell + 1]], pens[pen]))
        pen = cellPens_[cell + 1];
    }
    ++uses[pen];
  }
  // Pens left without cells go, the others keep their order.
  std::array<std::uint8_t, std::tuple_size_v<Pens>> kept{};
  std::size_t count = 0;
  for (std::size_t pen = 0; pen < changes_.count; ++pen) {
    kept[pen] = static_cast<std::uint8_t>(count);
    if (uses[pen] > 0) changes_.pens[count++] = changes_.pens[pen];
  }
  if (count == changes_.count) return;
  changes_.count = count;
  for (std::size_t cell = 0; cell < cells; ++cell) cellPens_[cell] = kept[cellPens_[cell]];
}

void TerminalWriter::UpdateByPen(int clearedFrom) {
  // The changes of the screen as the update found it are taken once for all ways that send them.
  const bool screen = clearedFrom == rows_;
  if (!screen || !changesOfScreen_) TakeChanges(clearedFrom);
  changesOfScreen_ = screen;
  if (changes_.manyPens) {
    // Too many pens: all goes row by row.
    for (int row = 0; row < rows_ && !Beaten(); ++row)
      if (row >= clearedFrom || rowChanged_[static_cast<std::size_t>(row)] != 0) UpdateRow(row);
    return;
  }
  const std::size_t count = changes_.count;
  // Each run of equal cells with a changed one in it takes a byte at least, and Run tells how
  // many it sent: the least that is to come.
  std::size_t runs = changes_.runs;
  // The cells of each pen in the order of the screen, by a counting sort: one pass for each
  // pen over all cells would cost more with more than two or three pens.
  std::array<std::size_t, std::tuple_size_v<Pens> + 1> from;
  std::fill_n(from.begin(), count + 1, 0);
  for (std::size_t cell = 0; cell < changes_.cells; ++cell) ++from[cellPens_[cell] + 1u];
  for (std::size_t pen = 0; pen < count; ++pen) from[pen + 1] += from[pen];
  byPen_.resize(std::max(byPen_.size(), changes_.cells));
  // Each pen's start moves on to its end, which is the next one's start.
  for (std::size_t cell = 0; cell < changes_.cells; ++cell) byPen_[from[cellPens_[cell]]++] = penCells_[cell];
  std::copy_backward(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count), from.begin() + static_cast<std::ptrdiff_t>(count) + 1);
  from[0] = 0;
  const auto cellsOf = [&](std::size_t pen, auto each) {
    for (std::size_t at = from[pen]; at < from[pen + 1]; ++at)
      if (!each(byPen_[at].row, byPen_[at].col)) return false;
    return true;
  };
  // The pen the terminal has already goes first, or blanks that it serves as it is.
  const auto served = [&](std::size_t pen) {
    return cellsOf(pen, [&](int row, int col) { return PenFor(row, col, Wanted(row, col)).SamePen(pen_); });
  };
  std::size_t first = 0;
  while (first < count && !served(first)) ++first;
  std::array<std::size_t, std::tuple_size_v<Pens>> order{};
  std::size_t ordered = 0;
  if (first < count) order[ordered++] = first;
  for (std::size_t at = 0; at < count; ++at)
    if (at != first) order[ordered++] = at;
  // From here every cell that differs from what is shown is yet to be sent.
  junkAllowed_ = true;
  for (std::size_t n = 0; n < ordered; ++n) {
    const bool sent = cellsOf(order[n], [&](int row, int col) {
      // A run sent before may have covered it.
      if (Wanted(row, col) == Shown(row, col)) return true;
      if (Beaten(runs)) return false;
      runs -= std::min(runs, Run(row, col).runs);
      return true;
    });
    if (!sent) break;
  }
  junkAllowed_ = false;
}

std::size_t TerminalWriter::RoughSize(int row, const TermCell* base) const {
  // The pens met in the row and the column after the last stretch of each: each pen comes into
  // the row once, and goes on to its next stretch by a move or by writing the cells between again.
  struct Met {
    TermCell pen;
    int after;
  };
  std::array<Met, 8> met;
  std::size_t pens = 0;
  const bool repeats = !caps_[Cap::rep].empty();
  const TermCell* wanted = &Wanted(row, 0);
  std::size_t size = 0;
  std::size_t last = 0;  // the pen of the stretch before
  for (int col = 0; col < cols_;) {
    if (wanted[col] == base[col]) {
      ++col;
      continue;
    }
    // A stretch of changed cells in one pen: each run of equal cells in it as its glyphs, or
    // where shorter repeated, or erased where they are blanks.
    const TermCell cell = wanted[col];
    std::size_t written = 0;
    int end = col;
    while (end < cols_ && !(wanted[end] == base[end]) && wanted[end].SamePen(cell)) {
      const TermCell run = wanted[end];
      const std::size_t glyph = glyphs_[run.glyph].size();
      const int from = end++;
      // Most runs in text are a single glyph, which nothing sends shorter.
      if (end == cols_ || !(wanted[end] == run)) {
        written += glyph;
        continue;
      }
      do ++end;
      while (end < cols_ && wanted[end] == run);
      const auto count = static_cast<std::size_t>(end - from);
      std::size_t shorter = count * glyph;
      if (run.glyph == ' ' && CanErase(run))
        shorter = end == cols_ ? kRoughLineErase : kRoughErase;
      else if (glyph == 1 && repeats)
        shorter = kRoughRepeat;
      written += std::min(count * glyph, shorter);
    }
    // Blanks go with the pen before them where it shows their background.
    const bool blank = cell.glyph == ' ' && CanErase(cell);
    std::size_t pen = last;
    if (pens == 0 || !(met[last].pen.SamePen(cell) || (blank && ShowsBlank(met[last].pen, cell)))) {
      pen = 0;
      while (pen < pens && !met[pen].pen.SamePen(cell)) ++pen;
    }
    if (pen == pens) {
      size += kRoughMove;
      if (pens < met.size())
        met[pens++].pen = cell;
      else
        pen = last;
    } else {
      size += std::min(static_cast<std::size_t>(col - met[pen].after), kRoughMove - 2);
    }
    met[pen].after = end;
    last = pen;
    size += written;
    col = end;
  }
  return size;
}

bool TerminalWriter::RoughlyShorterCleared(const Fill& fill) {
  fillRow_.assign(static_cast<std::size_t>(cols_), fill.look);
  // Rows above the fill, and rows that show the fill's look already, count the same both ways.
  countedRows_.clear();
  std::size_t asItIs = 0;
  for (int row = fill.top; row < rows_; ++row) {
    const TermCell* shown = &Shown(row, 0);
    if (std::equal(shown, shown + cols_, fillRow_.begin())) continue;
    countedRows_.push_back(row);
    if (rowChanged_[static_cast<std::size_t>(row)] != 0) asItIs += RoughSize(row, shown);
  }
  // The count comes out a little short on the cells left after a clear, which lie further apart.
  // It only grows row by row: once it reaches the other, the rest need not be counted.
  std::size_t cleared = kRoughMove + caps_[Cap::ed].size();
  for (std::size_t next = 0; cleared + cleared / 16 < asItIs; ++next) {
    if (next == countedRows_.size()) return true;
    cleared += RoughSize(countedRows_[next], fillRow_.data());
  }
  return false;
}

void TerminalWriter::UpdateRow(int row) {
  const TermCell* wanted = &Wanted(row, 0);
  const TermCell* shown = &Shown(row, 0);
  for (int col = 0; col < cols_;) col = wanted[col] == shown[col] ? col + 1 : Run(row, col).end;
}

bool TerminalWriter::ChangedInLook(int row, const TermCell& look, int cells) const {
  const TermCell* wanted = &Wanted(row, 0);
  const TermCell* shown = &Shown(row, 0);
  for (int col = 0; col < cols_ && cells > 0; ++col) cells -= wanted[col] == look && !(shown[col] == look) ? 1 : 0;
  return cells == 0;
}

TerminalWriter::Fill TerminalWriter::FillOfChanges() {
  TakeChanges(rows_);
  changesOfScreen_ = true;
  // Every blank look changed cells want (the first few), with where they are.
  std::array<Fill, kFillLooks> looks;
  std::size_t counted = 0;
  std::size_t at = 0;  // the look of the blank before, which most share
  for (std::size_t taken = 0; taken < changes_.cells; ++taken) {
    const auto [row, col] = penCells_[taken];
    const TermCell& cell = Wanted(row, col);
    if (cell.glyph != ' ' || !CanErase(cell)) continue;
    if (at >= counted || !(looks[at].look == cell)) {
      at = 0;
      while (at < counted && !(looks[at].look == cell)) ++at;
    }
    if (at == counted) {
      if (counted == looks.size()) continue;
      Fill& fresh = looks[counted++];
      fresh.look = cell;
      fresh.top = row;  // the cells come in the order of the screen
      fresh.left = cols_;
    }
    Fill& look = looks[at];
    ++look.cells;
    look.bottom = row + 1;
    look.left = std::min(look.left, col);
    look.right = std::max(look.right, col + 1);
  }
  const auto most = std::max_element(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(counted),
                                     [](const Fill& a, const Fill& b) { return a.cells < b.cells; });
  Fill fill = counted > 0 && most->cells >= kFillWorthTrying ? *most : Fill{};
  fill.pens = changes_.manyPens ? 0 : static_cast<int>(changes_.count);
  return fill;
}

bool TerminalWriter::ClearSpan(int row, int left, int right, const TermCell& look) {
  const bool toLineEnd = right == cols_ && cols_ == termCols_ && !caps_[Cap::el].empty();
  if (!toLineEnd && erase_.Empty()) return false;
  MoveTo(row, left);
  Pen(look);
  if (toLineEnd && (erase_.Empty() || caps_[Cap::el].size() <= erase_.Size(right - left)))
    out_ += caps_[Cap::el];
  else
    erase_.AppendTo(out_, right - left);
  plainSgrEnd_ = 0;
  std::fill(shown_.begin() + row * cols_ + left, shown_.begin() + row * cols_ + right, look);
  return true;
}

void TerminalWriter::ClearToEnd(int top, const TermCell& look) {
  MoveTo(top, 0);
  Pen(look);
  out_ += caps_[Cap::ed];
  plainSgrEnd_ = 0;
  std::fill(shown_.begin() + top * cols_, shown_.end(), look);
}

void TerminalWriter::Shortest(int from, int to, std::initializer_list<std::function<void()>> ways) {
  if (nested_ == tries_.size()) tries_.emplace_back();
  Tries& kept = tries_[nested_++];
  const std::size_t start = out_.size();
  const Position before{pen_, atRow_, atCol_, plainSgrEnd_};
  // Ways over the whole screen keep the cells of the shortest by swapping them with the
  // screen's, instead of copying them there and back.
  const bool whole = from == 0 && to == rows_;
  const auto first = [&] { return shown_.begin() + from * cols_; };
  const auto last = [&] { return shown_.begin() + to * cols_; };
  kept.shownBefore.assign(first(), last());
  Position bestPosition = before;
  const std::size_t outerBeatenAt = beatenAt_;
  std::size_t tried = 0;
  std::size_t bestWay = 0;
  for (const std::function<void()>& way : ways) {
    if (tried > 0) {
      out_.resize(start);
      std::tie(pen_, atRow_, atCol_, plainSgrEnd_) = std::tie(before.pen, before.atRow, before.atCol, before.plainSgrEnd);
      if (whole)
        shown_.assign(kept.shownBefore.begin(), kept.shownBefore.end());
      else
        std::copy(kept.shownBefore.begin(), kept.shownBefore.end(), first());
    }
    beaten_ = false;
    way();
    ++tried;
    // The first way is given up only where the way this Shortest is part of is beaten.
    if (beaten_ && bestWay == 0) break;
    if (beaten_ || (bestWay > 0 && out_.size() - start >= kept.best.size())) continue;
    bestWay = tried;
    // The last way, when it is the shortest, stays as it is.
    if (tried == ways.size()) break;
    kept.best.assign(out_, start);
    bestPosition = Position{pen_, atRow_, atCol_, plainSgrEnd_};
    if (whole)
      shown_.swap(kept.bestShown);
    else
      kept.bestShown.assign(first(), last());
    beatenAt_ = std::min(outerBeatenAt, start + kept.best.size());
  }
  if (bestWay > 0 && bestWay != tried) {
    out_.resize(start);
    out_ += kept.best;
    std::tie(pen_, atRow_, atCol_, plainSgrEnd_) =
        std::tie(bestPosition.pen, bestPosition.atRow, bestPosition.atCol, bestPosition.plainSgrEnd);
    if (whole)
      shown_.swap(kept.bestShown);
    else
      std::copy(kept.bestShown.begin(), kept.bestShown.end(), first());
  }
  beaten_ = bestWay == 0;
  beatenAt_ = outerBeatenAt;
  --nested_;
}

TerminalWriter::Sent TerminalWriter::Run(int row, int col) {
  const TermCell cell = Wanted(row, col);
  // Glyphs of text, in the pen and at the place the terminal has already, short of the last
  // column, each unlike the next: written at once, as the rest would write them one by one.
  if (atRow_ == row && atCol_ == col && cell.SamePen(pen_)) {
    int end = col;
    for (; end + 1 < termCols_ && end + 1 < cols_; ++end) {
      const TermCell& glyph = Wanted(row, end);
      if (glyph.glyph == ' ' || !glyph.SamePen(pen_) || glyph == Shown(row, end) || Wanted(row, end + 1) == glyph)
        break;
      PutGlyph(glyph.glyph);
      Shown(row, end) = glyph;
    }
    if (end > col) {
      atCol_ = end;
      plainSgrEnd_ = 0;
      return {end, static_cast<std::size_t>(end - col)};
    }
  }
  int end = col + 1;
  while (end < cols_ && Wanted(row, end) == cell) ++end;
  const bool toLineEnd = end == cols_ && cols_ == termCols_;
  while (Wanted(row, end - 1) == Shown(row, end - 1)) --end;
  MoveTo(row, col);
  Pen(PenFor(row, col, cell));
  plainSgrEnd_ = 0;
  if (const int erased = EraseRun(row, col, end, toLineEnd); erased != col) return {erased, 1};
  WriteRun(row, col, end);
  return {end, 1};
}

TermCell TerminalWriter::PenFor(int row, int col, const TermCell& cell) const {
  // A blank shows only its background: the pen the terminal has serves with that background
  // alone, unless an underline or inverse shows. Not at the top left, where a visible cursor
  // stands, which some terminals draw in the cell's foreground.
  if (cell.glyph != ' ' || (row == 0 && col == 0) || ((cell.attrs | pen_.attrs) & kAttrsShownOnBlanks) != 0)
    return cell;
  // A return to the default background resets the foreground as well.
  if (cell.bg < 0 && pen_.bg >= 0) return cell;
  TermCell pen = pen_;
  pen.bg = cell.bg;
  return pen;
}

int TerminalWriter::EraseRun(int row, int col, int end, bool toLineEnd) {
  const TermCell& cell = Wanted(row, col);
  if (cell.glyph != ' ' || !CanErase(cell)) return col;
  const int count = end - col;
  std::size_t erase = erase_.Empty() ? kNoWay : erase_.Size(count);
  const std::size_t written = GlyphsSize(cell.glyph, count);
  // Erasing leaves the cursor where it is, writing puts it after the run, where the next
  // cell to be sent may follow at once. (An erase no shorter than writing loses anyway.)
  if (erase < written && end < cols_ && !(Wanted(row, end) == Shown(row, end)))
    erase += RouteTo(row, col, row, end).size;
  const std::string& eraseLine = caps_[Cap::el];
  if (toLineEnd && !eraseLine.empty() && eraseLine.size() <= std::min(written, erase)) {
    out_ += eraseLine;
    std::fill(shown_.begin() + row * cols_ + col, shown_.begin() + (row + 1) * cols_, cell);
    return cols_;
  }
  if (erase >= written) return col;
  erase_.AppendTo(out_, count);
  std::fill_n(shown_.begin() + row * cols_ + col, count, cell);
  return end;
}

void TerminalWriter::WriteRun(int row, int col, int end) {
  const TermCell& cell = Wanted(row, col);
  const int count = end - col;
  // A terminal that wraps at once would scroll when its bottom right cell is written.
  const bool scrolls = caps_.autoMargin && !caps_.eatsNewline && row == termRows_ - 1 && end == termCols_;
  const int written = count - (scrolls ? 1 : 0);
  WriteGlyphs(cell.glyph, written);
  std::fill_n(shown_.begin() + row * cols_ + col, count, cell);
  atCol_ = col + written;
  if (scrolls) {
    PutLastCell(row, cell);
  } else if (atCol_ >= termCols_ || (atCol_ == termCols_ - 1 && lineDrawn_[cell.glyph] == '\0' &&
                                     Repeated(Glyph(cell.glyph), written))) {
    // At the last column the cursor waits for the next glyph: where it stands is not known.
    // libvterm (the terminal of Vim and Neovim) waits so after a repeat up to the column
    // before it as well, and would wrap the glyph written there next.
    atRow_ = atCol_ = -1;
  }
}

void TerminalWriter::PutLastCell(int row, const TermCell& cell) {
  if (insertBlank_.empty() || termCols_ < 2) return;
  const int left = termCols_ - 2;
  const TermCell leftCell = Shown(row, left);
  MoveTo(row, left);
  PutGlyph(cell.glyph);
  atCol_ = left + 1;
  MoveTo(row, left);
  out_ += insertBlank_;
  Pen(leftCell);
  PutGlyph(leftCell.glyph);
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
  if (Repeated(glyph, count)) {
    out_ += glyph;
    repeatTail_.AppendTo(out_, count);
    return;
  }
  for (int i = 0; i < count; ++i) PutGlyph(code);
}

bool TerminalWriter::Repeated(std::string_view glyph, int count) const {
  // Only an ASCII glyph is repeated: tmux and other terminals that take xterm's entry repeat
  // nothing else, and would leave the rest of the run as it was.
  return !repeatTail_.Empty() && count > 1 && glyph.size() == 1 &&
         1 + repeatTail_.Size(count) < static_cast<std::size_t>(count);
}

std::size_t TerminalWriter::GlyphsSize(std::uint8_t code, int count) const {
  if (lineDrawn_[code] != '\0') return caps_[Cap::smacs].size() + static_cast<std::size_t>(count) + caps_[Cap::rmacs].size();
  const std::string_view glyph = Glyph(code);
  return Repeated(glyph, count) ? 1 + repeatTail_.Size(count) : glyph.size() * static_cast<std::size_t>(count);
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
  const Route route = RouteTo(atRow_, atCol_, row, col);
  if (!route.relative) {
    if (route.home)
      out_ += caps_[Cap::home];
    else
      move_.AppendTo(out_, row, col);
  } else {
    switch (route.vertical) {
      case Vertical::None: break;
      case Vertical::Row: row_.AppendTo(out_, row); break;
      case Vertical::Down: down_.AppendTo(out_, row - atRow_); break;
      case Vertical::Up: up_.AppendTo(out_, atRow_ - row); break;
      case Vertical::NextLine:
        out_ += "\r\n";
        atCol_ = 0;
        break;
      case Vertical::Feeds: out_.append(static_cast<std::size_t>(row - atRow_), '\n'); break;
    }
    MoveHorizontally(route.horizontal, row, atCol_, col);
  }
  plainSgrEnd_ = 0;
  atRow_ = row;
  atCol_ = col;
}

TerminalWriter::Route TerminalWriter::RouteTo(int fromRow, int fromCol, int row, int col) const {
  if (fromRow == row && fromCol == col) return Route{0, false, true, Vertical::None, Horizontal::None};
  Route best{move_.Size(row, col), false, false, Vertical::None, Horizontal::None};
  if (row == 0 && col == 0 && !caps_[Cap::home].empty() && caps_[Cap::home].size() < best.size) best = Route{caps_[Cap::home].size(), true, false};
  if (fromRow < 0 || fromCol < 0) return best;
  // The horizontal part is the same after every vertical one but CR LF's.
  const Sideways sideways = SidewaysTo(fromCol, col);
  const auto consider = [&](Vertical vertical, std::size_t verticalSize, int from, const Sideways& way) {
    if (verticalSize >= best.size) return;
    if (way.size != kNoWay && verticalSize + way.size < best.size)
      best = Route{verticalSize + way.size, false, true, vertical, way.way};
    // Writing the cells on the way again comes last: at a byte at least for each of them.
    if (from < col && verticalSize + static_cast<std::size_t>(col - from) < best.size) {
      const std::size_t again = AgainSize(row, from, col, best.size - verticalSize);
      if (again != kNoWay) best = Route{verticalSize + again, false, true, vertical, Horizontal::Again};
    }
  };
  const auto rows = static_cast<std::size_t>(std::abs(row - fromRow));
  if (row == fromRow) consider(Vertical::None, 0, fromCol, sideways);
  if (row != fromRow) consider(Vertical::Row, rowSizes_[static_cast<std::size_t>(row)], fromCol, sideways);
  if (row > fromRow) consider(Vertical::Down, downSizes_[rows], fromCol, sideways);
  if (row > fromRow && !caps_[Cap::cud1].empty()) consider(Vertical::Feeds, rows, fromCol, sideways);
  if (row < fromRow) consider(Vertical::Up, upSizes_[rows], fromCol, sideways);
  // CR LF ends at the start of the next line also where the terminal's output adds a CR.
  if (row == fromRow + 1 && !caps_[Cap::cr].empty()) consider(Vertical::NextLine, 2, 0, SidewaysTo(0, col));
  return best;
}

TerminalWriter::Sideways TerminalWriter::SidewaysTo(int from, int col) const {
  if (from == col) return Sideways{0, Horizontal::None};
  Sideways best{columnSizes_[static_cast<std::size_t>(col)], Horizontal::Column};
  const auto take = [&best](std::size_t size, Horizontal way) {
    if (size < best.size) best = Sideways{size, way};
  };
  if (col > from) {
    take(rightSizes_[static_cast<std::size_t>(col - from)], Horizontal::Right);
    return best;
  }
  take(leftSizes_[static_cast<std::size_t>(from - col)], Horizontal::Left);
  if (from - col <= kMostBackspaces && !caps_[Cap::cub1].empty())
    take(caps_[Cap::cub1].size() * static_cast<std::size_t>(from - col), Horizontal::Backspaces);
  if (col == 0 && !caps_[Cap::cr].empty()) take(caps_[Cap::cr].size(), Horizontal::Return);
  return best;
}

void TerminalWriter::TakeMoveSizes() {
  const auto sizes = [](const CapabilityForm& form, int count, int first) {
    std::vector<std::size_t> table(static_cast<std::size_t>(std::max(count, 1)), kNoWay);
    if (!form.Empty())
      for (int n = first; n < count; ++n) table[static_cast<std::size_t>(n)] = form.Size(n);
    return table;
  };
  columnSizes_ = sizes(column_, termCols_, 0);
  rightSizes_ = sizes(right_, termCols_, 1);
  leftSizes_ = sizes(left_, termCols_, 1);
  rowSizes_ = sizes(row_, termRows_, 0);
  downSizes_ = sizes(down_, termRows_, 1);
  upSizes_ = sizes(up_, termRows_, 1);
}

void TerminalWriter::MoveHorizontally(Horizontal way, int row, int from, int col) {
  switch (way) {
    case Horizontal::None: break;
    case Horizontal::Column: column_.AppendTo(out_, col); break;
    case Horizontal::Right: right_.AppendTo(out_, col - from); break;
    case Horizontal::Left: left_.AppendTo(out_, from - col); break;
    case Horizontal::Backspaces:
      for (int i = col; i < from; ++i) out_ += caps_[Cap::cub1];
      break;
    case Horizontal::Return: out_ += caps_[Cap::cr]; break;
    case Horizontal::Again:
      // The cells on the way written again, as they are shown in the current attributes, or
      // as blanks where they are yet to be sent.
      for (int c = from; c < col; ++c) {
        TermCell& shown = Shown(row, c);
        if (shown.SamePen(pen_)) {
          PutGlyph(static_cast<std::uint8_t>(shown.glyph));
        } else {
          PutGlyph(' ');
          // A blank yet to be sent that this pen shows as wanted is sent with it.
          if (const TermCell& wanted = Wanted(row, c); wanted.glyph == ' ' && PenFor(row, c, wanted).SamePen(pen_)) {
            shown = wanted;
          } else {
            shown = pen_;
            shown.glyph = ' ';
          }
        }
      }
      break;
  }
}

std::size_t TerminalWriter::AgainSize(int row, int from, int to, std::size_t limit) const {
  std::size_t size = 0;
  for (int c = from; c < to; ++c) {
    const TermCell& shown = Shown(row, c);
    if (shown.SamePen(pen_))
      size += Glyph(static_cast<std::uint8_t>(shown.glyph)).size();
    else if (Junk(row, c))
      size += Glyph(' ').size();
    else
      return kNoWay;
    if (size >= limit) return kNoWay;
  }
  return size;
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
