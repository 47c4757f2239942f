// An Anki package as --import reads it: whatever the archive, the compressed data or the
// database holds, the reader either refuses it in words or hands over a table of cards in
// the labels' shape.
#include <string>
#include <variant>

#include "app/transfer/anki_package.h"
#include "exercises.h"
#include "fuzz_input.h"
#include "support/anki_deck.h"
#include "support/harness.h"

namespace fuzzing {

namespace {

std::string BrokenInvariant(const app::CardTable& table) {
  if (table.labels.empty() || table.labels.size() > 6) return "a table of 1 to 6 labels";
  if (table.cards.empty()) return "a table without cards";
  if (!table.html) return "package texts are HTML";
  int line = 0;
  for (const app::SourceCard& card : table.cards) {
    if (card.texts.size() != table.labels.size()) return "a card with a text per label";
    if (card.line <= line) return "cards in the notes' order";
    line = card.line;
  }
  return {};
}

}  // namespace

// The first byte chooses what the rest is: the package file itself, its collection database
// (plain or zstd-compressed, as the newest packages keep it), or the compressed data as is.
std::string ExercisePackage(std::string_view input) {
  FuzzInput in(input);
  const int form = in.Byte() % 4;
  const std::string rest(in.Rest());
  const harness::ScopedTempDir scratch;
  const std::string name = "deck.apkg";
  if (form == 0)
    scratch.WriteFile(name, rest);
  else
    anki_deck::WriteZip(name, {{form == 1 ? "collection.anki2" : "collection.anki21b",
                                form == 2 ? anki_deck::Zstd(rest) : rest}});
  const auto result = app::ReadAnkiPackage(name);
  if (const std::string* problem = std::get_if<std::string>(&result))
    return problem->empty() ? "a refusal without words" : "";
  return BrokenInvariant(std::get<app::CardTable>(result));
}

}  // namespace fuzzing
