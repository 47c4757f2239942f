// A word list's text as cards: spreadsheets' and other trainers' lists (tab, semicolon or
// comma separated, quoted cells) and Anki's text export with its "#" header lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/transfer/card_table.h"

namespace app {

struct ListOptions {
  bool noHeader = false;                           // the first line is a question too
  std::optional<std::vector<std::string>> labels;  // given labels; implies noHeader
  bool html = false;                               // the texts are HTML
};

// Tab, else semicolons, else commas, as a spreadsheet's first line shows them outside its quoted
// cells: a label "Wort; Artikel" in a comma's list names no semicolon's list.
char DetectedSeparator(std::string_view text);

// The cards of a UTF-8 list, or what is wrong with it as one German sentence.
std::variant<CardTable, std::string> ReadTextList(std::string_view utf8, const ListOptions& options);

}  // namespace app
