// The bytes of a word list as UTF-8 text: UTF-8 with or without its byte-order mark, or UTF-16
// (little or big endian) with one, as Excel saves "Unicode Text".
#pragma once

#include <string>
#include <string_view>

namespace app {

struct ListText {
  std::string utf8;     // without a byte-order mark
  std::string problem;  // one German sentence naming the first line that is not such text
};

// Refuses malformed sequences, overlong forms, surrogates, code points beyond U+10FFFF and
// the NUL character, each with the number of its line.
ListText DecodeListBytes(std::string_view bytes);

}  // namespace app
