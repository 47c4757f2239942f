/*
 * Turns a file failure into German text and shows it in the shared template window.
 * ShowChannelError passes on what a channel has recorded; ShowFileError fills the window line by
 * line, shows it and blocks until a key is pressed.
 */
#include <algorithm>
#include <string>

#include "fileio/ablage.h"
#include "platform/cp437.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "templates/plain_text.h"
#include "templates/template_window.h"

namespace fileio {

using namespace platform::literals;

namespace {

constexpr std::size_t kNamePiece = 60;

// A name is outside text: a bar in it must not open a control sequence, and no name may
// need more lines than the window holds.
void AddNameLines(templates::TemplateWindow& window, std::string_view name) {
  if (name.empty()) return;
  const std::string plain = templates::PlainText(name.substr(0, screen::kShortTextCapacity));
  // Only a view into plain, which has to live until the last piece is added.
  std::string_view rest = plain;
  window.AddLine(" Datei     : " + std::string(rest.substr(0, kNamePiece)) + " ");
  rest.remove_prefix(std::min(rest.size(), kNamePiece));
  while (!rest.empty()) {
    // The 13 blanks match the width of the " Datei     : " label, so the pieces line up. A plain
    // name of 130 characters gives lines of 60, 60 and 10.
    window.AddLine(std::string(13, ' ') + std::string(rest.substr(0, kNamePiece)) + " ");
    rest.remove_prefix(std::min(rest.size(), kNamePiece));
  }
  window.AddLine("");
}

}  // namespace

std::string FileErrorText(std::int16_t code) {
  switch (code) {
    case 0: return "OK";
    case 1: return "FileSharing nicht installiert";
    case 2: return "Datei nicht gefunden";
    case 3: return "Pfad nicht gefunden";
    case 4: return "Kein freies Handle";
    case 5: return "Zugriff verweigert";
    // Texts with umlauts need _cp to become code page 437; the pure ASCII ones have the same bytes
    // either way.
    case 6: return "Ungültiges Handle"_cp;
    case 12: return "Nicht erlaubter Zugriffsmodus (Netzwerkkonflikt)";
    case kEndOfFile: return "EOF erreicht";
    case kShortWrite: return "Nicht alle Bytes geschrieben";
    case kShortRead: return "Nicht alle Bytes gelesen";
    default: return "DOS-Fehlercode: " + screen::IntToText(code);
  }
}

void ShowFileError(std::string_view name, std::string_view operation, std::int16_t code) {
  templates::TemplateWindow& window = templates::GlobalWindow();
  window.OpenTemplate(0, 0, "Fehlermeldung Dateisystem:");
  window.AddLine("");
  AddNameLines(window, name);
  if (!operation.empty()) window.AddLine(" Operation : " + templates::PlainText(operation) + " ");
  window.AddLine(" Fehler    : " + FileErrorText(code) + " ");
  window.AddLine("");
  window.AddLine(" Bitte Taste drücken! "_cp);
  window.AddLine("");
  window.ShowTemplate();
  screen::WaitKey();
}

bool ShowChannelError(const FileChannel& channel) {
  // Tests ErrorCode rather than LastStatus, so a failure followed by successful calls is still
  // shown. The record stays, and a second call shows it again.
  if (channel.ErrorCode == 0) return false;
  ShowFileError(channel.ErrorFile, channel.ErrorOperation, channel.ErrorCode);
  return true;
}

}  // namespace fileio
