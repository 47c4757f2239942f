/*
 * Builds Anki packages in a temporary directory and checks what the reader makes of them: a card
 * table, or a German sentence saying why the package is refused. The AnkiPackage tests go the
 * whole way through ReadAnkiPackage, and Table and Problem unwrap its two outcomes. The other
 * tests call single steps directly: removing media references, unpacking under a byte limit,
 * querying an untrusted database and reading a collection under a note limit. WithDeclaredSize and
 * UndeclaredZeros make data whose declared size is wrong or absent, so that the limits must hold
 * on the bytes that really come out.
 */
#include "app/transfer/anki_package.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zstd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/transfer/anki_collection.h"
#include "app/transfer/anki_media.h"
#include "app/transfer/untrusted_database.h"
#include "app/transfer/zip_member.h"
#include "app/transfer/zstd_data.h"
#include "support/anki_deck.h"
#include "support/harness.h"

using namespace app;
using anki_deck::Note;
using anki_deck::NoteType;
using anki_deck::Schema;

namespace {

const std::vector<NoteType> kTwoTypes = {
    {1600000000001, "Vokabeln", {"Deutsch", "Französisch", "Bemerkung"}},
    {1600000000002, "Basic (and reversed card)", {"Front", "Back"}},
};
// Two notes of the second type among three of the first: the first comes in.
const std::vector<Note> kMixedNotes = {
    {1600000000002, {"cat", "Katze"}},
    {1600000000001, {"der Hund", "le chien", "<b>m.</b>"}},
    {1600000000001, {"die Katze", "le chat", ""}},
    {1600000000002, {"dog", "Hund"}},
    {1600000000001, {"das Haus", "la maison", "f."}},
};

// Unwraps a successful read. A refusal is recorded as a failure with its message and yields an
// empty table, so the test goes on; callers therefore assert the number of cards before they index
// into them.
CardTable Table(const std::variant<CardTable, std::string>& result) {
  if (const std::string* problem = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *problem;
    return {};
  }
  return std::get<CardTable>(result);
}

// The counterpart of Table for refusals. A package that is read after all yields a text that
// equals none of the expected messages, so the comparison fails readably.
std::string Problem(const std::variant<CardTable, std::string>& result) {
  const std::string* problem = std::get_if<std::string>(&result);
  return problem ? *problem : "(read as a table)";
}

// The size an entry declares, forged in its local and its central header alike.
std::string WithDeclaredSize(std::string zip, std::uint32_t size) {
  // Writes the size as four bytes, lowest first, as zip headers hold numbers: 100 becomes 64 00 00
  // 00 in hex.
  const auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i)
      zip[at + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
  };
  // The uncompressed size stands 22 bytes into a local header and 24 bytes into a central one.
  // find takes the first match, so only the first entry is changed, and the archive must hold at
  // least one.
  put(zip.find("PK\x03\x04") + 22);
  put(zip.find("PK\x01\x02") + 24);
  return zip;
}

// Zeros compressed as a streaming compressor writes them, without the frame's size.
std::string UndeclaredZeros(std::size_t megabytes) {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  // Without the size in the frame header a reader cannot refuse the data up front and has to count
  // while it unpacks.
  ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, 0);
  const std::string zeros(1024 * 1024, '\0');
  std::string packed;
  std::string chunk(ZSTD_CStreamOutSize(), '\0');
  // One round more than there are megabytes: the last one feeds nothing and ends the frame.
  for (std::size_t i = 0; i <= megabytes; ++i) {
    ZSTD_inBuffer in{zeros.data(), i < megabytes ? zeros.size() : 0, 0};
    const ZSTD_EndDirective mode = i < megabytes ? ZSTD_e_continue : ZSTD_e_end;
    // Starts above zero so that the closing round, which has no input, still enters the loop. In
    // end mode ZSTD_compressStream2 returns 0 once everything is flushed, and only then is the
    // frame complete.
    std::size_t left = 1;
    while (in.pos < in.size || (mode == ZSTD_e_end && left != 0)) {
      ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
      left = ZSTD_compressStream2(context, &out, &in, mode);
      packed.append(chunk.data(), out.pos);
    }
  }
  ZSTD_freeCCtx(context);
  return packed;
}

