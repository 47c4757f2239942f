// Cards from any reader (word_list, anki_package) become learning sets the same way: HTML as
// text, texts in code page 437 and cut to their fields, blank questions left out, and every
// change and omission written down for the learner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/transfer/card_table.h"

namespace app {

struct ImportedSets {
  std::string problem;             // one German sentence (UTF-8); empty when the sets stand
  std::vector<std::string> files;  // the set files' bytes, 100 questions each but the last
  std::vector<int> questions;      // each file's number of questions
  int changedTexts = 0;
  int blankQuestions = 0;
  std::string blankPlaces[2] = {"Zeile", "Zeilen"};  // what a blank question was, one and many
  // The reader's notes, then each change and omission ("Zeile 4: „le cœur“ wird „le coeur“").
  std::vector<std::string> cases;
};

// A text as messages and reports quote it: „text“, its control characters and what is no
// UTF-8 as "?", so that a list or package cannot send the terminal its own sequences.
std::string InQuotes(std::string_view text);

// One set, or with split as many as the questions need. The learning set holds the last one.
ImportedSets MakeLearningSets(const CardTable& table, bool split);

// The German lines that tell what the import changed and left out, the summary first with
// the source's name, then the first few cases; none when it took every text as it stood.
std::vector<std::string> ImportReport(const ImportedSets& sets, const std::string& source);

}  // namespace app
