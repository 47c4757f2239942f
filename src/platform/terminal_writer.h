// Output to the terminal on standard output in the sequences of its terminfo description:
// of the cells it manages only those that differ from what the terminal shows are sent, and
// attributes change at their least, in one sequence where the description allows.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capability_form.h"
#include "platform/terminal_info.h"

namespace platform {

// What one cell shows: a code page 437 glyph in colours of the terminal (-1 is its default
// colour, 0..255 its colour numbers, or a DirectColour, all within 26 bits) with attributes.
// Packed into the 64 bits of one word, every bit a member's: the writer keeps two screens of
// them and compares cells more than anything, as one load each.
struct TermCell {
  constexpr TermCell() = default;
  // The colours fit the 26 bits of theirs, as said above: the narrowing is meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
  constexpr TermCell(std::int32_t fgColour, std::int32_t bgColour, std::uint8_t glyphCode, std::uint8_t attributes)
      : fg(fgColour), bg(bgColour), glyph(glyphCode), attrs(attributes) {}
#pragma GCC diagnostic pop
  std::int64_t fg : 26 = -1;
  std::int64_t bg : 26 = -1;
  std::uint64_t glyph : 8 = ' ';
  std::uint64_t attrs : 4 = 0;
  bool operator==(const TermCell& other) const { return Bits() == other.Bits(); }
  // The same colours and attributes, whatever the glyph.
  bool SamePen(const TermCell& other) const;

 private:
  std::uint64_t Bits() const { return std::bit_cast<std::uint64_t>(*this); }
};
static_assert(sizeof(TermCell) == sizeof(std::uint64_t), "TermCell's members must fill one word");

// The bits of the glyph in a cell's word: those of a cell that has nothing else.
inline const std::uint64_t kTermCellGlyphBits = std::bit_cast<std::uint64_t>(TermCell(0, 0, 0xFF, 0));

inline bool TermCell::SamePen(const TermCell& other) const {
  return ((Bits() ^ other.Bits()) & ~kTermCellGlyphBits) == 0;
}
inline constexpr std::uint8_t kAttrBold = 1, kAttrUnderline = 2, kAttrReverse = 4;
// The attributes that show on a blank.
inline constexpr std::uint8_t kAttrsShownOnBlanks = kAttrUnderline | kAttrReverse;

class TerminalWriter {
 public:
  // Writes to standard output in the sequences of the terminal description.
  explicit TerminalWriter(const TerminalInfo& info);
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // The colours cells can have.
  ColourDepth Depth() const { return depth_; }
  // The size the description gives, for when the terminal does not tell its own.
  int DescribedCols() const { return caps_.cols > 0 ? caps_.cols : 80; }
  int DescribedRows() const { return caps_.rows > 0 ? caps_.rows : 24; }

  // Full-screen use (again, after someone else had the terminal): alternate screen, keypad
  // keys, the cursor's state unknown.
  void Enter();
  // The whole terminal of termCols x termRows cleared in its default colours; of it the top
  // left cols x rows are managed from now on, all blank. Nothing outside is ever written.
  void Clear(int cols, int rows, int termCols, int termRows);
  // The cell to be shown at the next Flush.
  void Set(int row, int col, TermCell cell) {
    if (reversedBlank_[cell.glyph]) {
      cell.glyph = ' ';
      cell.attrs ^= kAttrReverse;
    }
    TermCell& wanted = want_[static_cast<std::size_t>(row * cols_ + col)];
    if (wanted == cell) return;
    wanted = cell;
    rowChanged_[static_cast<std::size_t>(row)] = 1;
    ++cellsSet_;
    changed_ = true;
  }
  // Sends the cells that differ from what the terminal shows and the cursor (shown at the top
  // left, or hidden), all in one write; nothing at all when nothing differs. Where most of the
  // changed cells become blanks of one look, their area may first be cleared in it, when that
  // comes out shorter (by a rough count, for a screen sent pen by pen).
  void Flush(bool cursorVisible);
  void Bell();
  // Leaves full-screen use: the cursor to the bottom left, that line blanked in the default
  // colours, then the description's sequence that puts attributes, cursor, keypad and screen back.
  void Leave();

 private:
  // The blank look most changed cells want (where the terminal can erase in it), how many
  // want it, and their rows and columns.
  struct Fill {
    TermCell look;
    int cells = 0;
    int top = 0, bottom = 0, left = 0, right = 0;  // bottom and right exclusive
    int pens = 0;  // of all changed cells; 0 where more than Pens holds
  };
  // What moving and writing changes besides the cells.
  struct Position {
    TermCell pen;
    int atRow, atCol;
    std::size_t plainSgrEnd;
  };
  // The vertical and horizontal part of a cursor move.
  enum class Vertical { None, Row, Down, Up, NextLine, Feeds };
  enum class Horizontal { None, Column, Right, Left, Backspaces, Return, Again };
  // The shortest way to a cell, and its bytes.
  struct Route {
    std::size_t size = 0;
    bool home = false, relative = false;
    Vertical vertical = Vertical::None;
    Horizontal horizontal = Horizontal::None;
  };

