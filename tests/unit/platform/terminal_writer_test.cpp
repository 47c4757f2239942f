#include "platform/terminal_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace {

using platform::TermCell;
using platform::TerminalWriter;

// A capability of term's description as the installed terminfo gives it, its parameters
// filled in; empty where it has none.
template <typename... Args>
std::string FromTerminfo(const char* term, const char* name, Args... args) {
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) return {};
  const char* value = tigetstr(name);
  std::string filled;
  if (value != nullptr && value != reinterpret_cast<const char*>(-1)) {
    const char* bytes = sizeof...(args) > 0 ? tiparm(value, args...) : value;
    if (bytes != nullptr) filled = bytes;
  }
  del_curterm(cur_term);
  return platform::WithoutPadding(filled);
}

// xterm-256color's capability with its parameters filled in.
template <typename... Args>
std::string Xterm(const char* name, Args... args) {
  return FromTerminfo("xterm-256color", name, args...);
}

// Two colour sequences (ESC [ a m, ESC [ b m) joined into one, as the writer sends them.
std::string Joined(const std::string& first, const std::string& second) {
  return first.substr(0, first.size() - 1) + ";" + second.substr(2);
}

// A writer for the description of term; nullptr when it is not installed.
std::unique_ptr<TerminalWriter> WriterFor(const char* term,
                                          const std::function<void(platform::TerminalInfo&)>& change = {}) {
  setenv("TERM", term, 1);
  std::optional<platform::TerminalInfo> info = platform::ReadTerminalInfo();
  if (info && change) change(*info);
  return info ? std::make_unique<TerminalWriter>(*info) : nullptr;
}

// Writers on xterm-256color, with what they send to standard output caught.
class TerminalWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(pipe_, O_NONBLOCK), 0);
    writer_ = WriterFor("xterm-256color");
    ASSERT_NE(writer_, nullptr);
  }
  void TearDown() override {
    writer_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
  }

  std::string Sent(const std::function<void()>& action) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(pipe_[1], STDOUT_FILENO);
    action();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }

  // An 80 x 25 area on a terminal of termCols x termRows, drawn once with cell everywhere.
  void Filled(const TermCell& cell, int termCols = 80, int termRows = 25) {
    Sent([&] {
      writer_->Clear(80, 25, termCols, termRows);
      for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) writer_->Set(row, col, cell);
      writer_->Flush(false);
    });
  }

  int pipe_[2] = {-1, -1};
  std::unique_ptr<TerminalWriter> writer_;
};

TEST_F(TerminalWriterTest, WhatTheTerminalShowsAlreadyIsNotSentAgain) {
  const TermCell cell{231, 34, 'A', 0};
  Filled(cell);
  EXPECT_EQ(Sent([&] { writer_->Flush(false); }), "");
  EXPECT_EQ(Sent([&] {
              writer_->Set(3, 7, cell);
              writer_->Flush(false);
            }),
            "");
  EXPECT_EQ(Sent([&] { writer_->Flush(true); }), Xterm("home") + Xterm("cnorm"))
      << "the cursor shown at the top left";
  EXPECT_EQ(Sent([&] { writer_->Flush(true); }), "");
}

TEST_F(TerminalWriterTest, ColoursChangeInOneSequenceOnlyWhereTheyDiffer) {
  struct Case {
    TermCell next;
    std::string sent;
  };
  const Case cases[] = {
      {{231, 34, 'B', 0}, "B"},
      {{231, 124, 'B', 0}, Xterm("setab", 124) + "B"},
      {{16, 34, 'B', 0}, Xterm("setaf", 16) + "B"},
      {{16, 124, 'B', 0}, Joined(Xterm("setaf", 16), Xterm("setab", 124)) + "B"},
      {{3, 4, 'B', 0}, Joined(Xterm("setaf", 3), Xterm("setab", 4)) + "B"},
      {{-1, -1, 'B', 0}, Xterm("op") + "B"},
      {{231, 34, 'B', platform::kAttrBold}, Xterm("bold") + "B"},
      // The writer's own form of 24-bit colours, for terminals that announce them.
      {{platform::DirectColour(255, 128, 0), platform::DirectColour(0, 0, 96), 'B', 0},
       "\x1b[38;2;255;128;0;48;2;0;0;96mB"},
  };
  for (const Case& c : cases) {
    Filled(TermCell{231, 34, 'A', 0});
    // The cursor stands after the first cell once that is written.
    const std::string sent = Sent([&] {
      writer_->Set(0, 0, TermCell{231, 34, 'X', 0});
      writer_->Set(0, 1, c.next);
      writer_->Flush(false);
    });
    EXPECT_EQ(sent, Xterm("home") + "X" + c.sent) << c.sent;
  }
}

