/*
 * Checks FileChannel, the record that the open, read, write and close routines work on, against
 * real files in a temporary directory, and then the window that reports a failure. LastStatus
 * tells how the latest call went, while ErrorCode, ErrorOperation and ErrorFile hold the latest
 * failure until the next open. The window tests queue a key first, call the window and then read
 * its text back from the emulated screen. The fixture resets the terminal, the templates and the
 * file services around each of its tests, so no simulated fault carries over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "fileio/ablage.h"
#include "platform/dos.h"
#include "support/harness.h"
#include "templates/template_window.h"

using namespace fileio;
using harness::Keys;
using namespace platform::literals;

namespace {

class FileChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    templates::ResetTemplates();
    platform::dos::ResetFileServices();
  }
  // A key left in the queue means that a window the test expected never waited for it.
  void TearDown() override {
    platform::dos::ResetFileServices();
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  }

  // Code 0 with two empty strings stands for no recorded failure.
  static void ExpectFailure(const FileChannel& c, std::int16_t code, const std::string& operation,
                            const std::string& file) {
    EXPECT_EQ(c.ErrorCode, code);
    EXPECT_EQ(c.ErrorOperation, operation);
    EXPECT_EQ(c.ErrorFile, file);
  }

  // The tests also pass bare names to chmod and std::filesystem::exists, so this directory has to
  // be the current one while a test runs.
  harness::ScopedTempDir dir;
};

// The row of the screen that contains text, -1 when none does.
int RowWith(const std::string& text) {
  // Goes through the 25 rows from the top, so the first of several matches wins.
  for (int r = 0; r < 25; ++r) {
    if (harness::Row(r).find(text) != std::string::npos) return r;
  }
  return -1;
}

}  // namespace

TEST_F(FileChannels, WritesTextAndLineEndsAndReadsThemBack) {
  FileChannel c;
  OpenCreate(c, "NEU.TXT");  // missing: created
  ASSERT_EQ(c.LastStatus, 0);
  EXPECT_TRUE(c.IsOpen);
  EXPECT_NE(c.Handle, 0);
  EXPECT_EQ(c.FileName, "NEU.TXT");
  Write(c, "");
  EXPECT_EQ(dir.ReadFile("NEU.TXT"), "");
  // Unlike the empty Write before it, an empty WriteLn changes the file: it adds CR LF.
  WriteLn(c, "");
  Write(c, "ab\x84");
  WriteLn(c, "c");
  Close(c);
  EXPECT_EQ(c.ErrorCode, 0);
  EXPECT_FALSE(c.IsOpen);
  EXPECT_EQ(c.Handle, 0);
  EXPECT_EQ(c.FileName, "");
  EXPECT_EQ(dir.ReadFile("NEU.TXT"),
            "\r\nab\x84"
            "c\r\n");

  // The file was created as NEU.TXT; a name in other case must find it.
  OpenLook(c, "neu.txt");
  std::array<char, 4> bytes{};
  // Offset 2 skips the CR LF of the empty line, so the four bytes read are a, b, 0x84 and c.
  Seek(c, 2);
  BlockRead(c, bytes.data(), 4);
  EXPECT_EQ(c.LastStatus, 0);
  // The literal is split because \x84c would be read as one hex escape.
  EXPECT_EQ(std::string(bytes.data(), 4),
            "ab\x84"
            "c");
  Close(c);
  EXPECT_EQ(c.ErrorCode, 0);
}

TEST_F(FileChannels, OpenCreateKeepsAnExistingFileUntilTruncated) {
  dir.WriteFile("ALT.TXT", "0123456789");
  FileChannel c;
  OpenCreate(c, "ALT.TXT");
  // Writing starts at offset 0 and replaces two of the ten bytes; the other eight stay.
  Write(c, "ab");
  Close(c);
  EXPECT_EQ(dir.ReadFile("ALT.TXT"), "ab23456789");

  OpenCreate(c, "ALT.TXT");
  // Truncate cuts at the current position, so bytes 0 to 3 remain.
  Seek(c, 4);
  Truncate(c);
  Close(c);
  EXPECT_EQ(c.ErrorCode, 0);
  EXPECT_EQ(dir.ReadFile("ALT.TXT"), "ab23");
}

TEST_F(FileChannels, FailedOpensLeaveTheChannelClosed) {
  FileChannel c;
  OpenCreate(c, "FEHLT\\NEU.TXT");  // the create is tried and fails too
  EXPECT_EQ(c.LastStatus, 3);
  EXPECT_EQ(c.Handle, 0);
  EXPECT_FALSE(c.IsOpen);
  ExpectFailure(c, 3, "OpenCreate", "FEHLT\\NEU.TXT");

  OpenLook(c, "NICHDA.TXT");
  EXPECT_FALSE(c.IsOpen);
  ExpectFailure(c, 2, "OpenLook", "NICHDA.TXT");
  EXPECT_FALSE(std::filesystem::exists("NICHDA.TXT"));  // looking never creates

  dir.WriteFile("DA.TXT", "");
  OpenLook(c, "DA.TXT");
  ASSERT_TRUE(c.IsOpen);
  // The failed open must not leave the handle of DA.TXT in the channel.
  OpenLook(c, "NICHDA.TXT");  // on a channel still open
  EXPECT_EQ(c.Handle, 0);
  EXPECT_FALSE(c.IsOpen);
}

TEST_F(FileChannels, OverlongNamesAreRecordedCutTo255) {
  const std::string name(300, 'n');
  FileChannel c;
  OpenLook(c, name);
  EXPECT_EQ(c.FileName, name.substr(0, 255));
  EXPECT_EQ(c.ErrorFile, name.substr(0, 255));
}

TEST_F(FileChannels, AccessModesAreKept) {
  dir.WriteFile("NUR.TXT", "abc");
  FileChannel c;
  OpenLook(c, "NUR.TXT");
  Write(c, "x");  // opened for reading only
  EXPECT_EQ(c.LastStatus, 5);
  // The close succeeds, yet the failure recorded by Write has to survive it.
  Close(c);
  ExpectFailure(c, 5, "Write", "NUR.TXT");
  EXPECT_EQ(dir.ReadFile("NUR.TXT"), "abc");

  ASSERT_EQ(chmod("NUR.TXT", 0444), 0);
  OpenCreate(c, "NUR.TXT");  // a read-only file is not created anew either
  ExpectFailure(c, 5, "OpenCreate", "NUR.TXT");
  // Had the failed open fallen back to creating the file, its three bytes would be gone.
  EXPECT_EQ(dir.ReadFile("NUR.TXT"), "abc");
}

// A failure stays recorded through later successes, a later failure replaces it, and the
// next open forgets it.
TEST_F(FileChannels, TheMostRecentFailureIsKeptUntilTheNextOpen) {
  dir.WriteFile("A.TXT", "12345");
  FileChannel c;
  OpenLook(c, "A.TXT");
  std::array<char, 8> bytes{};
  // Eight bytes are asked for and the file has five, which counts as a failure although data
  // arrived.
  BlockRead(c, bytes.data(), 8);
  EXPECT_EQ(c.LastStatus, kShortRead);
  Seek(c, 0);
  EXPECT_EQ(c.LastStatus, 0);
  ExpectFailure(c, kShortRead, "BlockRead", "A.TXT");
  Truncate(c);  // read-only handle
  ExpectFailure(c, 5, "Truncate", "A.TXT");
  Close(c);
  ExpectFailure(c, 5, "Truncate", "A.TXT");

  // A successful open clears all three error fields, not just the code.
  OpenLook(c, "A.TXT");
  ExpectFailure(c, 0, "", "");
  Close(c);
}

TEST_F(FileChannels, FailingCloseIsRecordedAndResetsTheChannel) {
  FileChannel c;
  Close(c);  // nothing open: nothing happens
  EXPECT_EQ(c.LastStatus, 0);
  EXPECT_EQ(c.ErrorCode, 0);

  // The fields are set by hand to a handle that no open returned, so that the close fails with
  // code 6.
  c.Handle = 99;
  c.IsOpen = true;
  c.FileName = "X.TXT";
  Close(c);
  ExpectFailure(c, 6, "Close", "X.TXT");
  // The channel is reset even though the close failed, while ErrorFile still has the name that
  // FileName lost.
  EXPECT_EQ(c.Handle, 0);
  EXPECT_FALSE(c.IsOpen);
  EXPECT_EQ(c.FileName, "");
}

TEST_F(FileChannels, FullDiskIsAShortWriteAndNoLineEndFollows) {
  FileChannel c;
  OpenCreate(c, "VOLL.TXT");
  // Five of the eight characters fit. The line end must not be tried after the short write, and
  // the recorded operation is WriteLn, not Write.
  platform::dos::SimulateDiskSpace(5);
  WriteLn(c, "abcdefgh");
  EXPECT_EQ(c.LastStatus, kShortWrite);
  // An empty write succeeds on the full disk and sets LastStatus back to 0, which leaves the
  // recorded failure as it was.
  Write(c, "");
  EXPECT_EQ(c.LastStatus, 0);
  Close(c);
  platform::dos::SimulateDiskSpace(std::nullopt);
  ExpectFailure(c, kShortWrite, "WriteLn", "VOLL.TXT");
  EXPECT_EQ(dir.ReadFile("VOLL.TXT"), "abcde");
}

TEST(FileErrorText, OneTextPerCode) {
  // Codes without a text of their own, negative ones included, come out as a number after a fixed
  // prefix. Texts with an umlaut are compared in code page 437, one byte a character.
  const std::pair<std::int16_t, std::string> cases[] = {
      {0, "OK"},
      {1, "FileSharing nicht installiert"},
      {2, "Datei nicht gefunden"},
      {3, "Pfad nicht gefunden"},
      {4, "Kein freies Handle"},
      {5, "Zugriff verweigert"},
      {6, "Ungültiges Handle"_cp},
      {12, "Nicht erlaubter Zugriffsmodus (Netzwerkkonflikt)"},
      {-900, "EOF erreicht"},
      {-901, "Nicht alle Bytes geschrieben"},
      {-902, "Nicht alle Bytes gelesen"},
      {19, "DOS-Fehlercode: 19"},
      {7, "DOS-Fehlercode: 7"},
      {-5, "DOS-Fehlercode: -5"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(FileErrorText(code), text) << code;
}

TEST_F(FileChannels, ErrorWindowShowsFileOperationAndTextOverTheScreen) {
  screen::WriteAt(0, 0, "darunter");
  // 500 bytes against the 768 asked for below give the short read that the window reports.
  dir.WriteFile("KURZ.BIN", std::string(500, 'x'));
  FileChannel c;
  OpenLook(c, "KURZ.BIN");
  std::string buffer(768, '\0');
  BlockRead(c, buffer.data(), 768);
  Close(c);
  // Queued before the call because the window waits for a key before it returns.
  Keys(" ");
  EXPECT_TRUE(ShowChannelError(c));
  EXPECT_EQ(harness::Text(0, 0, 8), "darunter");  // not cleared
  // The window's text is still on the screen after the call, so its rows can be read back, counted
  // from the title.
  const int title = RowWith("Fehlermeldung Dateisystem:");
  ASSERT_GE(title, 0);
  const templates::TemplateWindow& w = templates::GlobalWindow();
  const std::string lines[] = {
      "",
      " Datei     : KURZ.BIN ",
      "",
      " Operation : BlockRead ",
      " Fehler    : Nicht alle Bytes gelesen ",
      "",
      " Bitte Taste drücken! "_cp,
      "",
  };
  ASSERT_EQ(w.LineCount, 8);
  for (int i = 0; i < 8; ++i) {
    const std::string& line = lines[i];
    // Each row is filled with blanks up to the window's width. This sum works because the umlaut
    // is a single byte in code page 437.
    EXPECT_EQ(harness::Text(title + 1 + i, w.Left, w.Width), line + std::string(w.Width - line.size(), ' '));
  }
}

TEST_F(FileChannels, LongNamesAreCutIntoLinesOfSixty) {
  // 130 characters make three lines of 60, 60 and 10. The later ones are indented by 13 blanks,
  // the length of the label with its colon, so the parts stand below each other.
  const std::string name = std::string(60, 'a') + std::string(60, 'b') + std::string(10, 'c');
  Keys(" ");
  ShowFileError(name, "", 19);
  const int first = RowWith(" Datei     : " + std::string(60, 'a') + " ");
  ASSERT_GE(first, 0);
  EXPECT_NE(harness::Row(first + 1).find(std::string(13, ' ') + std::string(60, 'b') + " "),
            std::string::npos);
  EXPECT_NE(harness::Row(first + 2).find(std::string(13, ' ') + std::string(10, 'c') + " "),
            std::string::npos);
  // One blank row separates the name from what follows. An empty operation drops its line, so the
  // error text comes right after, at first + 4.
  EXPECT_EQ(harness::Text(first + 3, templates::GlobalWindow().Left, 3), "   ");
  EXPECT_EQ(RowWith(" Fehler    : DOS-Fehlercode: 19 "), first + 4);  // no operation line
  EXPECT_EQ(RowWith("Operation"), -1);
}

// Names and operations are shown as they are: a bar must not bind a variable, switch colours
// or make the window fail, and no name is too long for the window.
TEST_F(FileChannels, ErrorWindowShowsAnyNameAsItIs) {
  const std::string shownWithMarkers = " Datei     : A│#4]B│datum].TXT "_cp;
  const std::string shownShort = " Datei     : A│B "_cp;
  const std::pair<std::string, std::string> cases[] = {
      {"A|#4]B|datum].TXT", shownWithMarkers},
      {"A|B", shownShort},
      {std::string(2000, 'l'), std::string(13, ' ') + std::string(15, 'l') + " "},  // 255 = 4 x 60 + 15
  };
  // A bar is expected on the screen as the box-drawing line, in the name as well as in the
  // operation.
  for (const auto& [name, shown] : cases) {
    // Each window takes one key, so every round queues its own.
    Keys(" ");
    ShowFileError(name, "Op|#2]", 5);
    EXPECT_EQ(templates::GlobalWindow().Status, 0) << name;
    EXPECT_GE(RowWith(shown), 0) << name;
    EXPECT_GE(RowWith(" Operation : Op│#2] "_cp), 0) << name;
    EXPECT_GE(RowWith(" Fehler    : Zugriff verweigert "), 0) << name;
  }
}

TEST_F(FileChannels, NoFailureShowsNothing) {
  FileChannel c;
  OpenCreate(c, "GUT.TXT");
  WriteLn(c, "gut");
  Close(c);
  // Row 12 is the middle of the 25 rows. No key is queued, as nothing may wait for one here.
  const std::string before = harness::Row(12);
  EXPECT_FALSE(ShowChannelError(c));
  EXPECT_EQ(harness::Row(12), before);
  EXPECT_EQ(RowWith("Fehlermeldung"), -1);
}
