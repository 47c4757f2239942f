/*
 * Runs the view menu and the question browser on a headless terminal by scripting key presses and
 * then reading the screen back. The fixture loads three questions before each test. A script that
 * ends while a dialog still waits for a key throws ScriptExhausted, which leaves that dialog on
 * the screen for inspection; a script that ends the dialog properly must be used up exactly.
 */
#include "app/browse/view_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/browse/browse_questions.h"
#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "platform/headless_terminal.h"
#include "support/harness.h"

using namespace app;
using namespace apptest;
using harness::Ext;
using harness::Keys;
using harness::Text;
using namespace platform::literals;

namespace {

class ViewMenuTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    ThreeQuestions();
  }
};

}  // namespace

TEST_F(ViewMenuTest, NoQuestionsOnlyTellsSo) {
  // SetUp has already loaded three questions, so the set is emptied again here. The single key
  // closes the message and also ends the menu call.
  ResetLearningSet();
  Keys(" ");
  ViewMenu();
  EXPECT_TRUE(ScreenHas("Lernstoff anschauen:"));
  EXPECT_TRUE(ScreenHas("Es ist noch kein Lernstoff"));
  EXPECT_TRUE(ScreenHas("eingegeben oder geladen"));
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST_F(ViewMenuTest, ZeroAndEscapeLeaveOtherKeysBeep) {
  for (const std::string keys : {"x0", "x\x1b"}) {
    Keys(keys);
    ViewMenu();
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  }
  // One beep per round, both from "x"; a beep on "0" or ESC would raise the count.
  EXPECT_EQ(harness::Terminal().Bells(), 2);
  for (const std::string line : {"<1> Lernstoffliste (HTML)", "<2> Durchsehen", "<3> Berichtigen"})
    EXPECT_TRUE(ScreenHas(line)) << line;
  EXPECT_TRUE(ScreenHas("<0> Zurück"_cp));
}

// Each item opens its function; the script ends inside it, showing where the key led.
TEST_F(ViewMenuTest, ItemsOpenTheirFunctions) {
  const std::pair<std::string, std::string> cases[] = {
      {"1", " Soll die Lernstoffliste im HTML-Format "},
      {"2", "Lernstoff durchsehen:"},
      {"3", "Lernstoff berichtigen:"},
  };
  for (const auto& [key, shown] : cases) {
    Keys(key);
    EXPECT_THROW(ViewMenu(), platform::ScriptExhausted) << key;
    EXPECT_TRUE(ScreenHas(shown)) << key;
  }
  // All of this is read by a single ViewMenu call: ESC leaves the browser, ESC leaves the
  // correction prompt, "n" declines the list, and "0" finally ends the menu.
  Keys(
      "2\x1b"
      "3\x1b"
      "1n"
      "0");  // and each comes back to the menu
  ViewMenu();
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  EXPECT_FALSE(std::filesystem::exists("LERNLIST.HTM"));
}

TEST_F(ViewMenuTest, BrowserScreen) {
  Keys("\x1b");
  BrowseQuestions("Lernstoff durchsehen:");
  EXPECT_TRUE(ScreenHas("Lernstoff durchsehen:"));
  EXPECT_EQ(Text(4, 8, 41), "Cursor hoch/runter = blättern, ESC = Ende"_cp.str());
  EXPECT_EQ(Text(4, 67, 3), "  1");
  // Record 1 is "Hund der  dog  "; its slices 1-5, 6-10 and 11-15 land in the three boxes.
  EXPECT_EQ(Text(13, 4, 5), "Hund ");
  EXPECT_EQ(Text(13, 22, 5), "der  ");
  EXPECT_EQ(Text(20, 4, 5), "dog  ");
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

// Cursor up goes back, any other key forward, neither beyond the first or the last question.
TEST_F(ViewMenuTest, BrowserKeys) {
  const std::string up = Ext(key::kUp);
  const std::string down = Ext(key::kDown);
  // Expected numbers count from question 1: down, up, up goes 1, 2, 1, 1, while three downs, "x"
  // and ENTER stop at 3.
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {up, 1},
      {"a", 2},
      {"\r" + down, 3},
      {down + down + down + "x\r", 3},
      {"aa" + up, 2},
      {down + up + up, 1},
      {Ext(key::kPgUp) + Ext(key::kF1), 3},  // other extended keys move forward too
  };
  for (const auto& [keys, question] : cases) {
    Keys(keys);
    EXPECT_THROW(BrowseQuestions("T"), platform::ScriptExhausted);
    EXPECT_EQ(Text(4, 67, 3), "  " + std::to_string(question)) << testing::PrintToString(keys);
    // Offset 10 is the third field, whose slice starts at character 11.
    EXPECT_EQ(Text(20, 4, 5), TheLearningSet().Record(question).substr(10, 5));
  }
}
