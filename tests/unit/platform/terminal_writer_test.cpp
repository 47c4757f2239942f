#include "platform/terminal_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

// A writer for the description of term; nullptr when it is not installed.
std::unique_ptr<TerminalWriter> WriterFor(const char* term, const std::function<void(platform::TerminalInfo&)>& change = {}) {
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
  EXPECT_EQ(Sent([&] { writer_->Flush(true); }), "\x1b[H\x1b[?12l\x1b[?25h") << "the cursor shown at the top left";
  EXPECT_EQ(Sent([&] { writer_->Flush(true); }), "");
}

TEST_F(TerminalWriterTest, ColoursChangeInOneSequenceOnlyWhereTheyDiffer) {
  struct Case {
    TermCell next;
    std::string sent;
  };
  const Case cases[] = {
      {{231, 34, 'B', 0}, "B"},
      {{231, 124, 'B', 0}, "\x1b[48;5;124mB"},
      {{16, 34, 'B', 0}, "\x1b[38;5;16mB"},
      {{16, 124, 'B', 0}, "\x1b[38;5;16;48;5;124mB"},
      {{3, 4, 'B', 0}, "\x1b[33;44mB"},
      {{-1, -1, 'B', 0}, "\x1b[39;49mB"},
      {{231, 34, 'B', platform::kAttrBold}, "\x1b[1mB"},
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
    EXPECT_EQ(sent, "\x1b[HX" + c.sent) << c.sent;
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
  const auto xterm = [](const char* name, auto... args) { return FromTerminfo("xterm-256color", name, args...); };
  EXPECT_EQ(draw(), xterm("cup", 2, 10) + xterm("smacs") + "qqqqq" + xterm("rmacs") + "\xE4");
  writer_ = WriterFor("xterm-256color", [&](platform::TerminalInfo& info) {
    latin1(info);
    info.caps.acsPairs.clear();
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
  EXPECT_EQ(sent, "\x1b[3;11H=\x1b[19b\x1b[41G\x1b[K\r\n\x1b[20X");
}

// tmux, among others, repeats only ASCII characters; a run of another glyph is written out.
TEST_F(TerminalWriterTest, OnlyAsciiRunsAreRepeated) {
  Filled(TermCell{231, 34, 'A', 0});
  const std::string sent = Sent([&] {
    for (int col = 10; col < 15; ++col) writer_->Set(2, col, TermCell{231, 34, 0xC4, 0});  // ─
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, "\x1b[3;11H─────");
}

TEST_F(TerminalWriterTest, CellsBeyondTheAreaOfALargerTerminalAreNeverTouched) {
  Filled(TermCell{231, 34, 'A', 0}, 120, 40);
  const std::string sent = Sent([&] {
    for (int col = 40; col < 80; ++col) writer_->Set(2, col, TermCell{231, 34, ' ', 0});
    writer_->Set(24, 79, TermCell{231, 34, 'Z', 0});
    writer_->Flush(false);
  });
  // No erase to the end of the line, which would reach beyond the area.
  EXPECT_EQ(sent, "\x1b[3;41H\x1b[40X\x1b[25;80HZ");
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
  EXPECT_TRUE(Sent([&] { writer_->Leave(); }).starts_with("\x1b[25;1H\x1b(B\x1b[m\x1b[K\x1b(B\x1b[m"));
}

TEST_F(TerminalWriterTest, ClearingStartsFromTheDefaultColours) {
  const std::string sent = Sent([&] {
    writer_->Clear(80, 25, 80, 25);
    writer_->Flush(false);
  });
  EXPECT_EQ(sent, "\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[?25l");
}

}  // namespace
