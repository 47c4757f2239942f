// The real terminal, seen from tmux: glyphs, colours, keys, window size, and the terminal
// as the program leaves it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/tmux_session.h"
#include "platform/cp437.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

const std::string kRequest = "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern.";

std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The terminal is as the program found it: same mode, cursor shown, normal screen.
void ExpectTerminalRestored(const TmuxSession& probe) {
  const std::set<std::string> after = Words(probe.TtyModeAfterExit());
  for (const char* flag : {"echo", "icanon", "isig", "icrnl", "opost"})
    EXPECT_TRUE(after.count(flag)) << flag;
  EXPECT_EQ(probe.TtyModeAfterExit(), probe.TtyModeBefore());
  EXPECT_TRUE(probe.WaitForFormat("#{cursor_flag}", "1")) << "cursor hidden";
  EXPECT_TRUE(probe.WaitForFormat("#{alternate_on}", "0")) << "still on the alternate screen";
}

// The colour number of the last "<prefix>N" before label in an escaped line, or -1.
int ColourBefore(const std::string& line, const std::string& label, const std::string& prefix) {
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return -1;
  const std::size_t code = line.rfind(prefix, at);
  if (code == std::string::npos) return -1;
  return std::atoi(line.c_str() + code + prefix.size());
}

TEST(Probe, AllCodePage437CodesShowAsTheirGlyphs) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const std::vector<std::string> lines = probe.Lines();
  ASSERT_GE(lines.size(), 9u);
  for (int row = 0; row < 8; ++row) {
    std::string codes;
    for (int i = 0; i < 32; ++i) codes += static_cast<char>(row * 32 + i);
    const std::string expected = platform::ToUtf8(codes);
    EXPECT_EQ(lines[static_cast<std::size_t>(1 + row)].substr(0, expected.size()), expected)
        << "codes from " << row * 32;
  }
}

TEST(Probe, PcColoursShowFaithfullyIn256Colours) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const std::vector<std::string> lines = probe.Lines(true);
  ASSERT_GE(lines.size(), 12u);
  const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  const char* hex = "0123456789ABCDEF";
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(ColourBefore(lines[10], std::string("fg") + hex[c], "38;5;"), expected[c])
        << "foreground " << c;
  for (int c = 1; c < 8; ++c)
    EXPECT_EQ(ColourBefore(lines[11], std::string("bg") + hex[c], "48;5;"), expected[c])
        << "background " << c;
}

// Entries that take 24-bit values in place of colour numbers get the PC's own colours.
TEST(Probe, PcColoursAsTheirValuesOnDirectColourEntries) {
  TmuxSession probe({MEMO_PROBE}, "xterm-direct");
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const std::vector<std::string> lines = probe.Lines(true);
  ASSERT_GE(lines.size(), 12u);
  // The last colour set before a label, as tmux shows it.
  const auto colourBefore = [](const std::string& line, const std::string& label, const std::string& prefix) {
    const std::size_t at = line.rfind(prefix, line.find(label));
    return at == std::string::npos ? std::string()
                                   : line.substr(at, line.find_first_not_of("0123456789;", at + 5) - at);
  };
  EXPECT_EQ(colourBefore(lines[10], "fg6", "38;2;"), "38;2;170;85;0") << lines[10];  // brown
  EXPECT_EQ(colourBefore(lines[11], "bg7", "48;2;"), "48;2;170;170;170") << lines[11];
}

TEST(Probe, PcColoursIn8ColoursWithBrightForegroundsBold) {
  TmuxSession probe({MEMO_PROBE}, "screen");
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const std::vector<std::string> lines = probe.Lines(true);
  ASSERT_GE(lines.size(), 12u);
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // red and blue change places; brown is 3
  const char* hex = "0123456789ABCDEF";
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(ColourBefore(lines[10], std::string("fg") + hex[c], "\x1b[3"), ansi[c % 8]) << "foreground " << c;
  for (int c = 1; c < 8; ++c)
    EXPECT_EQ(ColourBefore(lines[11], std::string("bg") + hex[c], "\x1b[4"), ansi[c]) << "background " << c;
  const std::size_t bold = lines[10].find("\x1b[1m");
  EXPECT_GT(bold, lines[10].find("fg7")) << lines[10];
  EXPECT_LT(bold, lines[10].find("fg8")) << lines[10];
}

