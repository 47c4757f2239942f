/*
 * Drives the main menu, the question asked at the program's end and the program start with queued
 * keys on a headless terminal. A test starts the modules, prepares the shared question set, queues
 * its keys and only then calls the menu or ConfirmProgramEnd, which reads them until one ends it.
 * The result is read from the return value, the screen rows, the bell count and the keys left
 * over.
 */
#include "app/start/main_menu.h"

#include <gtest/gtest.h>

#include "app/set/learning_set.h"
#include "app/start/program_start.h"
#include "screen/startup.h"
#include "support/harness.h"
#include "templates/template_window.h"
#include "vars/werte.h"

using namespace harness;

namespace {

// The modules started as the program starts them, on a headless colour terminal.
void StartProgram() {
  BootBare();
  // Startup, values and templates outlive a single test, so they are reset before the modules are
  // registered and started; otherwise one test would see what another left behind.
  screen::ResetStartup();
  vars::ResetWerte();
  templates::ResetTemplates();
  app::RegisterModules();
  screen::StartModules("", "");
}

// Gives the first of the 25 rows that holds the text, or -1; tests for a missing window therefore
// expect a value below 0.
int RowOf(const std::string& text) {
  for (int row = 0; row < 25; ++row)
    if (Row(row).find(text) != std::string::npos) return row;
  return -1;
}

void AddQuestions(int count) {
  app::LearningSet& set = app::TheLearningSet();
  // The counter is one ahead of the number of questions: 3 questions give 4, an empty set 1. The
  // records themselves stay as they are.
  set.QuestionCounter = static_cast<std::int16_t>(count + 1);
  set.Modified = true;
}

}  // namespace

TEST(MainMenu, StatusLineForms) {
  StartProgram();
  app::ResetLearningSet();
  EXPECT_EQ(app::StatusLine(), "  [kein Lernstoff geladen]  ");
  AddQuestions(3);
  EXPECT_EQ(app::StatusLine(), "  [3 Fragen eingegeben]  ");
  app::TheLearningSet().SetName = "KURS";
  EXPECT_EQ(app::StatusLine(), "  [Datei KURS.LRN, 3 Fragen]  ");
  app::TheLearningSet().SetName = "K|U";  // a name may never open a control sequence
  EXPECT_EQ(app::StatusLine(), "  [Datei K│U.LRN, 3 Fragen]  "_cp.str());
}

TEST(MainMenu, ShowsItemsAndBeepsAtOtherKeys) {
  StartProgram();
  // "x", "9" and the arrow key are no menu items and beep once each, the two-part extended key
  // included; "0" then ends the menu.
  Keys("x9" + Ext(key::kUp) + "0");
  app::RunMainMenu();
  EXPECT_EQ(Terminal().Bells(), 3);
  const int title = RowOf("Ravu Memorandeur [1.20se]:");
  ASSERT_GE(title, 0);
  EXPECT_EQ(RowOf("  [kein Lernstoff geladen]  "), title + 2);
  EXPECT_EQ(RowOf("  <1> Lernstoff eingeben  "), title + 4);
  EXPECT_EQ(RowOf("  <6> Lernstoff löschen  "_cp), title + 9);
  EXPECT_EQ(RowOf("  <0> Programm beenden  "), title + 12);
}

TEST(MainMenu, EscapeEndsLikeZero) {
  StartProgram();
  Keys("\x1b");
  app::RunMainMenu();
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
}

TEST(ExitConfirmation, AskedOnlyForModifiedQuestions) {
  StartProgram();
  Keys("0");
  app::RunMainMenu();  // reset inside: not modified, ends at once
  EXPECT_LT(RowOf("Memorandeur verlassen:"), 0);
}

TEST(ExitConfirmation, NoEndsEscapeReturnsOtherKeysBeep) {
  StartProgram();
  app::ResetLearningSet();
  AddQuestions(2);
  // "x" beeps and the question stays open; "n" ends it with true, which means the program may end.
  // Escape below gives false and leaves the set modified.
  Keys("xn");
  EXPECT_TRUE(app::ConfirmProgramEnd());
  EXPECT_EQ(Terminal().Bells(), 1);
  const int title = RowOf("Memorandeur verlassen:");
  ASSERT_GE(title, 0);
  EXPECT_EQ(RowOf(" Die Datei im Speicher wurde bearbeitet und "), title + 2);
  EXPECT_EQ(RowOf(" noch nicht abgespeichert! "), title + 3);
  EXPECT_EQ(RowOf(" Möchten Sie diese Datei noch speichern (J/N)? "_cp), title + 5);
  Keys("N");
  EXPECT_TRUE(app::ConfirmProgramEnd());
  Keys("\x1b");
  EXPECT_FALSE(app::ConfirmProgramEnd());
  EXPECT_TRUE(app::TheLearningSet().Modified);
}

TEST(ExitConfirmation, NotAskedWithoutQuestions) {
  StartProgram();
  app::ResetLearningSet();
  app::TheLearningSet().Modified = true;  // all questions deleted one by one
  EXPECT_TRUE(app::ConfirmProgramEnd());
  EXPECT_LT(RowOf("Memorandeur verlassen:"), 0);
}

TEST(ExitConfirmation, YesSavesAndReturnsToTheMenuOrAsksAgain) {
  ScopedTempDir dir;
  StartProgram();
  app::ResetLearningSet();
  AddQuestions(2);
  // "J" starts the save and Escape leaves it at the name, so the question returns; "j" and the
  // typed name then save. The result is false all the same: a save leads back to the menu.
  Keys("J" "\x1b" "j" "kurs\r");  // the first save is cancelled at the name: asked again
  EXPECT_FALSE(app::ConfirmProgramEnd());
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  EXPECT_FALSE(app::TheLearningSet().Modified);
  EXPECT_FALSE(dir.ReadFile("kurs.LRN").empty());
  EXPECT_TRUE(app::ConfirmProgramEnd());  // saved: the next end asks nothing
}

TEST(ProgramStart, PictureOnlyFromTheProgramFileItself) {
  ScopedTempDir dir;
  dir.WriteFile("PROG", std::string(120001, '\0'));
  struct Case {
    std::string programFile;
    std::string keys;  // a shown picture takes a key before the menu's "0"
  };
  const Case cases[] = {
      {dir.Path() + "/PROG", "x0"},
      // Without the character that code page 437 lacks the path would name PROG.
      {dir.Path() + "/PROG日", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programFile);
    BootBare();
    screen::ResetStartup();
    vars::ResetWerte();
    templates::ResetTemplates();
    platform::TheMachine().programFile = c.programFile;
    // For the second path a shown picture would use up the only key, and the menu would wait
    // without its "0".
    Keys(c.keys);
    app::ProgramStart();
    EXPECT_EQ(Terminal().KeysLeft(), 0u);
  }
}
