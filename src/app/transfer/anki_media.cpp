/*
 * Copies a field text character by character and skips image and sound tags on the way, counting
 * each. ImageTagAt decides whether an image tag starts at the current position and TagEnd finds
 * where it stops; the rest goes unchanged into a new string that replaces the old one at the end.
 */
#include "app/transfer/anki_media.h"

#include <cctype>
#include <string_view>

namespace app {

namespace {

// Where the tag that begins at start ends (one past its ">"); quoted attribute values may
// hold a ">".
std::size_t TagEnd(std::string_view html, std::size_t start) {
  char quote = 0;
  for (std::size_t i = start; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

bool ImageTagAt(std::string_view html, std::size_t at) {
  // The character after "img" must exist, as it is checked below: "imgx" is another tag, and "img"
  // at the very end of the text is none.
  if (html.size() < at + 5 || html[at] != '<') return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(html[at + 1 + i])) != "img"[i]) return false;
  const char after = html[at + 4];
  return after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '/' || after == '>';
}

}  // namespace

RemovedMedia RemoveMediaReferences(std::string& html) {
  constexpr std::string_view kSound = "[sound:";
  RemovedMedia removed;
  std::string kept;
  kept.reserve(html.size());
  std::size_t i = 0;
  while (i < html.size()) {
    if (ImageTagAt(html, i)) {
      i = TagEnd(html, i);
      ++removed.images;
      continue;
    }
    if (std::string_view(html).substr(i, kSound.size()) == kSound) {
      if (const std::size_t close = html.find(']', i); close != std::string::npos) {
        i = close + 1;
        ++removed.sounds;
        continue;
      }
    }
    kept += html[i++];
  }
  html = std::move(kept);
  return removed;
}

}  // namespace app