// vt100 and ansi cannot hide the cursor: it stands at the top left, not where the last
// write ended.
TEST(Probe, ACursorThatCannotBeHiddenStandsAtTheTopLeft) {
  for (const char* term : {"vt100", "ansi"}) {
    TmuxSession probe({MEMO_PROBE}, term);
    ASSERT_TRUE(probe.WaitForText("PROBE")) << term;
    EXPECT_TRUE(probe.WaitForFormat("#{cursor_x},#{cursor_y}", "0,0")) << term;
  }
}

TEST(Probe, MonochromeAttributesFollowTheMda) {
  TmuxSession probe({MEMO_PROBE, "MONO"});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  EXPECT_EQ(probe.Lines()[12].find("unsichtb"), std::string::npos) << "invisible text shows";
  const std::string line = probe.Lines(true)[12];
  EXPECT_EQ(ColourBefore(line, "normal", "38;5;"), 248);
  EXPECT_EQ(ColourBefore(line, "invers", "48;5;"), 248);
  EXPECT_EQ(ColourBefore(line, "invers", "38;5;"), 16);
  EXPECT_EQ(ColourBefore(line, "hell", "38;5;"), 231);
  const std::size_t underlined = line.find("unterstr");
  ASSERT_NE(underlined, std::string::npos);
  // Underlined from the word on: no blank between the underline's start and the word.
  const std::size_t from = line.rfind("\x1b[4m", underlined);
  ASSERT_NE(from, std::string::npos) << line;
  EXPECT_EQ(line.find(' ', from), line.find(' ', underlined)) << line;
}

struct KeyCase {
  std::string key;
  bool literal;
  std::string codes;
};

void ExpectKeysArrive(const std::string& term) {
  TmuxSession probe({MEMO_PROBE}, term);
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const std::vector<KeyCase> cases = {
      {"Up", false, "0 72"},     {"Down", false, "0 80"},  {"Left", false, "0 75"},
      {"Right", false, "0 77"},  {"Home", false, "0 71"},  {"End", false, "0 79"},
      {"PPage", false, "0 73"},  {"NPage", false, "0 81"}, {"IC", false, "0 82"},
      {"DC", false, "0 83"},     {"F1", false, "0 59"},    {"F10", false, "0 68"},
      {"S-F1", false, "0 84"},   {"S-F10", false, "0 93"}, {"C-F1", false, "0 94"},
      {"C-F10", false, "0 103"}, {"M-F1", false, "0 104"}, {"M-F10", false, "0 113"},
      {"BTab", false, "0 15"},   {"M-p", false, "0 25"},   {"Enter", false, "13"},
      {"Tab", false, "9"},       {"Escape", false, "27"},  {"BSpace", false, "8"},
      {"C-c", false, "3"},       {"ä", true, "132"},       {"ß", true, "225"},
      {"é", true, "130"},        {"§", true, "21"},
  };
  int count = 0;
  for (const KeyCase& c : cases) {
    c.literal ? probe.SendText(c.key) : probe.SendKeys({c.key});
    ASSERT_TRUE(probe.WaitForLine(24, "#" + std::to_string(++count) + " KEY " + c.codes))
        << c.key << " with TERM=" << term;
  }
}

TEST(Probe, KeysArriveAsTheirPcCodesUnderTmux256color) { ExpectKeysArrive("tmux-256color"); }
TEST(Probe, KeysArriveAsTheirPcCodesUnderScreen) { ExpectKeysArrive("screen"); }

TEST(Probe, SmallWindowAsksToBeEnlarged) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.Resize(70, 20);
  ASSERT_TRUE(probe.WaitForText(kRequest));
  probe.Resize(80, 25);
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  EXPECT_EQ(probe.Screen().find(kRequest), std::string::npos);
  probe.SendKeys({"y"});
  EXPECT_TRUE(probe.WaitForLine(24, "#1 KEY 121"));
}

