/*
 * Turns a package into a CardTable in stages: the collection is taken out of the zip, unpacked a
 * second time if it is the zstd kind, read as a database, and reduced by CardsOf to the notes of
 * one note type. Each stage can end the work with a German sentence, which is handed up as the
 * variant's string. What is merely left out or removed does not stop it but is told in the table's
 * notes.
 */
#include "app/transfer/anki_package.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "app/transfer/anki_collection.h"
#include "app/transfer/anki_media.h"
#include "app/transfer/card_import.h"
#include "app/transfer/untrusted_database.h"
#include "app/transfer/zip_member.h"
#include "app/transfer/zstd_data.h"

namespace app {

namespace {

// A package is outside input: its collection may take this much memory, packed and unpacked,
// which holds the largest real collections (their media are separate members).
constexpr std::size_t kMaxCollectionBytes = 256 * 1024 * 1024;
constexpr std::size_t kMaxNotes = 100000;
// More fields than this are cut off and told, while more notes than kMaxNotes refuse the whole
// package.
constexpr std::size_t kMaxFields = 6;
// Newer packages hold a stand-in collection.anki2 besides the real one, with a single note
// asking for a newer Anki.
constexpr std::string_view kCollections[] = {"collection.anki21b", "collection.anki21", "collection.anki2"};

// kNone shares the last sentence with kBroken, so callers check for it first.
std::string ProblemText(UnpackProblem problem) {
  switch (problem) {
    case UnpackProblem::kNotZip: return "Die Datei ist keine Zip-Datei und damit kein Anki-Paket.";
    case UnpackProblem::kUnreadable: return "Die Datei lässt sich nicht lesen.";
    case UnpackProblem::kTooLarge:
      return "Die Sammlung im Paket wäre entpackt größer als " +
             std::to_string(kMaxCollectionBytes / (1024 * 1024)) +
             " MB; so große Pakete nimmt das Programm nicht an.";
    case UnpackProblem::kBroken:
    case UnpackProblem::kNone: break;
  }
  return "Die Sammlung im Paket ist beschädigt und lässt sich nicht entpacken.";
}

// The singular is a whole phrase: 1 gives "ein Bild", 3 gives "3 Bilder".
std::string Counted(int count, const char* one, const char* many) {
  return count == 1 ? one : std::to_string(count) + " " + many;
}

// Three names become „A“, „B“ und „C“; a single one stays without "und", as the first place is
// tested before the last.
std::string NamesList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " und " : ", ") + InQuotes(names[i]);
  return list;
}

// Of equals, the first in the collection's order.
const AnkiNoteType* TypeWithMostNotes(const AnkiCollection& collection,
                                      const std::map<std::int64_t, int>& counts) {
  // Stays null when no note belongs to a listed type; CardsOf refuses such a package.
  const AnkiNoteType* chosen = nullptr;
  int most = 0;
  for (const AnkiNoteType& type : collection.types) {
    const auto found = counts.find(type.id);
    if (found != counts.end() && found->second > most) {
      chosen = &type;
      most = found->second;
    }
  }
  return chosen;
}

// What stays out of the table: the other note types' notes and the fields beyond six.
void NoteLeftOut(const AnkiCollection& collection, const std::map<std::int64_t, int>& counts,
                 const AnkiNoteType& chosen, CardTable& table) {
  if (chosen.fields.size() > kMaxFields)
    table.notes.push_back(
        "Der Notiztyp " + InQuotes(chosen.name) + " hat " + std::to_string(chosen.fields.size()) +
        " Felder, höchstens " + std::to_string(kMaxFields) + " kommen herein; ausgelassen: " +
        NamesList({chosen.fields.begin() + static_cast<std::ptrdiff_t>(kMaxFields), chosen.fields.end()}));
  // Types that are not in the collection have no name to show, so their notes are added up into
  // one line.
  int unknown = 0;
  for (const auto& [id, count] : counts) {
    if (id == chosen.id) continue;
    const auto type = std::find_if(collection.types.begin(), collection.types.end(),
                                   [id = id](const AnkiNoteType& t) { return t.id == id; });
    if (type == collection.types.end())
      unknown += count;
    else
      table.notes.push_back(Counted(count, "eine Notiz", "Notizen") + " des Notiztyps " +
                            InQuotes(type->name) + " ausgelassen");
  }
  if (unknown > 0)
    table.notes.push_back(Counted(unknown, "eine Notiz", "Notizen") + " ohne bekannten Notiztyp ausgelassen");
}