// Entries such as xterm-direct take 24-bit values in place of colour numbers: a PC colour goes
// out as its own value, black as the nearly black (0,0,8), since values below 8 are numbers.
TEST_F(TerminalWriterTest, DirectColourEntriesTakeColoursAsTheirValues) {
  writer_ = WriterFor("xterm-direct");
  if (!writer_) GTEST_SKIP() << "no terminal description for xterm-direct";
  ASSERT_EQ(writer_->Depth(), platform::ColourDepth::Direct);
  const platform::TerminalColours grey = platform::ToTerminalColours(7, 1, platform::ColourDepth::Direct);
  const platform::TerminalColours brown = platform::ToTerminalColours(6, 0, platform::ColourDepth::Direct);
  Filled(TermCell{grey.fg, grey.bg, 'A', 0});
  const std::string sent = Sent([&] {
    writer_->Set(0, 0, TermCell{grey.fg, grey.bg, 'X', 0});
    writer_->Set(0, 1, TermCell{brown.fg, brown.bg, 'B', 0});
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, FromTerminfo("xterm-direct", "home") + "X" + FromTerminfo("xterm-direct", "setaf", 0xAA5500) +
                      FromTerminfo("xterm-direct", "setab", 8) + "B");
}

// In a locale of ISO-8859-1 a glyph goes out in that set; lines it lacks are drawn with the
// terminal's line-drawing set, one switch there and back for a run, or else with a stand-in.
TEST_F(TerminalWriterTest, GlyphsGoOutInTheLocalesSet) {
  const auto latin1 = [](platform::TerminalInfo& info) { info.charset = "ISO-8859-1"; };
  const auto draw = [&] {
    return Sent([&] {
      for (int col = 10; col < 15; ++col) writer_->Set(2, col, TermCell{231, 34, 0xC4, 0});  // ─
      writer_->Set(2, 15, TermCell{231, 34, 0x84, 0});                                       // ä
      writer_->Flush(false);
    });
  };
  writer_ = WriterFor("xterm-256color", latin1);
  Filled(TermCell{231, 34, 'A', 0});
  const auto xterm = [](const char* name, auto... args) {
    return FromTerminfo("xterm-256color", name, args...);
  };
  EXPECT_EQ(draw(), xterm("cup", 2, 10) + xterm("smacs") + "qqqqq" + xterm("rmacs") + "\xE4");
  writer_ = WriterFor("xterm-256color", [&](platform::TerminalInfo& info) {
    latin1(info);
    info.caps[platform::Cap::acsc].clear();
  });
  Filled(TermCell{231, 34, 'A', 0});
  EXPECT_EQ(draw(), xterm("cup", 2, 10) + "-----\xE4");
  // A block the set lacks is a blank in the colours reversed.
  const std::string block = Sent([&] {
    writer_->Set(4, 0, TermCell{231, 34, 0xDB, 0});  // █
    writer_->Flush(false);
  });
  EXPECT_EQ(block, xterm("vpa", 4) + xterm("cr") + xterm("rev") + " ");
}

// A cursor that cannot be hidden stands at the top left, where a visible one would, not after
// the last cell written.
TEST_F(TerminalWriterTest, ACursorThatCannotBeHiddenIsParkedAtTheTopLeft) {
  for (const char* term : {"vt100", "xterm-256color"}) {
    writer_ = WriterFor(term);
    ASSERT_NE(writer_, nullptr) << term;
    const bool hides = !FromTerminfo(term, "civis").empty();
    Filled(TermCell{7, 0, 'A', 0});
    const std::string sent = Sent([&] {
      writer_->Set(10, 40, TermCell{7, 0, 'B', 0});
      writer_->Flush(false);
    });
    const std::string park = FromTerminfo(term, "home");
    EXPECT_EQ(sent.ends_with("B" + park), !hides) << term;
    EXPECT_EQ(Sent([&] { writer_->Flush(false); }), "") << term << ": nothing more when nothing changed";
  }
}

TEST_F(TerminalWriterTest, RunsAreRepeatedOrErasedWhereThatIsShorter) {
  Filled(TermCell{231, 34, 'A', 0});
  const std::string sent = Sent([&] {
    for (int col = 10; col < 30; ++col) writer_->Set(2, col, TermCell{231, 34, '=', 0});
    for (int col = 40; col < 80; ++col) writer_->Set(2, col, TermCell{231, 34, ' ', 0});
    for (int col = 0; col < 20; ++col) writer_->Set(3, col, TermCell{231, 34, ' ', 0});
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, Xterm("cup", 2, 10) + Xterm("rep", '=', 20) + Xterm("hpa", 40) + Xterm("el") + Xterm("cr") +
                      Xterm("cud1") + Xterm("ech", 20));
}

// tmux, among others, repeats only ASCII characters; a run of another glyph is written out.
TEST_F(TerminalWriterTest, OnlyAsciiRunsAreRepeated) {
  Filled(TermCell{231, 34, 'A', 0});
  const std::string sent = Sent([&] {
    for (int col = 10; col < 15; ++col) writer_->Set(2, col, TermCell{231, 34, 0xC4, 0});  // ─
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, Xterm("cup", 2, 10) + "─────");
}

TEST_F(TerminalWriterTest, CellsBeyondTheAreaOfALargerTerminalAreNeverTouched) {
  Filled(TermCell{231, 34, 'A', 0}, 120, 40);
  const std::string sent = Sent([&] {
    for (int col = 40; col < 80; ++col) writer_->Set(2, col, TermCell{231, 34, ' ', 0});
    writer_->Set(24, 79, TermCell{231, 34, 'Z', 0});
    writer_->Flush(false);
  });
  // No erase to the end of the line, which would reach beyond the area.
  EXPECT_EQ(sent, Xterm("cup", 2, 40) + Xterm("ech", 40) + Xterm("cup", 24, 79) + "Z");
}

TEST_F(TerminalWriterTest, BottomRightCellOfATerminalThatWrapsAtOnceIsPushedIntoPlace) {
  // Written there, the glyph would scroll the screen; written one to the left, an inserted
  // blank moves it on.
  writer_ = WriterFor("ansi");
  ASSERT_NE(writer_, nullptr);
  Filled(TermCell{7, 0, 'A', 0});
  const std::string sent = Sent([&] {
    writer_->Set(24, 79, TermCell{7, 4, 'Z', 0});
    writer_->Flush(false);
  });
  const auto ansi = [](const char* name, auto... args) { return FromTerminfo("ansi", name, args...); };
  // ansi cannot hide its cursor: it is parked at the top left after the write.
  EXPECT_EQ(sent, ansi("cup", 24, 79) + ansi("setab", 4) + ansi("cub1") + "Z" + ansi("cub1") + ansi("ich", 1) +
                      ansi("setab", 0) + "A" + ansi("home"));
}

TEST_F(TerminalWriterTest, LeavingBlanksTheBottomLineInTheDefaultColours) {
  // Without an alternate screen the shell goes on in that line, which must not keep the
  // program's colours.
  Filled(TermCell{231, 34, 'A', 0});
  const std::string sent = Sent([&] { writer_->Leave(); });
  EXPECT_TRUE(sent.starts_with(Xterm("cup", 24, 0) + Xterm("sgr0") + Xterm("el") + Xterm("sgr0"))) << sent;
}

TEST_F(TerminalWriterTest, ClearingStartsFromTheDefaultColours) {
  const std::string sent = Sent([&] {
    writer_->Clear(80, 25, 80, 25);
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, Xterm("sgr0") + Xterm("clear") + Xterm("civis"));
}

// What a terminal shows after the bytes it was sent, as libvterm models it: an xterm that
// erases in the current background colour.
class ModelTerminal {
 public:
  ModelTerminal(int cols, int rows) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~ModelTerminal() { vterm_free(vt_); }
  ModelTerminal(const ModelTerminal&) = delete;
  ModelTerminal& operator=(const ModelTerminal&) = delete;

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  // The cell as a TermCell of palette numbers (-1 the default colour).
  TermCell At(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    const auto colour = [](const VTermColor& c, bool fg) {
      if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
      return VTERM_COLOR_IS_INDEXED(&c) ? static_cast<int>(c.indexed.idx) : -2;
    };
    TermCell seen{colour(cell.fg, true), colour(cell.bg, false), '?', 0};
    const char32_t ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    for (int code = 0; code < 256; ++code) {
      const std::string glyph = platform::GlyphUtf8(static_cast<unsigned char>(code));
      std::size_t pos = 0;
      if (platform::DecodeUtf8(glyph, pos) == ch && code != 0) {
        seen.glyph = static_cast<std::uint8_t>(code);
        break;
      }
    }
    if (cell.attrs.bold) seen.attrs |= platform::kAttrBold;
    return seen;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

// The erases (ECH, EL, ED) among bytes.
std::size_t Erases(std::string_view bytes) {
  std::size_t erases = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string_view::npos && std::string_view("XKJ").find(bytes[end]) != std::string_view::npos) ++erases;
  }
  return erases;
}

// A screen of the learning kind in background bg: a title, a frame with text in it, a status
// line; optionally a menu over it.
TermCell LearningCell(int row, int col, int bg, bool menu) {
  const std::string_view title = "Lernen (der Reihe nach):", line = "Die richtige Antwort war:";
  const std::string_view item = "<1> Lernstoff eingeben", status = "F1 Hilfe";
  if (menu && row >= 9 && row < 19 && col >= 28 && col < 54) {
    if (row == 9 || row == 18 || col == 28 || col == 53) return {15, 21, 0xDB, platform::kAttrBold};
    if (row == 11 && col >= 30 && col - 30 < static_cast<int>(item.size()))
      return {15, 21, static_cast<std::uint8_t>(item[static_cast<std::size_t>(col - 30)]), platform::kAttrBold};
    return {15, 21, ' ', platform::kAttrBold};
  }
  if (row == 24) {
    const bool text = col < static_cast<int>(status.size());
    return {231, 16, text ? static_cast<std::uint8_t>(status[static_cast<std::size_t>(col)]) : std::uint8_t{' '}, 0};
  }
  if (row >= 4 && row < 8 && col >= 6 && col < 66) {
    if (row == 4 || col == 6 || col == 65) return {16, bg, 0xDB, 0};
    if (row == 5 && col >= 8 && col - 8 < static_cast<int>(line.size()))
      return {16, 248, static_cast<std::uint8_t>(line[static_cast<std::size_t>(col - 8)]), 0};
    return {16, 248, ' ', 0};
  }
  if (row == 2 && col >= 20 && col - 20 < static_cast<int>(title.size()))
    return {231, bg, static_cast<std::uint8_t>(title[static_cast<std::size_t>(col - 20)]), 0};
  return {231, bg, ' ', 0};
}

// Screens that change the look of many blanks: a new colour scheme, a menu opening and
// closing, the lower half in another colour. Whether the terminal erases in colour or not and
// whatever way the writer chooses, the terminal must show exactly the wanted cells, and
// nothing outside the managed area; without erasing in colour no erase may be sent where the
// pen has a background colour, and with it the change must come out no longer, and shorter
// where blanks of other colours are to be cleared.
// What a cell looks like: a blank without underline or inverse shows its background only.
TermCell Seen(TermCell cell) {
  if (cell.glyph == ' ' && (cell.attrs & (platform::kAttrUnderline | platform::kAttrReverse)) == 0) {
    cell.fg = -1;
    cell.attrs = 0;
  }
  return cell;
}

// Typing into a field with a cursor block behind the text: the block's blank needs only its
// background, so no key sends a foreground, and the keys look as wanted on the terminal.
// libvterm (Vim's and Neovim's terminal) waits to wrap after a repeat that ends one short of the
// last column, as if that column were written.
TEST_F(TerminalWriterTest, AGlyphAfterARepeatUpToTheLastColumnButOneLandsInTheLastColumn) {
  ModelTerminal model(80, 25);
  model.Feed(Sent([&] {
    writer_->Clear(80, 25, 80, 25);
    writer_->Flush(false);
  }));
  const TermCell run{231, 34, '=', 0}, last{16, 160, 'D', 0};
  model.Feed(Sent([&] {
    for (int col = 60; col < 79; ++col) writer_->Set(2, col, run);
    writer_->Set(2, 79, last);
    writer_->Flush(false);
  }));
  EXPECT_EQ(Seen(model.At(2, 78)), Seen(run));
  EXPECT_EQ(Seen(model.At(2, 79)), Seen(last));
  EXPECT_EQ(Seen(model.At(3, 0)), Seen(TermCell{}));
}

TEST_F(TerminalWriterTest, BlanksTakeThePenTheTerminalHasWithTheirBackground) {
  const TermCell field{16, 130, ' ', 0}, block{231, 16, ' ', 0};
  ModelTerminal model(80, 25);
  model.Feed(Sent([&] {
    writer_->Clear(80, 25, 80, 25);
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col) writer_->Set(row, col, field);
    writer_->Set(5, 10, block);
    writer_->Flush(false);
  }));
  for (int col = 10; col < 14; ++col) {
    const std::string sent = Sent([&] {
      writer_->Set(5, col, TermCell{16, 130, static_cast<std::uint8_t>('a' + col), 0});
      writer_->Set(5, col + 1, block);
      writer_->Flush(false);
    });
    EXPECT_EQ(sent.find("\x1b[38;"), std::string::npos) << "column " << col;
    EXPECT_LE(sent.size(), 16U) << "column " << col;
    model.Feed(sent);
    for (int at = 10; at <= col + 1; ++at) {
      const TermCell wanted = at <= col ? TermCell{16, 130, static_cast<std::uint8_t>('a' + at), 0} : block;
      EXPECT_EQ(Seen(model.At(5, at)), Seen(wanted)) << "column " << col << ", cell " << at;
    }
  }
}

TEST_F(TerminalWriterTest, BlanksChangingColourEndAsWantedWhateverTheTerminalErases) {
  using Screen = std::function<TermCell(int, int)>;
  struct Change {
    const char* name;
    Screen from, to;
    bool clearPays;  // the blanks' new colour lies on blanks of other colours
  };
  const auto scheme = [](int bg, bool menu = false) -> Screen {
    return [bg, menu](int row, int col) { return LearningCell(row, col, bg, menu); };
  };
  const Change changes[] = {
      {"a new colour scheme", scheme(34), scheme(124), true},
      {"a menu opening", scheme(34), scheme(34, true), false},
      {"a menu closing", scheme(127, true), scheme(127), true},
      {"the lower half in another colour", scheme(34),
       [](int row, int col) { return LearningCell(row, col, row >= 12 ? 124 : 34, false); }, true},
  };
  struct Terminal {
    const char* name;
    bool eraseInColour;
    int cols, rows;
  };
  const Terminal terminals[] = {{"with colour erase", true, 80, 25},
                                {"without colour erase", false, 80, 25},
                                {"larger, with colour erase", true, 100, 30}};
  for (const Change& change : changes) {
    std::size_t sentWith = 0, sentWithout = 0;
    for (const Terminal& terminal : terminals) {
      writer_ = WriterFor("xterm-256color", [&](platform::TerminalInfo& info) {
        info.caps.eraseInColour = terminal.eraseInColour;
      });
      ModelTerminal model(terminal.cols, terminal.rows);
      const auto draw = [&](const Screen& screen) {
        return Sent([&] {
          for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col) writer_->Set(row, col, screen(row, col));
          writer_->Flush(false);
        });
      };
      model.Feed(Sent([&] { writer_->Clear(80, 25, terminal.cols, terminal.rows); }));
      model.Feed(draw(change.from));
      const std::string sent = draw(change.to);
      model.Feed(sent);
      const std::string context = std::string(change.name) + ", " + terminal.name;
      for (int row = 0; row < terminal.rows; ++row)
        for (int col = 0; col < terminal.cols; ++col) {
          const TermCell wanted = row < 25 && col < 80 ? change.to(row, col) : TermCell{};
          ASSERT_EQ(Seen(model.At(row, col)), Seen(wanted)) << context << ": row " << row << ", column " << col;
        }
      if (!terminal.eraseInColour) {
        // Every cell of these screens has a background colour.
        EXPECT_EQ(Erases(sent), 0U) << context;
        sentWithout = sent.size();
      } else if (terminal.cols == 80) {
        sentWith = sent.size();
      }
    }
    if (change.clearPays)
      EXPECT_LT(sentWith, sentWithout) << change.name;
    else
      EXPECT_LE(sentWith, sentWithout) << change.name;
  }
}

}  // namespace

// A column of changed cells goes down by line feeds, the shortest way, only where the
// terminal's output adds no carriage return to them; otherwise a line feed would also go back
// to the first column.
TEST_F(TerminalWriterTest, LineFeedsMoveDownOnlyWhereTheyKeepTheColumn) {
  std::string sent[2];
  for (const bool keepsColumn : {false, true}) {
    writer_ = WriterFor("xterm-256color", [&](platform::TerminalInfo& info) { info.lineFeedMovesDown = keepsColumn; });
    Filled(TermCell{7, 0, ' ', 0});
    sent[keepsColumn] = Sent([&] {
      for (int row = 3; row < 7; ++row) writer_->Set(row, 5, TermCell{7, 0, '|', 0});
      writer_->Flush(false);
    });
    EXPECT_EQ(sent[keepsColumn].find('\n') != std::string::npos, keepsColumn) << sent[keepsColumn];
  }
  EXPECT_LT(sent[1].size(), sent[0].size());
}

// Pen by pen, also with many pens (a picture): each pen is entered once, and on the way from
// one of its cells to the next the writer may put a blank over a cell still to be sent, a
// byte where a move would take three.
// Whole screens drawn at once on a blank terminal.
class WholeScreenTest : public TerminalWriterTest {
 protected:
  // Every cell of the 80 x 25 area set as at gives it and flushed; the model terminal must
  // show each as wanted. Returns what was sent.
  std::string DrawnWhole(const std::function<TermCell(int, int)>& at) {
    ModelTerminal model(80, 25);
    model.Feed(Sent([&] {
      writer_->Clear(80, 25, 80, 25);
      writer_->Flush(false);
    }));
    const std::string sent = Sent([&] {
      for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) writer_->Set(row, col, at(row, col));
      writer_->Flush(false);
    });
    model.Feed(sent);
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col)
        if (!(Seen(model.At(row, col)) == Seen(at(row, col)))) {
          ADD_FAILURE() << "cell " << row << ", " << col << " not as wanted";
          return sent;
        }
    return sent;
  }
};

