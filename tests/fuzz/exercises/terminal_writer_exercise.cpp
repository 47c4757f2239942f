// The terminal writer against a real terminal emulator (libvterm, Neovim's): cells and
// changes to them go through the writer for one terminal description, its bytes into the
// emulator, and after every flush each cell must look as it was wanted: glyph, colours,
// attributes, and nothing touched outside the area the writer manages.
#include <sys/mman.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exercises.h"
#include "fuzz_input.h"
#include "platform/cp437.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_info.h"
#include "platform/terminal_writer.h"

namespace fuzzing {

namespace {

using platform::ColourDepth;
using platform::TermCell;

struct Terminal {
  const char* term;
  const char* charset;
};
constexpr Terminal kTerminals[] = {
    {"xterm-256color", "UTF-8"}, {"xterm-direct", "UTF-8"},
    {"tmux-256color", "UTF-8"},  {"screen", "UTF-8"},
    {"linux", "UTF-8"},          {"vt100", "UTF-8"},
    {"ansi", "UTF-8"},           {"xterm-256color", "ISO-8859-1"},
    {"screen", "ISO-8859-1"},
};

constexpr int kCols = 80, kRows = 25;

// TERM set for the lifetime of the object.
class ScopedTerm {
 public:
  explicit ScopedTerm(const char* term) {
    if (const char* saved = std::getenv("TERM")) saved_ = saved;
    setenv("TERM", term, 1);
  }
  ~ScopedTerm() { saved_ ? setenv("TERM", saved_->c_str(), 1) : unsetenv("TERM"); }
  ScopedTerm(const ScopedTerm&) = delete;
  ScopedTerm& operator=(const ScopedTerm&) = delete;

 private:
  std::optional<std::string> saved_;
};

// Standard output into memory for the lifetime of the object; Take() hands over what came.
class CapturedStdout {
 public:
  CapturedStdout() : file_(memfd_create("writer", 0)), saved_(dup(STDOUT_FILENO)) {
    dup2(file_, STDOUT_FILENO);
  }
  ~CapturedStdout() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    close(file_);
  }
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;

  std::string Take() {
    const off_t size = lseek(file_, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && pread(file_, bytes.data(), bytes.size(), 0) != size) bytes.clear();
    lseek(file_, 0, SEEK_SET);
    if (ftruncate(file_, 0) != 0) bytes.clear();
    return bytes;
  }

 private:
  int file_, saved_;
};

struct VTermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

// The bytes as the emulator is to read them. It takes an ISO-8859-1 terminal's bytes from
// 0xA0 up as those characters, and the 24-bit colours of xterm-direct's form (ITU's, with
// an empty colour space: "38:2::r:g:b") in the form it knows ("38:2:r:g:b").
std::string ForEmulator(std::string bytes, const Terminal& terminal) {
  for (std::size_t at = 0; (at = bytes.find(":2::", at)) != std::string::npos;) bytes.erase(at + 2, 1);
  if (platform::IsUtf8(terminal.charset)) return bytes;
  std::string utf8;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      utf8 += ch;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// A cell the display could hand over on a terminal of this depth.
TermCell MakeCell(FuzzInput& in, ColourDepth depth) {
  TermCell cell;
  const std::uint8_t choice = in.Byte();
  cell.glyph = (choice & 3) == 0 ? ' ' : in.Byte();
  cell.attrs = static_cast<std::uint8_t>((choice >> 2) & 7);
  const auto colour = [&in, depth]() -> std::int32_t {
    const std::uint8_t value = in.Byte();
    switch (depth) {
      case ColourDepth::None: return -1;
      case ColourDepth::Eight: return value % 9 - 1;
      case ColourDepth::Sixteen: return value % 17 - 1;
      case ColourDepth::Palette:
        // 24-bit colours also go to such a terminal when it announces them (the picture).
        if (value == 255) return platform::DirectColour(in.Byte(), in.Byte(), in.Byte());
        return value - 1;
      case ColourDepth::Direct:
        if (value < 16) return -1;
        return platform::DirectColour(in.Byte(), in.Byte(), in.Byte());
    }
    return -1;
  };
  const std::int32_t fg = colour();
  return TermCell(fg, colour(), static_cast<std::uint8_t>(cell.glyph), static_cast<std::uint8_t>(cell.attrs));
}

// The character the VT100 line-drawing set shows for a letter.
char32_t LineDrawn(char letter) {
  constexpr std::string_view kLetters = "qxlkmjtuwvna";
  constexpr std::u32string_view kShown = U"─│┌┐└┘├┤┬┴┼▒";
  const std::size_t at = kLetters.find(letter);
  return at == std::string_view::npos ? U'?' : kShown[at];
}

bool LineDrawingLetterListed(const platform::TerminalInfo& info, char letter) {
  const std::string& pairs = info.caps[platform::Cap::acsc];
  for (std::size_t at = 0; at + 1 < pairs.size(); at += 2)
    if (pairs[at] == letter) return !info.caps[platform::Cap::smacs].empty();
  return false;
}

// What a wanted cell looks like on the terminal: its character, and the cell with the
// reversed colours of a block the character set lacks.
char32_t ShownGlyph(const platform::TerminalInfo& info, const std::array<std::string, 256>& encoded,
                    TermCell& cell) {
  if (!encoded[cell.glyph].empty()) return platform::kCp437Glyphs[cell.glyph];
  if (const char letter = platform::LineDrawingLetter(cell.glyph);
      letter != '\0' && LineDrawingLetterListed(info, letter))
    return LineDrawn(letter);
  if (platform::SolidBlock(cell.glyph)) {
    cell.attrs ^= platform::kAttrReverse;
    return U' ';
  }
  return static_cast<char32_t>(platform::StandIn(cell.glyph));
}

std::string ColourText(const VTermColor& colour) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return "default";
  if (VTERM_COLOR_IS_INDEXED(&colour)) return std::to_string(colour.indexed.idx);
  return "rgb " + std::to_string(colour.rgb.red) + "," + std::to_string(colour.rgb.green) + "," +
         std::to_string(colour.rgb.blue);
}

std::string WantedText(std::int32_t colour, ColourDepth depth) {
  if (colour < 0) return "default";
  if (!platform::IsDirectColour(colour)) return std::to_string(colour);
  // Values below 8 are colour numbers to such entries: the writer sends (0,0,8) for them.
  const int rgb = depth == ColourDepth::Direct ? std::max(colour & 0xFFFFFF, 8) : colour & 0xFFFFFF;
  return "rgb " + std::to_string(rgb >> 16) + "," + std::to_string((rgb >> 8) & 255) + "," +
         std::to_string(rgb & 255);
}

// Why the emulator's cell does not look like the wanted one, or empty.
std::string Mismatch(const VTermScreenCell& got, TermCell wanted, const platform::TerminalInfo& info,
                     const std::array<std::string, 256>& encoded) {
  const char32_t glyph = ShownGlyph(info, encoded, wanted);
  const char32_t shown = got.chars[0] == 0 ? U' ' : got.chars[0];
  if (shown != glyph) return "glyph " + std::to_string(shown) + " for " + std::to_string(glyph);
  const bool reverse = (wanted.attrs & platform::kAttrReverse) != 0;
  if ((got.attrs.reverse != 0) != reverse) return "reverse";
  if ((got.attrs.underline != 0) != ((wanted.attrs & platform::kAttrUnderline) != 0)) return "underline";
  // A blank shows only the colour behind it: the background, or with reverse the foreground.
  const bool blank = glyph == U' ';
  if (!blank && (got.attrs.bold != 0) != ((wanted.attrs & platform::kAttrBold) != 0)) return "bold";
  if ((!blank || reverse) && ColourText(got.fg) != WantedText(wanted.fg, info.depth))
    return "foreground " + ColourText(got.fg) + " for " + WantedText(wanted.fg, info.depth);
  if ((!blank || !reverse) && ColourText(got.bg) != WantedText(wanted.bg, info.depth))
    return "background " + ColourText(got.bg) + " for " + WantedText(wanted.bg, info.depth);
  return {};
}

// Every cell of the emulator against the wanted ones; outside the area, the terminal's own blank.
std::string Compare(VTermScreen* screen, const std::vector<TermCell>& want, int termCols, int termRows,
                    const platform::TerminalInfo& info, const std::array<std::string, 256>& encoded) {
  for (int row = 0; row < termRows; ++row) {
    for (int col = 0; col < termCols; ++col) {
      VTermScreenCell got{};
      vterm_screen_get_cell(screen, VTermPos{row, col}, &got);
      const bool inside = row < kRows && col < kCols;
      const TermCell wanted = inside ? want[static_cast<std::size_t>(row * kCols + col)] : TermCell{};
      if (std::string why = Mismatch(got, wanted, info, encoded); !why.empty())
        return "cell " + std::to_string(row) + "," + std::to_string(col) + ": " + why;
    }
  }
  return {};
}

}  // namespace

