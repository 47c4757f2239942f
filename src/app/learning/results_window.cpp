/*
 * Builds the results window line by line from three counts and keeps it up until a key is pressed.
 * The counts are shown as handed in; nothing is added up or compared here.
 */
#include "app/learning/results_window.h"

#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

std::string CountLine(std::string_view caption, int count) {
  // The count is narrowed to 16 bits, so values up to 32767 come out unchanged.
  return std::string(caption) + screen::IntToText(static_cast<std::int16_t>(count)) + "  ";
}

}  // namespace

void ShowResults(int asked, int right, int wrong) {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Lernergebnisse:");
  w.AddLine("");
  w.AddLine(CountLine("  Fragen : ", asked));
  w.AddLine("");
  w.AddLine(CountLine("  Richtig: ", right));
  w.AddLine(CountLine("  Falsch : ", wrong));
  w.AddLine("");
  w.AddLine(" Bitte Taste drücken."_cp);
  w.AddLine("");
  w.ShowTemplate();
  screen::WaitKey();
}

}  // namespace app
