#include "app/browse/html_list.h"

#include <string>
#include <vector>

#include "app/common/notice.h"
#include "app/set/learning_set.h"
#include "fileio/ablage.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "screen/boxes.h"
#include "screen/filenames.h"
#include "screen/konsol.h"
#include "screen/replacing_write.h"
#include "screen/text.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr std::string_view kListName = "LERNLIST.HTM";

constexpr auto kOverwritten = " Die Datei wird überschrieben: LERNLIST.HTM "_cp;
constexpr std::string_view kCreated = " Die Datei wird neu erzeugt: LERNLIST.HTM ";

constexpr std::string_view kHeaderCellStart = "        <td bgcolor=\"#00FF00\"><font size=\"4\">";
constexpr std::string_view kCellStart = "        <td><font size=\"4\">";
constexpr std::string_view kCellEnd = "</font></td>";

// The named entity of a character that HTML or the code page would get wrong; empty for the others.
std::string_view Entity(unsigned char c) {
  switch (c) {
    case 0x26: return "&amp;";
    case 0x3C: return "&lt;";
    case 0x3E: return "&gt;";
    case 0x84: return "&auml;";
    case 0x94: return "&ouml;";
    case 0x81: return "&uuml;";
    case 0x8E: return "&Auml;";
    case 0x99: return "&Ouml;";
    case 0x9A: return "&Uuml;";
    case 0xE1: return "&szlig;";
    default: return {};
  }
}

// A character as the list writes it. Above 127 the code page and the declared ISO-8859-1
// disagree, so every one without a named entity goes as its Unicode code point: the browser
// then shows what the screen shows.
std::string HtmlCharacter(unsigned char c) {
  if (const std::string_view entity = Entity(c); !entity.empty()) return std::string(entity);
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return "&#" + std::to_string(static_cast<std::uint32_t>(platform::kCp437Glyphs[c])) + ";";
}

// Converted up to capacity characters; a reference that no longer fits is left out whole
// rather than cut into something a browser shows as garbage.
std::string HtmlTextWithin(std::string_view text, std::size_t capacity) {
  std::string result;
  for (const char c : screen::Trimmed(text)) {
    const std::string piece = HtmlCharacter(static_cast<unsigned char>(c));
    if (result.size() + piece.size() > capacity) break;
    result += piece;
  }
  return result.empty() ? "&nbsp;" : result;
}

bool Confirmed() {
  screen::ClearScreen();
  const bool exists = screen::FileExists(kListName);
  screen::ClearScreen();
  templates::TemplateWindow& window = templates::GlobalWindow();
  window.OpenTemplate(0, 0, "Lernstoffliste (HTML):");
  window.AddLine("");
  window.AddLine(" Soll die Lernstoffliste im HTML-Format ");
  window.AddLine(" als Datei auf die Festplatte geschrieben ");
  window.AddLine(" werden (J/N)? ");
  window.AddLine("");
  window.AddLine(exists ? std::string_view(kOverwritten) : kCreated);
  window.AddLine("");
  window.ShowTemplate();
  return screen::ChoicePrompt("nNjJ") >= 3;
}

// The error window for a recorded failure, under the name the user knows.
bool ListFailed(const fileio::FileChannel& channel) {
  if (channel.ErrorCode == 0) return false;
  fileio::ShowFileError(kListName, channel.ErrorOperation, channel.ErrorCode);
  return true;
}

// The work file is the program's own affair: creating it and putting it over the list are,
// for the user, the list's creation, and the error window names them so.
void CreationFailed(std::uint16_t code) {
  fileio::ShowFileError(kListName, "OpenCreate", static_cast<std::int16_t>(code));
}

// The field shown in column i; 0 when the mask's rows leave the column empty.
int ColumnField(int i) { return TheLearningSet().Column(i); }

std::string ColumnLabel(int i) {
  const int field = ColumnField(i);
  return field == 0 ? std::string() : TheLearningSet().Field(field).Label;
}

std::string ColumnText(int question, int i) {
  const int field = ColumnField(i);
  return field == 0 ? std::string() : FieldSlice(question, field);
}

using Lines = std::vector<std::string>;

void AddHead(Lines& lines) {
  lines.insert(lines.end(), {
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
      "<title>Ravu computer software Memorandeur - Lernstoffliste</title>",
      "</head>",
      "<body>",
      "<p><font size=\"5\"><b>Ravu computer software Memorandeur (Version 1.20se)</b></font></p>",
      "<p><font size=\"4\"><b>Lernstoffliste Datei " + HtmlText(TheLearningSet().SetName + ".LRN") +
          "</b></font></p>",
      "<hr>",
      "<div align=\"left\">",
      "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">",
  });
}