// The input: the terminal, whether it is larger than the area and whether a line feed moves
// straight down, then batches of runs of equal
// cells (row, column, length, cell), each batch flushed with the cursor shown or hidden.
std::string ExerciseTerminalWriter(std::string_view input) {
  FuzzInput in(input);
  const Terminal& terminal = kTerminals[in.Byte() % std::size(kTerminals)];
  std::optional<platform::TerminalInfo> info;
  {
    const ScopedTerm term(terminal.term);
    info = platform::ReadTerminalInfo();
  }
  if (!info) return {};  // its description is not installed
  info->charset = terminal.charset;
  const int shape = in.Byte();
  const bool larger = (shape & 1) != 0;
  info->lineFeedMovesDown = (shape & 2) != 0;
  const int termCols = larger ? kCols + 7 : kCols, termRows = larger ? kRows + 3 : kRows;
  const std::array<std::string, 256> encoded = platform::EncodedGlyphs(info->charset);

  CapturedStdout output;
  platform::TerminalWriter writer(*info);
  const std::unique_ptr<VTerm, VTermDeleter> vt(vterm_new(termRows, termCols));
  vterm_set_utf8(vt.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(vt.get());
  vterm_screen_reset(screen, 1);

  std::vector<TermCell> want(static_cast<std::size_t>(kCols * kRows));
  writer.Enter();
  writer.Clear(kCols, kRows, termCols, termRows);
  for (int flush = 0; !in.Empty(); ++flush) {
    for (int runs = in.Byte() % 8 + 1; runs > 0; --runs) {
      const int row = in.Byte() % kRows, col = in.Byte() % kCols;
      const int length = std::min(in.Byte() % 40 + 1, kCols - col);
      const TermCell cell = MakeCell(in, info->depth);
      for (int c = col; c < col + length; ++c) {
        want[static_cast<std::size_t>(row * kCols + c)] = cell;
        writer.Set(row, c, cell);
      }
    }
    writer.Flush((in.Byte() & 1) != 0);
    const std::string bytes = ForEmulator(output.Take(), terminal);
    vterm_input_write(vt.get(), bytes.data(), bytes.size());
    if (std::string why = Compare(screen, want, termCols, termRows, *info, encoded); !why.empty())
      return std::string(terminal.term) + " in " + terminal.charset + ", flush " + std::to_string(flush) +
             ", " + why;
  }
  return {};
}

}  // namespace fuzzing
