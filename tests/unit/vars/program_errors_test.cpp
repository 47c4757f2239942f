#include "vars/program_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/konsol.h"
#include "support/harness.h"

using namespace harness;

namespace {

// The lines of the message box without the blanks and shading around them; the box has a
// line on every second row, so an empty line shows as a wider gap.
std::vector<std::string> BoxLines() {
  const std::string edges = " ▄█▀"_cp;
  std::vector<std::string> lines;
  int previous = -1;
  for (int r = 0; r < 25; ++r) {
    const std::string row = Row(r);
    const std::size_t first = row.find_first_not_of(edges);
    if (first == std::string::npos) continue;
    for (int gap = r - previous; previous >= 0 && gap > 2; gap -= 2) lines.emplace_back();
    lines.push_back(row.substr(first, row.find_last_not_of(edges) - first + 1));
    previous = r;
  }
  return lines;
}

// The screen while the message waits for its key.
std::vector<std::string> Shown(std::int16_t number) {
  Boot();
  EXPECT_THROW(vars::ProgramFunctionError(number), platform::ScriptExhausted);
  return BoxLines();
}

}  // namespace

TEST(ProgramFunctionError, MessagesInTheBox) {
  using Lines = std::vector<std::string>;
  const std::string key = "Bitte Taste drücken!"_cp;
  const std::string general = "Ein nicht näher definierter"_cp;
  EXPECT_EQ(Shown(27),
            (Lines{"Fehlermeldung:", "Programmfunktion abgebrochen", "durch ESC oder Fehleingabe.", key}));
  EXPECT_EQ(Shown(-209), (Lines{"Fehlermeldung:", general, "Fehler Nr. -209ist aufgetreten!", "", key}));
  EXPECT_EQ(Shown(-3), (Lines{"Fehlermeldung:", general, "Fehler Nr. -3ist aufgetreten!", "", key}));
  EXPECT_EQ(Shown(1000), (Lines{"Fehlermeldung:", general, "Fehler Nr. 1000ist aufgetreten!", "", key}));
  // A message that ends with a line break is followed by an empty line.
  EXPECT_EQ(Shown(-9), (Lines{"Fehlermeldung:", "Fehler beim Schließen der Datei!"_cp,
                              "Datei nicht vorhanden!", "Vermutlich falsche Diskette.", "", key}));
  EXPECT_EQ(Shown(-4),
            (Lines{"Fehlermeldung:", "Dateizeiger undefiniert!", "Zugriff nicht möglich."_cp, key}));
  EXPECT_EQ(Shown(-99), (Lines{"Fehlermeldung:", "Not implemented:", "Die gewünschte Funktion kann"_cp,
                               "nicht/nicht so ausgeführt werden."_cp, "", key}));
}

TEST(ProgramFunctionError, WaitsForAKeyAndClears) {
  Boot();
  Keys("x");
  vars::ProgramFunctionError(-17);
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
}

TEST(ProgramFunctionError, ZeroShowsNothingAndReadsNoKey) {
  Boot();
  screen::WriteAt(3, 4, "bleibt");
  vars::ProgramFunctionError(0);
  EXPECT_EQ(Text(3, 4, 6), "bleibt");
}
