/*
 * Records an error code with its detail in a TemplateWindow, calls ShowError and reads the message
 * back from the screen. Report scripts no key, so the wait at the end of the message throws and
 * leaves the box standing for ShownLines to collect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "window_fixture.h"

using namespace harness;
using namespace templates;
using fixture::Fresh;

namespace {
// The texts of the screen rows, without the blanks and box edges around them.
std::vector<std::string> ShownLines() {
  // Covers the double-line frame as well as the half blocks of the shading; a row made up only of
  // these characters is left out.
  const std::string edges = " ▄█▀║═╔╗╚╝"_cp;
  std::vector<std::string> lines;
  for (int r = 0; r < 25; ++r) {
    const std::string row = Row(r);
    const std::size_t first = row.find_first_not_of(edges);
    if (first == std::string::npos) continue;
    lines.push_back(row.substr(first, row.find_last_not_of(edges) - first + 1));
  }
  return lines;
}

// The screen while the report waits for its key.
std::vector<std::string> Report(int code, const std::string& detail) {
  // Monochrome mode, which frames the box with double lines.
  TemplateWindow& w = Fresh(0);
  w.SetTemplateError(code, detail);
  EXPECT_THROW(w.ShowError(), platform::ScriptExhausted);
  return ShownLines();
}
}  // namespace

TEST(ShowError, MessagesWithTheirDetail) {
  using Lines = std::vector<std::string>;
  const std::string key = "Bitte Taste drücken!"_cp;
  EXPECT_EQ(Report(kTooWide, "81"),
            (Lines{"Fehlermeldung:", "Maskengenerator:", "Fenster zu Breit (81)", key}));
  EXPECT_EQ(Report(kUnknownVariable, "edit_x"),
            (Lines{"Fehlermeldung:", "Maskengenerator:", "Variable nicht definiert", "'edit_x'", key}));
  EXPECT_EQ(Report(kTooManyLines, ""),
            (Lines{"Fehlermeldung:", "Maskengenerator:", "Zu viele Zeilen", "in der Maske!", key}));
  EXPECT_EQ(Report(kIndexOutOfRange, "edit_l:11"),
            (Lines{"Fehlermeldung:", "Maskengenerator:", "Index außerhalb Bereich"_cp, "'edit_l:11'", key}));
}

TEST(ShowError, WaitsForAKeyThenClearsAndLeavesTheRecordAlone) {
  TemplateWindow& w = Fresh();
  w.SetTemplateError(kNotEditable, "3");
  Keys("x");
  w.ShowError();
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  EXPECT_EQ(Row(12), std::string(80, ' '));
  EXPECT_EQ(w.Status, kNotEditable);
  EXPECT_EQ(w.ErrorText, "3");

  // No key is scripted here, so a wait for one would throw and fail the test. Code 0 is no error
  // and 27 is the code that ESC leaves.
  for (int code : {0, 27}) {
    w.Status = static_cast<std::int16_t>(code);
    w.ShowError();  // shows nothing and reads no key
  }
}