void NoteRemovedMedia(int line, RemovedMedia removed, CardTable& table) {
  std::string what;
  if (removed.images > 0) what = Counted(removed.images, "ein Bild", "Bilder");
  if (removed.images > 0 && removed.sounds > 0) what += " und ";
  if (removed.sounds > 0) what += Counted(removed.sounds, "eine Tondatei", "Tondateien");
  if (!what.empty()) table.notes.push_back("Notiz " + std::to_string(line) + ": " + what + " entfernt");
}

std::variant<CardTable, std::string> CardsOf(const AnkiCollection& collection) {
  if (collection.notes.empty()) return std::string("Das Paket enthält keine Notizen.");
  std::map<std::int64_t, int> counts;
  for (const AnkiNote& note : collection.notes) ++counts[note.type];
  const AnkiNoteType* chosen = TypeWithMostNotes(collection, counts);
  if (!chosen) return std::string("Die Notizen im Paket haben keinen bekannten Notiztyp.");
  if (chosen->fields.size() < 2)
    return "Der Notiztyp " + InQuotes(chosen->name) +
           " hat nur ein Feld, eine Eingabemaske braucht mindestens zwei.";
  CardTable table;
  // Texts and labels are still HTML here; MakeLearningSets turns them into plain text.
  table.html = true;
  table.place = "Notiz";
  table.places = "Notizen";
  // The labels and every card's texts get this same width, so the text at an index belongs to the
  // label at that index.
  const std::size_t width = std::min(chosen->fields.size(), kMaxFields);
  table.labels.assign(chosen->fields.begin(), chosen->fields.begin() + static_cast<std::ptrdiff_t>(width));
  NoteLeftOut(collection, counts, *chosen, table);
  for (std::size_t i = 0; i < collection.notes.size(); ++i) {
    const AnkiNote& note = collection.notes[i];
    if (note.type != chosen->id) continue;
    // The place is counted over all notes, not just the chosen type's: with notes of types A, B, A
    // and A chosen, the two cards are numbers 1 and 3.
    SourceCard card{static_cast<int>(i + 1), note.fields};
    // Cuts a note to the table's fields or fills it up with empty texts. Done before the media are
    // removed, so that references in fields left out are not counted.
    card.texts.resize(width);
    RemovedMedia removed;
    for (std::string& text : card.texts) {
      const RemovedMedia here = RemoveMediaReferences(text);
      removed.images += here.images;
      removed.sounds += here.sounds;
    }
    NoteRemovedMedia(card.line, removed, table);
    table.cards.push_back(std::move(card));
  }
  return table;
}

}  // namespace

std::variant<CardTable, std::string> ReadAnkiPackage(const std::string& path) {
  ZipMember member = ReadZipMember(path, kCollections, kMaxCollectionBytes);
  if (member.problem != UnpackProblem::kNone) return ProblemText(member.problem);
  if (member.name.empty())
    return std::string(
        "Das Paket enthält keine Anki-Sammlung (collection.anki21b, collection.anki21 oder "
        "collection.anki2).");
  // Of the candidates only the first is treated as packed with zstd inside the zip, so that name
  // must stay at index 0.
  if (member.name == kCollections[0]) {
    // The size limit applies again, as a small member can unpack to a large collection.
    Unpacked unpacked = UnpackZstd(member.bytes, kMaxCollectionBytes);
    if (unpacked.problem != UnpackProblem::kNone) return ProblemText(unpacked.problem);
    member.bytes = std::move(unpacked.bytes);
  }
  // The bytes are moved, not copied, as a collection may be large; member.bytes is not used after
  // this.
  UntrustedDatabase database(std::move(member.bytes));
  auto collection = ReadAnkiCollection(database, kMaxNotes);
  if (const std::string* problem = std::get_if<std::string>(&collection)) return *problem;
  return CardsOf(std::get<AnkiCollection>(collection));
}

}  // namespace app