// The whole line stays within 255 characters and keeps its closing tags.
void AddHeaderRow(Lines& lines) {
  constexpr std::size_t kLabelRoom = screen::kShortTextCapacity - kHeaderCellStart.size() - kCellEnd.size();
  lines.emplace_back("    <tr>");
  for (int i = 1; i <= TheLearningSet().DefinedFields(); ++i)
    lines.push_back(std::string(kHeaderCellStart) + HtmlTextWithin(ColumnLabel(i), kLabelRoom) + std::string(kCellEnd));
  lines.emplace_back("    </tr>");
}

void AddQuestionRow(Lines& lines, int question) {
  lines.emplace_back("    <tr>");
  for (int i = 1; i <= TheLearningSet().DefinedFields(); ++i)
    lines.push_back(std::string(kCellStart) + HtmlText(ColumnText(question, i)) + std::string(kCellEnd));
  lines.emplace_back("    </tr>");
}

// The list's lines, without their line ends.
Lines ListLines() {
  Lines lines;
  AddHead(lines);
  AddHeaderRow(lines);
  for (int q = 1; q < TheLearningSet().QuestionCounter; ++q) AddQuestionRow(lines, q);
  lines.insert(lines.end(), {"</table>", "</div>", "</body>", "</html>"});
  return lines;
}

std::size_t ListSize(const Lines& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;  // CR LF
  return size;
}

// Every line and onto the disk; in place, an old list that was longer is cut where the new
// one ends. False once a failure was shown.
bool WriteList(fileio::FileChannel& channel, const Lines& lines, bool inPlace) {
  for (const std::string& line : lines) {
    fileio::WriteLn(channel, line);
    if (ListFailed(channel)) return false;
  }
  if (inPlace) fileio::Truncate(channel);
  fileio::Commit(channel);
  return !ListFailed(channel);
}

// The list file itself, where the folder takes no new file: its bytes stay as they are
// until the disk has room for the whole new list.
bool OpenInPlace(fileio::FileChannel& channel, const std::string& file, std::size_t size) {
  fileio::OpenCreate(channel, file);
  if (ListFailed(channel)) return false;
  const std::uint16_t code = platform::dos::Reserve(channel.Handle, static_cast<std::uint32_t>(size));
  if (code == platform::dos::kOk) return true;
  fileio::Close(channel);
  if (code == platform::dos::kInvalidFunction) {
    ShowCannotReserve("Lernstoffliste (HTML):");
  } else {
    // For the user the list could not be written: the window names no operation of its own.
    fileio::ShowFileError(kListName, "Write",
                          code == platform::dos::kWriteFault ? fileio::kShortWrite : static_cast<std::int16_t>(code));
  }
  return false;
}

// The file the list is written to, opened. A work file of its own first, which replaces the
// list file (LERNLIST.HTM, or the file that a link of that name leads to) only when
// complete, so that a full disk never costs the previous list; the list file itself where
// the folder takes no new file. Empty once a failure was shown.
std::string OpenListFile(fileio::FileChannel& channel, const std::string& file, std::size_t size) {
  std::string work;
  const std::uint16_t code = screen::CreateWorkFile(file, work, [&channel](const std::string& name) {
    fileio::OpenNew(channel, name);
    return static_cast<std::uint16_t>(channel.ErrorCode);
  });
  if (code == platform::dos::kOk) return work;
  if (code != platform::dos::kAccessDenied) {
    CreationFailed(code);
    return {};
  }
  return OpenInPlace(channel, file, size) ? file : std::string();
}

void PutListInPlace(const std::string& work, const std::string& file) {
  const std::uint16_t code = screen::PutInPlace(work, file);
  if (code != platform::dos::kOk) CreationFailed(code);
}

}  // namespace

std::string HtmlText(std::string_view text) { return HtmlTextWithin(text, screen::kShortTextCapacity); }

void WriteHtmlList() {
  BuildColumnOrder();
  if (!Confirmed()) return;
  std::string file;
  if (const std::uint16_t code = platform::dos::FollowLinks(kListName, file)) {
    fileio::ShowFileError(kListName, "", static_cast<std::int16_t>(code));
    return;
  }
  const Lines lines = ListLines();
  fileio::FileChannel channel;
  const std::string written = OpenListFile(channel, file, ListSize(lines));
  if (written.empty()) return;
  const bool complete = WriteList(channel, lines, written == file);
  fileio::Close(channel);
  const bool closed = complete && !ListFailed(channel);
  if (written == file) return;  // in place, it keeps what was written
  if (closed) {
    PutListInPlace(written, file);
  } else {
    platform::dos::Delete(written);
  }
}

}  // namespace app
