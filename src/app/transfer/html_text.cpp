/*
 * Turns an HTML field into one line of plain text in three passes, each working on the previous
 * one's result. Tags go first, so that a "<" written as a reference is not taken for the start of
 * a tag once it is decoded. White space is collapsed last, because both earlier passes can add
 * blanks, from a block tag or from a reference such as "&#10;". What is no complete tag or known
 * reference stays as it stands.
 */
#include "app/transfer/html_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace app {

namespace {

// The named references that editors and trainers write into fields; others stay as they stand.
struct Entity {
  std::string_view name;
  std::string_view text;
};
// Names are compared with their case, since "auml" and "Auml" stand for different letters.
constexpr Entity kEntities[] = {
    {"amp", "&"},    {"lt", "<"},     {"gt", ">"},     {"quot", "\""},  {"apos", "'"},   {"nbsp", " "},
    {"shy", ""},     {"ndash", "–"},  {"mdash", "—"},  {"hellip", "…"}, {"lsquo", "‘"},  {"rsquo", "’"},
    {"sbquo", "‚"},  {"ldquo", "“"},  {"rdquo", "”"},  {"bdquo", "„"},  {"laquo", "«"},  {"raquo", "»"},
    {"euro", "€"},   {"deg", "°"},    {"middot", "·"}, {"times", "×"},  {"auml", "ä"},   {"ouml", "ö"},
    {"uuml", "ü"},   {"Auml", "Ä"},   {"Ouml", "Ö"},   {"Uuml", "Ü"},   {"szlig", "ß"},  {"eacute", "é"},
    {"egrave", "è"}, {"ecirc", "ê"},  {"agrave", "à"}, {"acirc", "â"},  {"ccedil", "ç"}, {"icirc", "î"},
    {"ocirc", "ô"},  {"ucirc", "û"},  {"ugrave", "ù"}, {"euml", "ë"},   {"iuml", "ï"},   {"ntilde", "ñ"},
    {"aacute", "á"}, {"iacute", "í"}, {"oacute", "ó"}, {"uacute", "ú"}, {"oelig", "œ"},  {"copy", "©"},
    {"Eacute", "É"}, {"Egrave", "È"}, {"Ecirc", "Ê"},  {"Euml", "Ë"},   {"Agrave", "À"}, {"Acirc", "Â"},
    {"Ccedil", "Ç"}, {"Icirc", "Î"},  {"Iuml", "Ï"},   {"Ocirc", "Ô"},  {"Ucirc", "Û"},  {"Ugrave", "Ù"},
    {"OElig", "Œ"},  {"Aacute", "Á"}, {"Iacute", "Í"}, {"Oacute", "Ó"}, {"Uacute", "Ú"}, {"Ntilde", "Ñ"},
    {"igrave", "ì"}, {"ograve", "ò"}, {"atilde", "ã"}, {"otilde", "õ"}, {"Atilde", "Ã"}, {"Otilde", "Õ"},
    {"aring", "å"},  {"Aring", "Å"},  {"aelig", "æ"},  {"AElig", "Æ"},  {"oslash", "ø"}, {"Oslash", "Ø"},
    {"yuml", "ÿ"},   {"iexcl", "¡"},  {"iquest", "¿"}, {"pound", "£"},  {"sect", "§"},   {"ordm", "º"},
    {"ordf", "ª"},
};

// Tags after which the text goes on in a new line.
constexpr std::string_view kBlockTags[] = {"br", "p",  "div", "li", "ul", "ol", "tr", "td", "th", "table",
                                           "h1", "h2", "h3",  "h4", "h5", "h6", "hr", "blockquote", "pre"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Expects "<" and at least one more character, which WithoutTags makes sure of before it calls.
// The name ends at the first character that is neither letter nor digit, so "</P" and "<p class"
// both give "p", and "<!--" gives an empty name.
std::string TagName(std::string_view tag) {
  std::size_t at = tag[1] == '/' ? 2 : 1;
  std::string name;
  while (at < tag.size() && (IsLetter(tag[at]) || (tag[at] >= '0' && tag[at] <= '9')))
    name += static_cast<char>(tag[at] | 0x20), ++at;
  return name;
}

// Gives the character as UTF-8: "E9" in base 16 is 233 and becomes the two bytes C3 A9.
std::optional<std::string> CodePoint(std::string_view digits, int base) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The number must take up all the digits; an empty, overflowing or partly numeric text is no
  // reference.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  const auto c = static_cast<UChar32>(value);
  // U8_APPEND_UNSAFE checks nothing, so zero, surrogates and values beyond Unicode are turned away
  // before it.
  if (value == 0 || value > 0x10FFFF || U_IS_SURROGATE(c)) return std::nullopt;
  char encoded[U8_MAX_LENGTH];
  std::int32_t size = 0;
  U8_APPEND_UNSAFE(encoded, size, c);
  return std::string(encoded, static_cast<std::size_t>(size));
}

// The text of the reference "&…;" (name without & and ;), or none when it is none known.
std::optional<std::string> Reference(std::string_view name) {
  // The hexadecimal form is tested first, because it begins with "#" too and would fail as a
  // decimal number.
  if (name.starts_with("#x") || name.starts_with("#X")) return CodePoint(name.substr(2), 16);
  if (name.starts_with("#")) return CodePoint(name.substr(1), 10);
  const auto* entity =
      std::find_if(std::begin(kEntities), std::end(kEntities), [&](const Entity& e) { return e.name == name; });
  if (entity == std::end(kEntities)) return std::nullopt;
  return std::string(entity->text);
}

// The text with blanks in place of its tags that end a line, and the others left out.
std::string WithoutTags(std::string_view html) {
  std::string text;
  for (std::size_t at = 0; at < html.size();) {
    // A "<" counts as a tag only before a letter, "/" or "!", so "a < b" and "<3" keep theirs.
    const bool opens = html[at] == '<' && at + 1 < html.size() &&
                       (IsLetter(html[at + 1]) || html[at + 1] == '/' || html[at + 1] == '!');
    const std::size_t close = opens ? html.find('>', at) : std::string_view::npos;
    // Without a closing ">" the "<" is ordinary text, and the scan goes on with the next
    // character.
    if (close == std::string_view::npos) {
      text += html[at++];
      continue;
    }
    const std::string name = TagName(html.substr(at, close - at));
    // The blank keeps words apart that only the tag divided: "un<br>deux" becomes "un deux", while
    // "<b>u</b>n" becomes "un". Surplus blanks vanish in CollapsedSpace.
    if (std::find(std::begin(kBlockTags), std::end(kBlockTags), name) != std::end(kBlockTags)) text += ' ';
    at = close + 1;
  }
  return text;
}

// Each reference is decoded once, and what it yields is not read again: "&amp;lt;" becomes "&lt;"
// and stays so.
std::string Decoded(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t semicolon = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    // Measured from the "&" to the semicolon, so a name has at most nine characters. This keeps a
    // lone "&" from reaching for a semicolon far on in the sentence.
    constexpr std::size_t kLongestName = 10;
    const std::optional<std::string> reference =
        semicolon != std::string_view::npos && semicolon - at <= kLongestName
            ? Reference(text.substr(at + 1, semicolon - at - 1))
            : std::nullopt;
    // Only the "&" is passed on, so a reference right behind it is still found: "&&amp;" gives
    // "&&".
    if (!reference) {
      plain += text[at++];
      continue;
    }
    plain += *reference;
    at = semicolon + 1;
  }
  return plain;
}

std::string CollapsedSpace(std::string_view text) {
  std::string collapsed;
  for (const char c : text) {
    if (!IsSpace(c))
      collapsed += c;
    else if (!collapsed.empty() && collapsed.back() != ' ')
      collapsed += ' ';
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

}  // namespace

std::string HtmlToText(std::string_view html) { return CollapsedSpace(Decoded(WithoutTags(html))); }

}  // namespace app
