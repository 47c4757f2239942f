#include "app/start/rescue_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "screen/konsol.h"
#include "support/harness.h"

using namespace app;
using namespace apptest;

namespace {

class RescueNotice : public FileDialogTest {};


}  // namespace

// Every rescue file of the folder is named (in any case, nine at most and a count of the
// rest), with the way to load them; other files do not bring the note up.
TEST_F(RescueNotice, NamesTheRescueFilesOfTheFolder) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
  } cases[] = {
      {{"RETTE001.LRN", "rette002.lrn", "RETTEXYZ.LRN", "KURS.LRN"},
       {"RETTE001.LRN  rette002.lrn", "Laden mit <3> Lernstoff laden im Hauptmen\x81."},
       {"RETTEXYZ", "KURS"}},
      {{"RETTE001.LRN", "RETTE002.LRN", "RETTE003.LRN", "RETTE004.LRN", "RETTE005.LRN", "RETTE006.LRN",
        "RETTE007.LRN", "RETTE008.LRN", "RETTE009.LRN", "RETTE010.LRN", "RETTE011.LRN"},
       {"RETTE001.LRN  RETTE002.LRN  RETTE003.LRN", "RETTE007.LRN  RETTE008.LRN  RETTE009.LRN", "und 2 weitere"},
       {"RETTE010"}},
  };
  for (const auto& c : cases) {
    harness::ScopedTempDir here;
    for (const std::string& file : c.files) here.WriteFile(file, "");
    harness::Keys(" ");
    ShowRescueNotice();
    EXPECT_TRUE(ScreenHas("Gerettete Fragen:"));
    EXPECT_TRUE(ScreenHas(" dieser Hinweis nicht mehr. "));
    for (const std::string& text : c.shown) EXPECT_TRUE(ScreenHas(text)) << text;
    for (const std::string& text : c.notShown) EXPECT_FALSE(ScreenHas(text)) << text;
  }
  harness::ScopedTempDir none;
  none.WriteFile("RETTE01.LRN", "");
  screen::ClearScreen();
  ShowRescueNotice();  // waits for no key
  EXPECT_FALSE(ScreenHas("Gerettete Fragen:"));
}
