/*
 * Checks the packed manual at two levels: as lines loaded into a ViewerText, and as rows on the
 * emulated screen after scripted keys. Keys are queued before the viewer is started, since it runs
 * until Escape. The screen test loads the same text a second time, as the reference for the rows
 * it expects.
 */
#include "app/start/manual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start/manual_text.h"
#include "support/harness.h"
#include "viewer/leser.h"
#include "viewer/scramble.h"

using namespace harness;

namespace {

const std::string kEsc = "\x1b";

std::string Trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A container of count lines "Zeile n" scrambled with the manual's key.
std::string NumberedContainer(int count) {
  // After the header comes the line count, low byte first: 700 is 0x2BC, stored as BC 02. Each
  // line then has a 0x1A byte, a length byte and its scrambled text.
  std::string data(viewer::kPackedHeader);
  data += static_cast<char>(count & 0xFF);
  data += static_cast<char>(count >> 8);
  for (int i = 1; i <= count; ++i) {
    std::string text = "Zeile " + std::to_string(i);
    viewer::ScrambleText(text, app::kManualKey);
    data += '\x1A';
    data += static_cast<char>(text.size());
    data += text;
  }
  return data;
}

}  // namespace

TEST(ManualText, LoadsAsReadableLinesWithKnownColours) {
  viewer::ViewerText text(app::kManualCapacity);
  text.LoadPacked("", app::kManualKey, app::ManualText);
  ASSERT_GT(text.Loaded(), 100);
  EXPECT_LE(text.Loaded(), app::kManualCapacity);  // the build refuses a longer manual
  std::string all;
  for (int i = 1; i <= text.Loaded(); ++i) {
    const viewer::ViewerLine& line = text.Line(i);
    EXPECT_TRUE(line.colour <= 64 || line.colour == viewer::kColourAbove) << i;
    // Without the cast, umlauts above 0x7F would be negative where char is signed, and fail the
    // comparison.
    for (const char c : line.text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "line " << i;
    all += line.text + '\n';
  }
  // Every item of the main menu is explained.
  const std::string deleting = "<6> Lernstoff löschen"_cp;
  const std::vector<std::string> items = {"<1> Lernstoff eingeben", "<2> Lernstoff anschauen",
                                          "<3> Lernstoff laden",    "<4> Lernstoff speichern",
                                          "<5> Lernen",             deleting,
                                          "<7> Maske definieren",   "<8> Bedienungsanleitung",
                                          "<0> Programm beenden"};
  for (const std::string& item : items)
    EXPECT_NE(all.find(item), std::string::npos) << item;
  EXPECT_NE(text.Line(1).colour, viewer::kColourAbove);  // the first line has a colour of its own
}

TEST(ShowManual, ShowsTheFirstPageAndStartsThereAgainAfterEscape) {
  Boot();
  viewer::ViewerText text(app::kManualCapacity);
  text.LoadPacked("", app::kManualKey, app::ManualText);
  Keys(Ext(screen::key::kPgDn) + kEsc);
  app::ShowManual();
  EXPECT_NE(Row(0).find("Memorandeur [1.20se]:"), std::string::npos);
  EXPECT_EQ(Trimmed(Row(1)), Trimmed(text.Line(23).text));
  Keys(kEsc);
  app::ShowManual();
  EXPECT_EQ(Trimmed(Row(1)), Trimmed(text.Line(1).text));
  EXPECT_EQ(Trimmed(Row(2)), Trimmed(text.Line(2).text));
  EXPECT_EQ(Text(24, 2, 3), "ESC");
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
}

TEST(ShowManual, ContainerOfMoreThanSixHundredLinesShowsTheFirstSixHundred) {
  Boot();
  viewer::ViewerText text(app::kManualCapacity);
  text.LoadPacked("Memorandeur [1.20se]:", app::kManualKey, NumberedContainer(700));
  EXPECT_EQ(text.Loaded(), 600);
  Keys(Ext(screen::key::kEnd) + Ext(screen::key::kDown) + kEsc);
  text.RunViewer();
  EXPECT_EQ(Trimmed(Row(1)), "Zeile 600");
  EXPECT_EQ(Row(2), std::string(80, ' '));
}