// Characters, not bytes, of a UTF-8 line.
std::size_t Characters(const std::string& line) {
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// On a larger window the program writes the top left 80 x 25 cells only: the rest keeps the
// terminal's own background, also after the repaint that the change of size brings.
TEST(Probe, LargerWindowIsLeftAloneBeyondTheText) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.Resize(100, 30);
  ASSERT_TRUE(probe.WaitForFormat("#{window_width}x#{window_height}", "100x30"));
  probe.SendKeys({"y"});
  ASSERT_TRUE(probe.WaitForLine(24, "#1 KEY 121"));
  const std::vector<std::string> lines = probe.Lines();
  ASSERT_EQ(lines.size(), 30u);
  for (std::size_t row = 0; row < lines.size(); ++row)
    EXPECT_LE(Characters(lines[row]), row < 25 ? 80u : 0u) << "row " << row << ": " << lines[row];
}

TEST(Probe, NormalEndRestoresTheTerminal) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.SendKeys({"q", "q"});
  EXPECT_EQ(probe.WaitForExit(), 0);
  ExpectTerminalRestored(probe);
  EXPECT_EQ(probe.ReadFile("stderr.txt"), "");
}

TEST(Probe, RuntimeErrorEndRestoresTheTerminalAndLeavesTheScreenText) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.SendKeys({"!", "!"});
  EXPECT_EQ(probe.WaitForExit(), 0);
  EXPECT_EQ(probe.ReadFile("stderr.txt"), "Runtime error 204 at 0000:0000.\n");
  ExpectTerminalRestored(probe);
  EXPECT_TRUE(probe.WaitForText("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"));
  EXPECT_TRUE(probe.WaitForText("#2 KEY 33"));
}

// The process id the probe wrote at its start; never 0, so a signal cannot reach the test.
pid_t ProbePid(const TmuxSession& probe) {
  const pid_t pid = std::atoi(probe.ReadFile("probe.pid").c_str());
  if (pid <= 0) throw std::runtime_error("probe.pid missing");
  return pid;
}

TEST(Probe, DeadlySignalsRestoreTheTerminal) {
  for (const int signal : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGUSR1}) {
    TmuxSession probe({MEMO_PROBE});
    ASSERT_TRUE(probe.WaitForText("PROBE"));
    kill(ProbePid(probe), signal);
    EXPECT_EQ(probe.WaitForExit(), 128 + signal) << "signal " << signal;
    ExpectTerminalRestored(probe);
  }
}

// Someone else uses the terminal while the probe stands still: it clears the screen and puts
// the normal mode back. After the continue the probe draws everything and reads keys raw again.
TEST(Probe, ContinuedAfterAStopDrawsAgainAndReadsKeysRaw) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  const pid_t pid = ProbePid(probe);
  kill(pid, SIGSTOP);
  const std::string tty = probe.PaneFormat("#{pane_tty}");
  ASSERT_EQ(std::system(("stty sane < " + tty + " && printf '\\033[2J' > " + tty).c_str()), 0);
  ASSERT_FALSE(probe.WaitForText("PROBE", 2s));
  kill(pid, SIGCONT);
  EXPECT_TRUE(probe.WaitForText("PROBE"));
  probe.SendKeys({"y"});
  EXPECT_TRUE(probe.WaitForLine(24, "#1 KEY 121"));
}

// Why the bytes are not what a terminal may receive, or "" when they are: only complete
// escape sequences, printable UTF-8, and the cursor moves CR, LF, BS, TAB; the charset
// shifts SO and SI only right after an escape sequence, as in ncurses' attribute resets.
std::string Misfit(const std::string& bytes) {
  bool afterSequence = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (byte == 0x1b) {
      std::size_t end = pos + 2;
      if (end > bytes.size()) return "ESC at the end";
      if (bytes[pos + 1] == '[') {
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
               static_cast<unsigned char>(bytes[end]) < 0x40)
          ++end;
        if (end == bytes.size() || bytes[end] < 0x40 || bytes[end] > 0x7e)
          return "broken CSI at " + std::to_string(pos);
        ++end;
      } else if (bytes[pos + 1] == '(' || bytes[pos + 1] == ')') {
        ++end;
      }
      pos = end;
      afterSequence = true;
      continue;
    }
    if ((byte == 0x0e || byte == 0x0f) && afterSequence) {
      ++pos;
      continue;
    }
    afterSequence = false;
    if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\t') {
      ++pos;
      continue;
    }
    const char32_t c = platform::DecodeUtf8(bytes, pos);
    if (c == static_cast<char32_t>(-1)) return "malformed UTF-8 before " + std::to_string(pos);
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
      return "control " + std::to_string(c) + " before " + std::to_string(pos);
  }
  return "";
}

