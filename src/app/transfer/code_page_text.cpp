/*
 * Turns imported UTF-8 text into code page 437 in three steps: ICU composes it, a shared
 * transliterator rewrites what the code page lacks, and the platform's converter makes the bytes.
 * ComposedText stops after the first step. Composing has to come first because the
 * transliterator's filter looks at single characters: a decomposed é would keep its e and lose its
 * accent, though the code page has the whole letter.
 */
#include "app/transfer/code_page_text.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

#include "platform/cp437.h"

namespace app {

namespace {

// ICU's Latin-ASCII gives ",," for the German opening quote and keeps the euro sign; a learner
// types '"' and "EUR". The filter leaves every character that the code page has alone.
constexpr char16_t kRules[] = u"„ > '\"' ; ‚ > \\u0027 ; € > EUR ; :: Any-Latin ; :: Latin-ASCII ;";

// ASCII and the code page's glyphs are gathered, then inverted. The caller owns the set;
// adoptFilter takes it over.
icu::UnicodeSet* MissingFromCodePage() {
  auto* set = new icu::UnicodeSet(0, 0x7F);
  for (const char32_t glyph : platform::kCp437Glyphs) set->add(static_cast<UChar32>(glyph));
  set->complement();
  set->freeze();
  return set;
}

// Built on first use and then shared; if building throws, the next call tries again.
const icu::Transliterator& Transliteration() {
  static const std::unique_ptr<icu::Transliterator> transliterator = [] {
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createFromRules(
        "memorandeur-cp437", icu::UnicodeString(kRules), UTRANS_FORWARD, where, status));
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    made->adoptFilter(MissingFromCodePage());
    return made;
  }();
  return *transliterator;
}

icu::UnicodeString Composed(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  // Without a normalizer the text goes on uncomposed rather than being lost.
  if (U_FAILURE(status)) return text;
  icu::UnicodeString composed = nfc->normalize(text, status);
  return U_FAILURE(status) ? text : composed;
}

}  // namespace

std::string ComposedText(std::string_view utf8) {
  std::string text;
  Composed(utf8).toUTF8String(text);
  return text;
}

std::string CodePage437Text(std::string_view utf8) {
  icu::UnicodeString text = Composed(utf8);
  Transliteration().transliterate(text);
  std::string converted;
  text.toUTF8String(converted);
  return platform::FromUtf8(converted);
}

}  // namespace app
