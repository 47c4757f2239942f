#include "app/start/command_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

struct Answer {
  std::optional<int> code;
  std::string out, err;
};

Answer RunWith(const std::vector<std::string>& parameters) {
  std::ostringstream out, err;
  const std::optional<int> code = app::RunCommandOption(parameters, out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandOptions, HelpAndVersionAnswerAndEnd) {
  for (const char* help : {"--help", "-h"}) {
    const Answer run = RunWith({help});
    EXPECT_EQ(run.code, 0) << help;
    EXPECT_EQ(run.out.rfind("Aufruf: memorandeur [Parameter]\n", 0), 0u) << run.out;
    for (const char* parameter : {"CO80", "BW80", "MO80", "COLOR", "MONO", "ANSI", "WIN", "/NAME:name", "/DIAG", "NO_COLOR", "--import", "--export"})
      EXPECT_NE(run.out.find(parameter), std::string::npos) << parameter;
    // An empty NO_COLOR leaves the colours on.
    EXPECT_NE(run.out.find("wenn die Umgebungsvariable NO_COLOR gesetzt und nicht leer ist."),
              std::string::npos);
    EXPECT_EQ(run.err, "");
    // Readable in an 80-column terminal: no line wraps.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LT(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }), 80) << line;
  }
  const Answer version = RunWith({"--version"});
  EXPECT_EQ(version.code, 0);
  // The GNU form: program, package and version first, then copyright and licence.
  EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), "memorandeur (Ravu Memorandeur) 1.20se\n");
  // With its years, as the GNU form and a distribution's copyright tools want them.
  EXPECT_TRUE(std::regex_search(
      version.out, std::regex("\nCopyright \\(C\\) 20[0-9]{2}(-20[0-9]{2})? the memorandeur developers\n")))
      << version.out;
  EXPECT_NE(version.out.find("MIT"), std::string::npos) << version.out;
}

// "memorandeur --help > /dev/full": an answer that could not be written is no success.
TEST(CommandOptions, AnswerThatCannotBeWrittenFails) {
  for (const char* option : {"--help", "--version"}) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(app::RunCommandOption({option}, out, err), 1) << option;
    EXPECT_EQ(err.str(), "memorandeur: die Ausgabe kann nicht geschrieben werden.\n");
  }
}

// Only the first parameter is a command; anything else starts the program, which ignores
// what it does not know.
TEST(CommandOptions, OtherParametersStartTheProgram) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"CO80"}, {"CO80", "--help"}, {"--HELP"}, {"-help"}, {"/h"}, {"--versions"}};
  for (const auto& parameters : cases) {
    const Answer run = RunWith(parameters);
    EXPECT_FALSE(run.code.has_value()) << (parameters.empty() ? "" : parameters.back());
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
