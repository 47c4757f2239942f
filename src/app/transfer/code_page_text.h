// Imported texts in code page 437: composed first (decomposed accents, as macOS writes them,
// become the one letter), then what the code page lacks transliterated by ICU (’ → ', œ → oe,
// € → EUR, Москва → Moskva); what has no form even then is dropped.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The text composed (NFC), still UTF-8.
std::string ComposedText(std::string_view utf8);
// The text in code page 437.
std::string CodePage437Text(std::string_view utf8);

}  // namespace app
