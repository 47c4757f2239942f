#include "templates/plain_text.h"

#include <algorithm>

namespace templates {

namespace {
constexpr char kBar = '|';
constexpr char kBoxVertical = static_cast<char>(0xB3);  // │
}  // namespace

std::string PlainText(std::string_view text) {
  std::string plain(text);
  std::replace(plain.begin(), plain.end(), kBar, kBoxVertical);
  return plain;
}

}  // namespace templates