  // The glyph of every code in the description's character set: its own bytes, the
  // terminal's line drawing, or an ASCII stand-in.
  void TakeGlyphs(const std::string& charset);
  void Write();
  // Sends the changed rows, cleared first in the fill where that is shorter.
  void Update();
  void UpdateRow(int row);
  // Roughly the bytes that send the cells of row that differ from base[0..cols) pen by pen:
  // each stretch of them in one pen as its glyphs (a run of equal ones repeated, or erased
  // where they are blanks), a move into the row for each pen, and one from a pen's stretch to
  // its next.
  std::size_t RoughSize(int row, const TermCell* base) const;
  // Whether the changed rows come out shorter by that count with the rows from the fill's top
  // cleared to its look first.
  bool RoughlyShorterCleared(const Fill& fill);
  // Sends the changed rows, and all from clearedFrom down, pen by pen: every cell of one
  // look of colours and attributes, then those of the next, so that each pen is entered once.
  void UpdateByPen(int clearedFrom);
  // The pens of an update sent pen by pen: an update in more is sent row by row.
  using Pens = std::array<TermCell, 64>;
  // Of the cells taken by TakeChanges: how many, their pens in the order they come (none where
  // there are more than Pens holds), and the runs of equal cells they begin.
  struct Changes {
    std::size_t cells = 0;
    Pens pens;
    std::size_t count = 0;
    std::array<bool, std::tuple_size_v<Pens>> glyphs{};  // whether a pen has cells other than blanks
    bool manyPens = false;
    std::size_t runs = 0;
  };
  // Takes the cells that differ from what the terminal shows in the changed rows and all rows
  // from clearedFrom down, in the order of the screen, into penCells_ and their pens into
  // cellPens_ and changes_.
  void TakeChanges(int clearedFrom);
  // A blank that shows only its background, of a pen that has no glyphs, goes with the pen of
  // the changed cell beside it in its row (before it, else after it) that has that background:
  // it is sent on that pen's way, and no pen is entered for it alone. Pens left without cells
  // are dropped.
  void GiveBlanksPensBesideThem();
  Fill FillOfChanges();
  // Whether at least cells cells of row are to change to look.
  bool ChangedInLook(int row, const TermCell& look, int cells) const;
  // Erases [left, right) of row in look; false where the terminal has no erase for it.
  bool ClearSpan(int row, int left, int right, const TermCell& look);
  // Erases from the start of row top to the end of the screen in look.
  void ClearToEnd(int top, const TermCell& look);
  // Sends rows [from, to) each of these ways in turn and keeps the shortest. A way after the
  // first gives up where it can no longer come out shorter (see Beaten).
  void Shortest(int from, int to, std::initializer_list<std::function<void()>> ways);
  // The way being tried has come, or would come with toCome bytes more, to the length of the
  // shortest so far: it cannot win, and is given up (it returns at once; what it has sent is
  // thrown away).
  bool Beaten(std::size_t toCome = 0) {
    beaten_ = beaten_ || out_.size() + toCome >= beatenAt_;
    return beaten_;
  }
  void Pen(const TermCell& cell);
  // The pen to send the cell at row, col in: its own, or for a blank one cheaper that looks the same.
  TermCell PenFor(int row, int col, const TermCell& cell) const;
  void Attribute(std::string_view sequence);
  void Colour(std::int32_t colour, bool foreground);
  void MoveTo(int row, int col);
  // The shortest way from (fromRow, fromCol), -1 where not known, to (row, col).
  Route RouteTo(int fromRow, int fromCol, int row, int col) const;
  // The shortest horizontal move in a row from column from to col other than writing the cells
  // on the way again, and its bytes (kNoWay where there is none).
  struct Sideways {
    std::size_t size;
    Horizontal way;
  };
  Sideways SidewaysTo(int from, int col) const;
  // The bytes of the moves by every distance and to every row and column of the terminal.
  void TakeMoveSizes();
  void MoveHorizontally(Horizontal way, int row, int from, int col);
  // The bytes of the cells [from, to) of row written again, where they are shown in the pen's
  // look, or as blanks where they are yet to be sent (see Junk); more than limit where they
  // are not or are longer.
  std::size_t AgainSize(int row, int from, int to, std::size_t limit) const;
  // A cell that an update pen by pen sends later: on the way to another, a blank may be
  // written over it, at a byte less dear than most moves.
  bool Junk(int row, int col) const { return junkAllowed_ && !(Wanted(row, col) == Shown(row, col)); }
  // Sends the run of cells equal to the changed one at col, up to the last changed one among
  // them, or the glyphs from col that go on from where the terminal stands; returns the column
  // after them and the runs of equal cells they were.
  struct Sent {
    int end;
    std::size_t runs;
  };
  Sent Run(int row, int col);
  // Erases the run [col, end) (or the line from col, when toLineEnd and that is shorter),
  // where blanks in the run's look can be erased and erasing is shorter than writing;
  // returns the column after what was erased, or col when it was not.
  int EraseRun(int row, int col, int end, bool toLineEnd);
  // Writes the glyphs of the run [col, end).
  void WriteRun(int row, int col, int end);
  // The bottom right cell on a terminal that would scroll when it is written: the glyph goes
  // one to the left and an inserted blank pushes it into place. Left alone without a way to
  // insert.
  void PutLastCell(int row, const TermCell& cell);
  // The glyph count times, repeated by the terminal where that is shorter.
  void WriteGlyphs(std::uint8_t code, int count);
  // The bytes of WriteGlyphs, and whether it has the terminal repeat an ASCII glyph.
  std::size_t GlyphsSize(std::uint8_t code, int count) const;
  bool Repeated(std::string_view glyph, int count) const;
  // Erased cells take the background colour only where the terminal says so, and never an
  // underline or inverse.
  bool CanErase(const TermCell& cell) const {
    return (cell.attrs & kAttrsShownOnBlanks) == 0 && (cell.bg < 0 || caps_.eraseInColour);
  }
  std::string_view Glyph(std::uint8_t code) const { return glyphs_[code]; }
  // Most glyphs are one byte, pushed at less cost than appended.
  void PutGlyph(std::uint8_t code) {
    const std::string& glyph = glyphs_[code];
    if (glyph.size() == 1)
      out_.push_back(glyph[0]);
    else
      out_ += glyph;
  }
  TermCell& Shown(int row, int col) { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }
  const TermCell& Shown(int row, int col) const { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }
  const TermCell& Wanted(int row, int col) const { return want_[static_cast<std::size_t>(row * cols_ + col)]; }

