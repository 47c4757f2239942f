// The word-list form of a learning set: tab-separated UTF-8 lines, the first holding one
// heading per mask field (field_heading.h), every further one a question, one text per field.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Replaces the learning set by the word list's mask and questions. Returns what is wrong
// with the list as one German sentence (UTF-8), empty when the set holds the list.
std::string ReadWordList(std::string_view utf8);

// The learning set as a word list: every field's heading with its place and way of checking,
// every question's texts without their trailing blanks.
std::string WordListOfSet();

}  // namespace app
