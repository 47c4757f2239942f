// Shows the application's check-box window in GlobalWindow and lets the user edit it. When
// editing ends, the ten elements of edit_l and the ending key code are written as one line
// to the file named by the first parameter: the boxes ("X" or blank), a blank, the code.
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/program_run.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/startup.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace {

constexpr int kBoxes = 6;

void StartAsTheApplication() {
  screen::RegisterKonsol();
  screen::RegisterModule(vars::StartWerte, vars::kWerteVersion);
  screen::RegisterModule(templates::StartVorlage2, templates::kVorlage2Version);
  screen::RegisterMonitor();
  screen::StartModules("", "");
  vars::DeclareVariables("edit_l|L[10]");
  screen::HideCursor();
}

void EditCheckBoxes() {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Abfragefelder:");
  w.AddLine("");
  for (int i = 1; i <= kBoxes; ++i) {
    const std::string n = screen::IntToText(static_cast<std::int16_t>(i));
    w.AddLine("  <|edit_l[" + n + "]> Frage " + n + "  ");
  }
  w.AddLine("");
  w.EditFields(1);
}

void WriteResult() {
  const std::vector<std::string>& parameters = platform::Parameters();
  if (parameters.empty()) return;
  std::string boxes;
  for (int i = 1; i <= 10; ++i) boxes += vars::V_GET("edit_l", i);
  std::ofstream out(parameters.front(), std::ios::trunc);
  out << boxes << ' ' << templates::GlobalWindow().Status << '\n';
}

void Run() {
  StartAsTheApplication();
  EditCheckBoxes();
  WriteResult();
}

}  // namespace

// The same run as the program's: boot, the body, the end-of-program chain, the terminal back.
int main(int argc, char** argv) { return platform::RunAsProgram(argc, argv, Run); }
