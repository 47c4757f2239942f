/*
 * Builds a one-page window from the names RescueFiles returns and holds it until a key is pressed.
 * NameLines packs the names into rows beforehand, so the window's height stays bounded however
 * many files there are. Without names it returns before the screen is cleared.
 */
#include "app/start/rescue_notice.h"

#include <string>
#include <vector>

#include "app/set/set_rescue.h"
#include "platform/cp437.h"
#include "screen/konsol.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr std::size_t kNamesPerLine = 3;
constexpr std::size_t kNamedAtMost = 9;  // the window holds no more lines

// The names, three to a line; beyond nine, how many more there are.
std::vector<std::string> NameLines(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < names.size() && i < kNamedAtMost; ++i) {
    // Opens a line before its first name is added, so lines.back() is there on every pass.
    if (i % kNamesPerLine == 0) lines.emplace_back(" ");
    lines.back() += "  " + names[i];
  }
  // With 11 names this adds "und 2 weitere" below three full lines.
  if (names.size() > kNamedAtMost) lines.push_back("   und " + std::to_string(names.size() - kNamedAtMost) + " weitere");
  return lines;
}

}  // namespace

void ShowRescueNotice() {
  const std::vector<std::string> names = RescueFiles();
  if (names.empty()) return;
  screen::ClearScreen();
  templates::TemplateWindow& window = templates::GlobalWindow();
  window.OpenTemplate(0, 0, "Gerettete Fragen:");
  window.AddLine("");
  window.AddLine(" Hier liegen Fragen, die gerettet wurden, als der ");
  window.AddLine(" Memorandeur ohne Speichern beendet wurde: "_cp);
  window.AddLine("");
  for (const std::string& line : NameLines(names)) window.AddLine(line + " ");
  window.AddLine("");
  window.AddLine(" Laden mit <3> Lernstoff laden im Hauptmenü. "_cp);
  window.AddLine(" Eine umbenannte oder gelöschte Datei nennt "_cp);
  window.AddLine(" dieser Hinweis nicht mehr. ");
  window.AddLine("");
  window.ShowTemplate();
  screen::WaitKey();
}

}  // namespace app
