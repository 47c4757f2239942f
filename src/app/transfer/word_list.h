// The word-list form of a learning set: separated UTF-8 lines, the first holding one heading
// per mask field (field_heading.h), every further one a question, one text per field.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Replaces the learning set by the word list's mask and questions (at most one set's worth),
// read as --import reads a list without options. Returns what is wrong with the list as one
// German sentence (UTF-8), empty when the set holds the list.
std::string ReadWordList(std::string_view bytes);

enum class ListForm {
  Own,                // headings with place and checking, as the import reads back into the same set
  Anki,               // Anki's header lines, naming the labels as its fields
  AnkiWithoutLabels,  // Anki's header lines, the questions fill the fields of Anki's choice
  Plain,              // the questions alone (Mnemosyne, Quizlet)
};

// The learning set as a word list: every question's texts without their trailing blanks,
// quoted where a reader would take them otherwise.
std::string WordListOfSet(ListForm form = ListForm::Own);

}  // namespace app
