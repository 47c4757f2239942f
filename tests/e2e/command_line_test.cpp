// What the command line and the environment decide before the main menu: the commands that
// answer without starting the program, and the display that NO_COLOR chooses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

struct Output {
  int status = -1;
  std::string text;
};

// The program run with its parameters and no terminal at all (standard input from
// /dev/null, standard output to a pipe, TERM unset).
Output RunWithoutTerminal(const std::string& parameters) {
  const std::string command = std::string("env -u TERM ") + MEMO_PROGRAM + " " + parameters + " </dev/null 2>&1";
  Output output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, n);
  const int status = pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// The main menu, with its colours, of the program started by command.
std::vector<std::string> MainMenu(const std::vector<std::string>& command) {
  TmuxSession s(command);
  EXPECT_TRUE(e2e::ReachMainMenu(s)) << s.Screen();
  std::vector<std::string> lines = s.Lines(true);
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0);
  return lines;
}

}  // namespace

TEST(CommandLineE2E, HelpAndVersionAnswerWithoutATerminal) {
  for (const char* help : {"--help", "-h"}) {
    const Output output = RunWithoutTerminal(help);
    EXPECT_EQ(output.status, 0) << help;
    EXPECT_EQ(output.text.rfind("Aufruf: memorandeur [Parameter]\n", 0), 0u) << output.text;
    EXPECT_NE(output.text.find("/NAME:name"), std::string::npos) << output.text;
  }
  const Output version = RunWithoutTerminal("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.text, "Ravu Memorandeur 1.20se\n");
  // Anything else starts the program, which refuses to run without a terminal.
  EXPECT_EQ(RunWithoutTerminal("--hilfe").text.find("Aufruf"), std::string::npos);
}

TEST(CommandLineE2E, HelpLeavesTheTerminalsScreenAlone) {
  TmuxSession s({MEMO_PROGRAM, "--help"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
  // The text stands where the cursor was, in the normal screen, as a plain command's would.
  EXPECT_EQ(s.Lines()[0], "Aufruf: memorandeur [Parameter]") << s.Screen();
  EXPECT_EQ(s.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(s.TtyModeAfterExit(), s.TtyModeBefore());
}

// NO_COLOR set and not empty gives the screen of BW80, without a colour sequence; a display
// parameter still decides.
TEST(CommandLineE2E, NoColorChoosesTheMonochromeScreen) {
  struct Case {
    std::vector<std::string> withNoColor, sameAs;
  };
  const Case cases[] = {
      {{"env", "NO_COLOR=1", MEMO_PROGRAM}, {"env", "NO_COLOR=1", MEMO_PROGRAM, "BW80"}},
      {{"env", "NO_COLOR=", MEMO_PROGRAM}, {MEMO_PROGRAM}},
      {{"env", "NO_COLOR=1", MEMO_PROGRAM, "CO80"}, {MEMO_PROGRAM, "CO80"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MainMenu(c.withNoColor), MainMenu(c.sameAs)) << c.withNoColor[1];
  TmuxSession plain({"env", "NO_COLOR=1", MEMO_PROGRAM});
  ASSERT_TRUE(e2e::ReachMainMenu(plain));
  const std::regex colour("\x1b\\[([34][0-7]|[34]8;)");
  for (const std::string& line : plain.Lines(true)) EXPECT_FALSE(std::regex_search(line, colour)) << line;
  TmuxSession grey({MEMO_PROGRAM, "BW80"});
  ASSERT_TRUE(e2e::ReachMainMenu(grey));
  const auto text = [](std::vector<std::string> lines) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
  };
  EXPECT_EQ(text(plain.Lines()), text(grey.Lines()));
  EXPECT_NE(MainMenu({MEMO_PROGRAM, "BW80"}), MainMenu({MEMO_PROGRAM, "CO80"}));
}