  ColourDepth depth_ = ColourDepth::None;
  // The description's capabilities; rmul, rep and cr emptied where they cannot be used as meant.
  TerminalCapabilities caps_;
  std::string enter_, leave_, bell_, insertBlank_;
  // Parametrised capabilities, taken apart once; empty where the terminal has none.
  CapabilityForm move_, column_, row_, right_, left_, up_, down_, erase_, repeatTail_;
  // The bytes of column_, right_ and left_ by column or distance, and of row_, down_ and up_ by
  // row or distance, on the terminal's screen; kNoWay where it lacks them.
  std::vector<std::size_t> columnSizes_, rightSizes_, leftSizes_, rowSizes_, downSizes_, upSizes_;
  std::array<std::string, 256> foregrounds_, backgrounds_;
  std::array<std::string, 256> glyphs_;
  // The line-drawing byte a code is drawn with between smacs and rmacs; 0 where it is not.
  std::array<char, 256> lineDrawn_{};
  // The blocks the character set lacks, drawn as blanks in reversed colours.
  std::array<bool, 256> reversedBlank_{};

  int cols_ = 0, rows_ = 0, termCols_ = 0, termRows_ = 0;
  std::vector<TermCell> want_, shown_;
  // Rows with cells set since the last flush. (Not of a char type, which the compiler must take
  // to alias every other member, so that storing one would reload them all.)
  std::vector<int> rowChanged_;
  // Of TakeChanges, kept for their room: the changed cells and their pens.
  struct Place {
    int row, col;
  };
  std::vector<Place> penCells_;
  std::vector<std::uint16_t> cellPens_;  // not of a char type either
  std::vector<Place> byPen_;  // UpdateByPen's changed cells sorted by pen, kept for their room
  // RoughlyShorterCleared's row of the fill and the rows it counts, kept for their room.
  std::vector<TermCell> fillRow_;
  std::vector<int> countedRows_;
  Changes changes_;
  // penCells_ holds the changes of the screen as the update found it.
  bool changesOfScreen_ = false;
  // Cells yet to be sent may be written over on the way (UpdateByPen sends them all).
  bool junkAllowed_ = false;
  // What Shortest keeps while it tries ways, kept for its room: the cells before the first way,
  // and the bytes and cells of the shortest so far. One for each Shortest within another; a
  // deque, so that an inner one's does not move the outer's.
  struct Tries {
    std::vector<TermCell> shownBefore, bestShown;
    std::string best;
  };
  std::deque<Tries> tries_;
  std::size_t nested_ = 0;
  // The size of out_ at which the way being tried is beaten (none while no way is tried after
  // another), and whether it was.
  std::size_t beatenAt_ = static_cast<std::size_t>(-1);
  bool beaten_ = false;
  TermCell pen_;
  int atRow_ = -1, atCol_ = -1;  // where the cursor is; -1 when not known
  int cursorVisible_ = -1;       // -1 when not known
  bool changed_ = false;         // cells were set since the last flush
  int cellsSet_ = 0;             // how often a cell was set to another look since then
  std::size_t plainSgrEnd_ = 0;  // out_ ends with a plain SGR sequence when its size is this
  std::string out_;
};

}  // namespace platform