TEST(Probe, ControlBytesInCellsReachTheTerminalOnlyAsGlyphs) {
  TmuxSession probe({MEMO_PROBE});
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.PipeOutput("sent.bin");
  // A resize makes the whole screen go out again, now through the pipe.
  probe.Resize(70, 20);
  ASSERT_TRUE(probe.WaitForText(kRequest));
  probe.Resize(80, 25);
  ASSERT_TRUE(probe.WaitForText("PROBE"));
  probe.SendKeys({"q", "q"});
  ASSERT_EQ(probe.WaitForExit(), 0);
  // The end leaves the alternate screen: everything drawn before has been through the pipe.
  ASSERT_TRUE(probe.WaitForFileText("sent.bin", "\x1b[?1049l"));
  const std::string sent = probe.ReadFile("sent.bin");
  EXPECT_EQ(Misfit(sent), "");
  for (int code = 1; code < 32; ++code)
    EXPECT_NE(sent.find(platform::GlyphUtf8(static_cast<unsigned char>(code))), std::string::npos)
        << "glyph of " << code;
}

TEST(Probe, VgaPictureInHalfBlocks) {
  TmuxSession probe({MEMO_PROBE, "VGA"});
  ASSERT_TRUE(probe.WaitForText("▀▀▀▀"));
  const std::string line = probe.Lines(true)[12];
  EXPECT_EQ(ColourBefore(line, "▀", "38;5;"), 196) << "red at the left";
  EXPECT_NE(line.find("38;5;46"), std::string::npos) << "green in the middle";
  EXPECT_NE(line.find("38;5;21"), std::string::npos) << "blue at the right";
  probe.SendKeys({"x"});
  EXPECT_TRUE(probe.WaitForText("PROBE"));
}

// stty -a without its first line (speed and window size).
std::string WithoutSize(const std::string& stty) { return stty.substr(stty.find('\n') + 1); }

// A terminal that terminfo does not know is no terminal for the display, but its keys are
// still read as they are pressed, and its mode is put back.
TEST(Probe, UnknownTerminalReadsKeysAtOnceAndEndsWithTheScreenText) {
  TmuxSession probe({MEMO_PROBE}, "no-such-terminal");
  ASSERT_TRUE(probe.WaitForFileText("probe.pid", "\n"));
  // A window change while the probe waits for its first key interrupts the wait, which goes on.
  std::this_thread::sleep_for(300ms);
  probe.Resize(70, 20);
  probe.SendKeys({"!", "!"});
  EXPECT_EQ(probe.WaitForExit(), 0);
  EXPECT_TRUE(probe.WaitForText("#2 KEY 33"));
  EXPECT_EQ(WithoutSize(probe.TtyModeAfterExit()), WithoutSize(probe.TtyModeBefore()));
}

// Without a terminal: keys from standard input, the last screen as text on standard output,
// and the end of input ends the program.
TEST(Probe, WithoutTerminalReadsStandardInputAndEndsWithIt) {
  char dir[] = "/tmp/memo-e2e-pipe-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out";
  std::ofstream(in) << "a\x1b[A";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(126);
    dup2(open(in.c_str(), O_RDONLY), STDIN_FILENO);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    execl(MEMO_PROBE, MEMO_PROBE, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream result(out);
  const std::string text((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("PROBE"), std::string::npos) << text;
  EXPECT_NE(text.find("#2 KEY 0 72"), std::string::npos) << text;
  EXPECT_EQ(Misfit(text), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