TEST_F(WholeScreenTest, PensAreEnteredOnceAndCellsStillToBeSentAreWrittenOver) {
  // Twenty pens in pairs of cells, and at the bottom two in turns.
  const auto at = [](int row, int col) {
    const int pen = row == 24 ? col % 2 : (col / 2 + row) % 20;
    return TermCell{16 + pen, 34, static_cast<std::uint8_t>('a' + pen), 0};
  };
  const std::string sent = DrawnWhole(at);
  for (int pen = 0; pen < 20; ++pen) {
    const std::string colour = "38;5;" + std::to_string(16 + pen);
    std::size_t entered = 0;
    for (std::size_t found = sent.find(colour); found != std::string::npos; found = sent.find(colour, found + 1))
      entered += sent[found + colour.size()] == 'm' || sent[found + colour.size()] == ';';
    EXPECT_EQ(entered, 1U) << "pen " << pen;
  }
  EXPECT_NE(sent.find("a a a"), std::string::npos) << "no blank written over a cell still to be sent";
}

TEST_F(WholeScreenTest, BlanksAreSentWithThePenOfAGlyphBesideThemThatHasTheirBackground) {
  // Glyphs of one pen with blanks between them that were set in another foreground, and a
  // glyph of a second pen at the end of every row.
  const auto at = [](int row, int col) {
    if (col == 79) return TermCell{17, 34, 'b', 0};
    return (row + col) % 2 == 0 ? TermCell{16, 34, 'a', 0} : TermCell{200, 34, ' ', 0};
  };
  const std::string sent = DrawnWhole(at);
  // Each row's blanks go out once, between its glyphs.
  EXPECT_LT(sent.size(), 25U * 95) << sent;
}