TEST(AnkiPackage, EachFormHandsOverTheNoteTypeWithTheMostNotes) {
  const harness::ScopedTempDir dir;
  const std::string legacy = anki_deck::Collection(Schema::kLegacy, kTwoTypes, kMixedNotes);
  anki_deck::WriteZip("old.apkg", {{"collection.anki2", legacy}, {"media", "{}"}});
  // The collection.anki2 in this package is empty, so the test passes only if the reader prefers
  // collection.anki21 when both are there.
  anki_deck::WriteZip("v21.apkg", {{"collection.anki2", anki_deck::Collection(Schema::kLegacy, {}, {})},
                                   {"collection.anki21", legacy}});
  anki_deck::WriteCurrentPackage("new.colpkg", kTwoTypes, kMixedNotes);
  for (const char* package : {"old.apkg", "v21.apkg", "new.colpkg"}) {
    SCOPED_TRACE(package);
    const CardTable table = Table(ReadAnkiPackage(package));
    EXPECT_EQ(table.labels, (std::vector<std::string>{"Deutsch", "Französisch", "Bemerkung"}));
    EXPECT_TRUE(table.html);
    EXPECT_EQ(table.place, "Notiz");  // a report names a card by its note
    ASSERT_EQ(table.cards.size(), 3u);
    // A card's line is its note's position in the whole collection, counted from 1 before the
    // other type is left out: the notes of the first type stand at 2, 3 and 5 in kMixedNotes.
    EXPECT_EQ(table.cards[0].line, 2);
    EXPECT_EQ(table.cards[0].texts, (std::vector<std::string>{"der Hund", "le chien", "<b>m.</b>"}));
    EXPECT_EQ(table.cards[1].line, 3);
    EXPECT_EQ(table.cards[2].line, 5);
    EXPECT_EQ(table.cards[2].texts, (std::vector<std::string>{"das Haus", "la maison", "f."}));
    EXPECT_EQ(table.notes,
              (std::vector<std::string>{"2 Notizen des Notiztyps „Basic (and reversed card)“ ausgelassen"}));
  }
}

