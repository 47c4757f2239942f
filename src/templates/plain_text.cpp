#include "templates/plain_text.h"

#include <algorithm>

namespace templates {

namespace {
constexpr char kBar = '|';
constexpr char kBoxVertical = static_cast<char>(0xB3);  // │
constexpr char kEscape = 27;  // starts a colour code in a parsed line
}  // namespace

std::string PlainText(std::string_view text) {
  std::string plain(text);
  std::replace(plain.begin(), plain.end(), kBar, kBoxVertical);
  std::replace(plain.begin(), plain.end(), kEscape, ' ');
  return plain;
}

}  // namespace templates
