/*
 * Writes the text screen to a numbered file, either as raw character and attribute bytes or as an
 * Encapsulated PostScript picture in greys. Hardcopy copies the screen first, and everything after
 * that works on the copy. For a picture, the prolog is read and put in front of two passes over
 * the cells: backgrounds as filled boxes, then the characters on top of them. The file goes out
 * through a replacement, and a failure on the way ends in a runtime error.
 */
#include "screen/hardcopy.h"

#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/program_file.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/replacing_write.h"
#include "screen/startup.h"
#include "screen/text.h"

namespace screen {

namespace {

namespace dos = platform::dos;

constexpr std::string_view kPrologFile = "BITMAP.PSC";
constexpr int kDiskWriteError = 101;
constexpr int kDiskReadError = 100;
constexpr int kCellWidth = 5;

// Indexed by the colour numbers 0 to 15, for foreground and background alike. The values are text
// because they go into the PostScript as they stand.
constexpr std::string_view kGrey[16] = {"0.00", "0.06", "0.55", "0.18", "0.15", "0.30", "0.80", "1.00",
                                        "0.48", "0.54", "0.60", "0.66", "0.72", "0.78", "0.84", "1.00"};

// Two bytes a cell, character then attribute, row after row. The raw dump writes this array
// unchanged, so its layout is also the file format.
ScreenCopy CopyScreen() {
  ScreenCopy cells{};
  for (int r = 0; r < platform::kScreenRows; ++r) {
    for (int c = 0; c < platform::kScreenCols; ++c) {
      const auto at = static_cast<std::size_t>(2 * (r * platform::kScreenCols + c));
      cells[at] = CellChar(r, c);
      cells[at + 1] = CellAttr(r, c);
    }
  }
  return cells;
}

std::uint8_t CharAt(const ScreenCopy& cells, int r, int c) {
  return cells[static_cast<std::size_t>(2 * (r * platform::kScreenCols + c))];
}
std::uint8_t AttrAt(const ScreenCopy& cells, int r, int c) {
  return cells[static_cast<std::size_t>(2 * (r * platform::kScreenCols + c) + 1)];
}
int Foreground(std::uint8_t attr) { return attr & 0x0F; }
// The attribute is unsigned and its whole upper half is taken, so the result stays within the 16
// greys: 0xF1 gives background 15.
int Background(std::uint8_t attr) { return attr >> 4; }
std::string Grey(int colour) { return std::string(kGrey[colour]); }
// PostScript's y grows upwards, so the top row gets the largest value: row 0 is at 270, row 24 at
// 30.
int RowY(int r) { return 30 + 10 * (24 - r); }

// A character inside a PostScript string.
std::string Escaped(std::uint8_t ch) {
  // Control codes become three octal digits: 10 is written as \012. A fixed length keeps a digit
  // that follows from being read as part of the code.
  if (ch < 32)
    return {'\\', static_cast<char>('0' + (ch >> 6)), static_cast<char>('0' + ((ch >> 3) & 7)),
            static_cast<char>('0' + (ch & 7))};
  if (ch == ')') return "\\051";
  if (ch == '(') return "\\050";
  if (ch == '\\') return "\\\\";
  return std::string(1, static_cast<char>(ch));
}

// The lines of a text file: CR LF or LF ends a line, Ctrl-Z ends the file.
std::vector<std::string> TextLines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A last line without a line end still counts, while a line end at the very end adds no empty
    // line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

class Lines {
 public:
  void Add(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

void BackgroundPass(const ScreenCopy& cells, Lines& out) {
  for (int r = 0; r < platform::kScreenRows; ++r) {
    int start = 0;
    // Neighbouring cells of one background share a box: columns 0 to 9 give x 30 and width 50.
    while (start < platform::kScreenCols) {
      const int b = Background(AttrAt(cells, r, start));
      int end = start + 1;
      while (end < platform::kScreenCols && Background(AttrAt(cells, r, end)) == b) ++end;
      out.Add(std::to_string(30 + kCellWidth * start) + " " + std::to_string(RowY(r)) + " " +
              std::to_string(kCellWidth * (end - start)) + " 10 " + Grey(b) + " boxes ");
      start = end;
    }
  }
}

// One row of text: shown runs, moves over two or more blanks, a grey for each colour.
class TextRow {
 public:
  TextRow(Lines& out, int firstColour) : out_(out), colour_(firstColour) {
    out_.Add(Grey(colour_) + " setgray");
  }

  void Cell(int foreground, std::uint8_t ch) {
    if (foreground != colour_) ChangeColour(foreground);
    const std::string t = Escaped(ch);
    // Blanks are only counted here, since what becomes of them depends on the next visible
    // character or colour change.
    if (t == " ") {
      ++blanks_;
      return;
    }
    // With "A", three blanks and "B", A is shown, the position moves 15 to the right and B starts
    // a new run. A single blank stays inside the run. MoveOverBlanks leaves the count alone, so
    // the next test cannot add a blank as well.
    if (blanks_ > 1) MoveOverBlanks();
    if (blanks_ == 1) run_ += " ";
    blanks_ = 0;
    run_ += t;
  }

  // Blanks at the end of a row are dropped.
  void End() {
    if (!run_.empty()) out_.Add("(" + run_ + ") show");
  }

 private:
  void MoveOverBlanks() {
    if (!run_.empty()) out_.Add("(" + run_ + ") show ");
    out_.Add(std::to_string(kCellWidth * blanks_) + " 0 rmoveto");
    run_.clear();
  }

  void ChangeColour(int foreground) {
    // Even one pending blank becomes a move here. The old run must be shown before setgray, or it
    // would appear in the new grey.
    if (blanks_ > 0) {
      MoveOverBlanks();
      blanks_ = 0;
    }
    if (!run_.empty()) out_.Add("(" + run_ + ") show");
    out_.Add(Grey(foreground) + " setgray");
    colour_ = foreground;
    run_.clear();
  }

  Lines& out_;
  int colour_;
  std::string run_;
  int blanks_ = 0;
};

void TextPass(const ScreenCopy& cells, Lines& out) {
  for (int r = 0; r < platform::kScreenRows; ++r) {
    // An absolute position for each row makes it independent of where the row before stopped, so
    // blanks at a row's end can be dropped.
    out.Add("30 " + std::to_string(RowY(r)) + " moveto");
    TextRow row(out, Foreground(AttrAt(cells, r, 0)));
    for (int c = 0; c < platform::kScreenCols; ++c)
      row.Cell(Foreground(AttrAt(cells, r, c)), CharAt(cells, r, c));
    row.End();
  }
}

[[noreturn]] void Fail(dos::Handle handle, int error) {
  dos::Close(handle);
  platform::RunError(error);
}

// The new dump replaces an old one of that name only once it is complete.
void WriteFile(const std::string& name, std::string_view bytes) {
  Replacement replacement;
  if (const std::uint16_t code = BeginReplacement(name, bytes.size(), replacement)) platform::RunError(code);
  if (!WriteReplacement(replacement, bytes)) platform::RunError(kDiskWriteError);
  if (const std::uint16_t code = FinishReplacement(replacement)) platform::RunError(code);
}

// The current directory's prolog first; without one there, the one installed beside the program.
std::uint16_t OpenProlog(dos::Handle& handle) {
  const std::uint16_t code = dos::Open(kPrologFile, dos::kAccessRead, handle);
  // Only a missing file leads to the installed prolog; other errors are returned at once. If that
  // one cannot be opened either, the first error is the one reported.
  if (code != dos::kFileNotFound) return code;
  const std::string folder = platform::InstalledDataFolder(platform::ProgramFile());
  const std::string installed = folder.empty() ? "" : platform::DosPath(folder + "/" + std::string(kPrologFile));
  return !installed.empty() && dos::Open(installed, dos::kAccessRead, handle) == dos::kOk ? dos::kOk : code;
}

std::string ReadProlog() {
  dos::Handle handle = 0;
  if (const std::uint16_t code = OpenProlog(handle)) platform::RunError(code);
  std::string text;
  char buffer[4096];
  for (;;) {
    std::size_t done = 0;
    if (dos::Read(handle, buffer, sizeof buffer, done) != dos::kOk) Fail(handle, kDiskReadError);
    text.append(buffer, done);
    // A short read marks the end. A file of exactly 4096 bytes takes a second read, which yields
    // nothing.
    if (done < sizeof buffer) break;
  }
  dos::Close(handle);
  return text;
}

}  // namespace

std::string HardcopyFileName(int counter, int kind) {
  return "HC" + Trimmed(FormatNumber(counter, 4, 0)) + (kind == kHardcopyCells ? ".C80" : ".EPS");
}

std::string PostScriptDump(const ScreenCopy& cells, const std::string& fileName, const std::string& prolog) {
  Lines out;
  out.Add("%!PS-Adobe-2.0 EPSF-2.0");
  out.Add("%%Creator: Hardcopy");
  out.Add("%%Title: " + fileName);
  out.Add("%%CreationDate: " + DateLong());
  // These numbers depend on the 0.65 scale, kCellWidth and RowY: 80 columns reach from x 30 to
  // 430, scaled 19.5 to 279.5. Change them together.
  out.Add("%%BoundingBox: 20 20 280 183");
  out.Add("%%BeginProlog");
  for (const std::string& line : TextLines(prolog)) out.Add(line);
  out.Add("%%EndProlog");
  out.Add("/Bitmap findfont 10.01 scalefont setfont");
  out.Add("gsave 0.65 0.65 scale");
  // Backgrounds must come first, because PostScript paints opaquely and a later box would cover
  // the characters.
  BackgroundPass(cells, out);
  TextPass(cells, out);
  out.Add("grestore");
  out.Add("%%EOF");
  return out.Text();
}

void Hardcopy(int kind) {
  // The copy keeps the screen as it was at the key press.
  const ScreenCopy cells = CopyScreen();
  KonsolState& k = Konsol();
  const std::string name = HardcopyFileName(k.HardcopyCounter, kind);
  if (kind == kHardcopyCells) {
    WriteFile(name, std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size()));
  } else {
    // The prolog is read before WriteFile starts, so a missing one stops the dump before any
    // replacement is begun.
    WriteFile(name, PostScriptDump(cells, name, ReadProlog()));
  }
  // Counted only after a complete write, so a failed dump does not use up its number.
  ++k.HardcopyCounter;
}

}  // namespace screen
