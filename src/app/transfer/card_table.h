// Cards as a reader took them from another program's file (a word list, an Anki package),
// before they become learning sets: texts still in UTF-8, with what the reader left out.
#pragma once

#include <string>
#include <vector>

namespace app {

// One card: its texts, one per column, and where it began in its source (a word list's line,
// a package's note), so that a report can name it.
struct SourceCard {
  int line = 0;
  std::vector<std::string> texts;
};

struct CardTable {
  // The fields' headings; empty where the source names none.
  std::vector<std::string> labels;
  std::vector<SourceCard> cards;
  // The texts are HTML, to be turned into plain text.
  bool html = false;
  // What the reader passed over or changed on its own, each a German sentence (UTF-8).
  std::vector<std::string> notes;
  // How a report names a card's place, one and many: a list's "Zeile", a package's "Notiz".
  std::string place = "Zeile";
  std::string places = "Zeilen";
};

}  // namespace app