TEST(AnkiPackage, FieldsBeyondSixAreLeftOutAndNamed) {
  const harness::ScopedTempDir dir;
  const std::vector<NoteType> wide = {{7, "Breit", {"A", "B", "C", "D", "E", "F", "G", "H"}}};
  // A note with fewer fields than its type gets empty ones.
  anki_deck::WriteCurrentPackage("wide.apkg", wide,
                                 {{7, {"1", "2", "3", "4", "5", "6", "7", "8"}}, {7, {"nur eins"}}});
  const CardTable table = Table(ReadAnkiPackage("wide.apkg"));
  EXPECT_EQ(table.labels, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  ASSERT_EQ(table.cards.size(), 2u);
  EXPECT_EQ(table.cards[0].texts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // A short note is filled up to the six labels kept, not to the eight fields of its type.
  EXPECT_EQ(table.cards[1].texts, (std::vector<std::string>{"nur eins", "", "", "", "", ""}));
  EXPECT_EQ(table.notes,
            (std::vector<std::string>{
                "Der Notiztyp „Breit“ hat 8 Felder, höchstens 6 kommen herein; ausgelassen: „G“ und „H“"}));
}

TEST(AnkiPackage, MediaReferencesAreRemovedAndReportedByNote) {
  const harness::ScopedTempDir dir;
  const std::vector<NoteType> type = {{3, "Bilder", {"Wort", "Bild"}}};
  anki_deck::WriteZip(
      "media.apkg",
      {{"collection.anki2",
        anki_deck::Collection(Schema::kLegacy, type,
                              {{3, {"ohne", "alles"}},
                               {3, {"der Hund[sound:hund.mp3]", "<img src=\"hund.jpg\">"}},
                               {3, {"<IMG SRC='a.png'><img src=b.png>", "[sound:x.ogg] [sound:y.ogg]"}}})}});
  const CardTable table = Table(ReadAnkiPackage("media.apkg"));
  ASSERT_EQ(table.cards.size(), 3u);
  EXPECT_EQ(table.cards[1].texts, (std::vector<std::string>{"der Hund", ""}));
  // The blank between the two sound references belongs to neither and stays, so the field becomes
  // one space rather than empty.
  EXPECT_EQ(table.cards[2].texts, (std::vector<std::string>{"", " "}));
  EXPECT_EQ(table.notes, (std::vector<std::string>{"Notiz 2: ein Bild und eine Tondatei entfernt",
                                                   "Notiz 3: 2 Bilder und 2 Tondateien entfernt"}));
}

// The notes go to a terminal: a name from the package cannot send it control sequences or
// bytes that are no UTF-8.
TEST(AnkiPackage, NamesInNotesAreMadeHarmless) {
  const harness::ScopedTempDir dir;
  const std::vector<NoteType> types = {
      {1, "Haupt", {"A", "B"}}, {2, "Ba\x1B[2Jsic\xC2\x9B", {"F"}}, {3, "\xC0\xAE\xFFé", {"F"}}};
  anki_deck::WriteZip("names.apkg",
                      {{"collection.anki2",
                        anki_deck::Collection(Schema::kLegacy, types,
                                              {{1, {"a", "b"}}, {1, {"c", "d"}}, {2, {"x"}}, {3, {"y"}}})}});
  // Each control character becomes one question mark, U+009B (bytes C2 9B) included, while the
  // printable rest of the sequence stays. The three invalid bytes of the third name come out as
  // two marks, and the valid é after them is kept.
  EXPECT_EQ(Table(ReadAnkiPackage("names.apkg")).notes,
            (std::vector<std::string>{"eine Notiz des Notiztyps „Ba?[2Jsic?“ ausgelassen",
                                      "eine Notiz des Notiztyps „??é“ ausgelassen"}));
}

TEST(AnkiMedia, RemovesSoundAndImageReferencesOnly) {
  struct Case {
    std::string html;
    std::string kept;
    int images;
    int sounds;
  };
  // The tag name must end after img, so longer names such as image stay, while a slash or a line
  // break may follow. An unclosed image takes the rest of the text with it, but an unclosed sound
  // reference stays, and the word sound is matched in lower case only.
  const Case cases[] = {
      {"<img src=\"a>b.jpg\" alt='x>y'>nach", "nach", 1, 0},  // ">" inside quoted values
      {"vor<img/>nach<img\nsrc=x>", "vornach", 2, 0},
      {"<image>, <imgx> und <i>kursiv</i>", "<image>, <imgx> und <i>kursiv</i>", 0, 0},
      {"Bild <img src=\"offen", "Bild ", 1, 0},  // unclosed: to the end, as a browser reads it
      {"[sound:a.mp3][sound:b.mp3]Ton", "Ton", 0, 2},
      {"[sound:ohne Ende", "[sound:ohne Ende", 0, 0},
      {"[Sound:a.mp3] [sound a]", "[Sound:a.mp3] [sound a]", 0, 0},
  };
  for (const Case& c : cases) {
    std::string text = c.html;
    const RemovedMedia removed = RemoveMediaReferences(text);
    EXPECT_EQ(text, c.kept) << c.html;
    EXPECT_EQ(removed.images, c.images) << c.html;
    EXPECT_EQ(removed.sounds, c.sounds) << c.html;
  }
}

TEST(AnkiPackage, RefusesWhatIsNoReadablePackage) {
  const std::vector<NoteType> type = {{3, "Basic", {"Front", "Back"}}};
  const std::string collection = anki_deck::Collection(Schema::kLegacy, type, {{3, {"a", "b"}}});
  struct Case {
    const char* what;
    std::function<void()> make;  // writes deck.apkg
    std::string problem;
  };
  // Declared before the cases because their lambdas hold it by reference.
  const harness::ScopedTempDir dir;
  const Case cases[] = {
      {"a text file", [&] { dir.WriteFile("deck.apkg", "Deutsch\tEnglisch\nHund\tdog\n"); },
       "Die Datei ist keine Zip-Datei und damit kein Anki-Paket."},
      {"no file", [] {}, "Die Datei lässt sich nicht lesen."},
      {"a zip without a collection",
       [] {
         anki_deck::WriteZip("deck.apkg", {{"media", "{}"}});
       },
       "Das Paket enthält keine Anki-Sammlung (collection.anki21b, collection.anki21 oder "
       "collection.anki2)."},
      {"a forged size of 4 GB",
       [&] {
         anki_deck::WriteZip("real.apkg", {{"collection.anki2", collection}});
         // Both headers claim 4294967280 bytes for a small collection, so the refusal rests on the
         // declared size. The genuine archive gets another name, as only deck.apkg is read.
         dir.WriteFile("deck.apkg", WithDeclaredSize(dir.ReadFile("real.apkg"), 0xFFFFFFF0));
       },
       "Die Sammlung im Paket wäre entpackt größer als 256 MB; so große Pakete nimmt das Programm nicht an."},
      {"a compressed collection of 300 MB that does not declare its size",
       [] {
         // Zeros pack down to very little, so neither the file's size nor the frame header shows
         // that 300 MB would come out; only counting the output does.
         anki_deck::WriteZip("deck.apkg", {{"collection.anki21b", UndeclaredZeros(300)}});
       },
       "Die Sammlung im Paket wäre entpackt größer als 256 MB; so große Pakete nimmt das Programm nicht an."},
      {"a damaged database",
       [&] {
         std::string broken = collection;
         // Begins after the 100 bytes of SQLite's file header, so the file still looks like a
         // database and the damage shows only when its pages are read. XOR with a value other than
         // zero changes each byte it touches.
         for (std::size_t i = 100; i < broken.size(); i += 7) broken[i] = static_cast<char>(broken[i] ^ 0x5A);
         anki_deck::WriteZip("deck.apkg", {{"collection.anki2", broken}});
       },
       "Die Sammlung im Paket ist beschädigt oder hat eine unbekannte Form."},
      {"no database at all",
       [] {
         anki_deck::WriteZip("deck.apkg", {{"collection.anki2", "kein SQLite"}});
       },
       "Die Sammlung im Paket ist beschädigt oder hat eine unbekannte Form."},
      {"damaged zstd data",
       [&] {
         anki_deck::WriteZip("deck.apkg",
                             {{"collection.anki21b", anki_deck::Zstd(collection).substr(0, 40)}});
       },
       "Die Sammlung im Paket ist beschädigt und lässt sich nicht entpacken."},
      {"a collection without notes",
       [&] {
         anki_deck::WriteZip("deck.apkg",
                             {{"collection.anki2", anki_deck::Collection(Schema::kLegacy, type, {})}});
       },
       "Das Paket enthält keine Notizen."},
      {"notes of a type it lacks",
       [&] {
         anki_deck::WriteZip(
             "deck.apkg", {{"collection.anki2", anki_deck::Collection(Schema::kLegacy, type, {{9, {"a"}}})}});
       },
       "Die Notizen im Paket haben keinen bekannten Notiztyp."},
      {"a note type of one field",
       [&] {
         anki_deck::WriteZip(
             "deck.apkg", {{"collection.anki2",
                            anki_deck::Collection(Schema::kLegacy, {{4, "Notiz", {"Text"}}}, {{4, {"a"}}})}});
       },
       "Der Notiztyp „Notiz“ hat nur ein Feld, eine Eingabemaske braucht mindestens zwei."},
  };
  for (const Case& c : cases) {
    // Without this, the case that writes nothing would read the package of the case before it.
    // remove does not mind a file that is not there.
    std::filesystem::remove("deck.apkg");
    c.make();
    EXPECT_EQ(Problem(ReadAnkiPackage("deck.apkg")), c.problem) << c.what;
  }
}

// A crafted collection whose notes are a view, which could compute anything, is refused.
TEST(AnkiPackage, NotesThatAreAViewAreRefused) {
  const harness::ScopedTempDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  // The model has id 1 and two fields, and the view yields a row with mid 1, so neither a missing
  // type nor a lack of notes can explain the refusal.
  sqlite3_exec(db,
               "CREATE TABLE col (models text); INSERT INTO col VALUES ('{\"1\":{\"name\":\"B\",\"flds\":"
               "[{\"name\":\"F\"},{\"name\":\"G\"}]}}');"
               "CREATE VIEW notes AS SELECT 1 AS id, 1 AS mid, hex(randomblob(16)) AS flds;",
               nullptr, nullptr, nullptr);
  sqlite3_int64 size = 0;
  // With flags 0 SQLite hands out a buffer that the caller must release with sqlite3_free, so the
  // bytes are copied into a string first.
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  const std::string file(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  anki_deck::WriteZip("view.apkg", {{"collection.anki2", file}});
  EXPECT_EQ(Problem(ReadAnkiPackage("view.apkg")), "Die Datenbank im Paket ist keine Anki-Sammlung.");
}

// Anki keeps its collection in write-ahead mode; a copy in a package may say so in its header.
TEST(AnkiPackage, ReadsACollectionMarkedForWriteAheadLogging) {
  const harness::ScopedTempDir dir;
  std::string collection =
      anki_deck::Collection(Schema::kCurrent, {{5, "Basic", {"Front", "Back"}}}, {{5, {"oui", "ja"}}});
  // Bytes 18 and 19 of an SQLite header are the write and read versions, where 2 means write-ahead
  // logging. They are set before compression, and no log file goes into the package.
  collection[18] = collection[19] = 2;
  anki_deck::WriteZip("wal.apkg", {{"collection.anki21b", anki_deck::Zstd(collection)}});
  const CardTable table = Table(ReadAnkiPackage("wal.apkg"));
  ASSERT_EQ(table.cards.size(), 1u);
  EXPECT_EQ(table.cards[0].texts, (std::vector<std::string>{"oui", "ja"}));
}

// The bound holds against what a member really unpacks to, not only against what it declares.
TEST(PackageUnpacking, StopsAtTheBoundWhateverTheDataDeclares) {
  const harness::ScopedTempDir dir;
  const std::string zeros(1024 * 1024, '\0');
  const std::string_view name[] = {"big"};
  anki_deck::WriteZip("honest.zip", {{"big", zeros}});
  // The limit is inclusive: 65536 bytes are too few for the megabyte, while exactly 1048576 let
  // all of it through.
  EXPECT_EQ(ReadZipMember("honest.zip", name, 64 * 1024).problem, UnpackProblem::kTooLarge);
  EXPECT_EQ(ReadZipMember("honest.zip", name, zeros.size()).bytes, zeros);
  // The declared 100 bytes are below the limit of 65536, so a check of the header alone would let
  // the member pass.
  dir.WriteFile("forged.zip", WithDeclaredSize(dir.ReadFile("honest.zip"), 100));
  const ZipMember forged = ReadZipMember("forged.zip", name, 64 * 1024);
  // Which problem is reported is left open; what counts is that there is one and that no partly
  // unpacked bytes are handed out.
  EXPECT_NE(forged.problem, UnpackProblem::kNone);
  EXPECT_EQ(forged.bytes, "");

  EXPECT_EQ(UnpackZstd(anki_deck::Zstd(zeros), 64 * 1024).problem, UnpackProblem::kTooLarge);
  const std::string undeclared = UndeclaredZeros(1);
  EXPECT_EQ(UnpackZstd(undeclared, 64 * 1024).problem, UnpackProblem::kTooLarge);
  // Two zstd frames in a row are read as one text, and the limit counts both together: 1048576 + 1
  // bytes is just enough.
  const Unpacked whole = UnpackZstd(undeclared + anki_deck::Zstd("!"), zeros.size() + 1);
  EXPECT_EQ(whole.problem, UnpackProblem::kNone);
  EXPECT_EQ(whole.bytes, zeros + "!");
}

}  // namespace

namespace {

// What a crafted collection might try through the reader's own queries: none of it works,
// and nothing is written.
TEST(UntrustedDatabase, ReadsOnlyAndBoundsItsWork) {
  const harness::ScopedTempDir dir;
  UntrustedDatabase db(anki_deck::Collection(Schema::kLegacy, {{1, "B", {"F", "G"}}}, {{1, {"a", "b"}}}));
  std::vector<std::int64_t> values;
  const auto collect = [&](const UntrustedDatabase::Row& row) { values.push_back(row.Integer(0)); };
  ASSERT_TRUE(db.Query("PRAGMA trusted_schema", collect));
  ASSERT_TRUE(db.Query("PRAGMA cell_size_check", collect));
  EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1}));
  // The recursive query would never end by itself, so it can come back as refused only if the
  // database limits the work of a query. VACUUM INTO would leave a copy.db behind, which the check
  // after the loop looks for.
  const char* const refused[] = {
      "DELETE FROM notes",
      "ATTACH 'copy.db' AS copy",
      "VACUUM INTO 'copy.db'",
      "SELECT load_extension('libm.so.6')",
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n",
  };
  for (const char* sql : refused) EXPECT_FALSE(db.Query(sql, collect)) << sql;
  EXPECT_FALSE(std::filesystem::exists("copy.db"));
  values.clear();
  // Shows that the DELETE took nothing away and that the connection still answers after the
  // refusals.
  ASSERT_TRUE(db.Query("SELECT count(*) FROM notes", collect));
  EXPECT_EQ(values, (std::vector<std::int64_t>{1}));
}

TEST(AnkiCollection, MoreNotesThanTheBoundAreRefused) {
  const std::string collection = anki_deck::Collection(Schema::kCurrent, {{1, "B", {"F", "G"}}},
                                                       {{1, {"a", "b"}}, {1, {"c", "d"}}, {1, {"e", "f"}}});
  // Three notes are accepted at a limit of three and refused at two, so the limit is inclusive.
  // Each read gets its own database made from the same bytes.
  UntrustedDatabase atBound(collection);
  const auto read = ReadAnkiCollection(atBound, 3);
  ASSERT_TRUE(std::holds_alternative<AnkiCollection>(read));
  EXPECT_EQ(std::get<AnkiCollection>(read).notes.size(), 3u);
  UntrustedDatabase beyond(collection);
  EXPECT_EQ(std::get<std::string>(ReadAnkiCollection(beyond, 2)),
            "Das Paket hält mehr als 2 Notizen; so viele nimmt das Programm nicht an.");
}

}  // namespace
