#include "app/start/program_start.h"

#include <string>

#include "app/start/main_menu.h"
#include "app/start/rescue_notice.h"
#include "app/start/startup_picture.h"
#include "fileio/ablage.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/startup.h"
#include "templates/template_window.h"
#include "vars/werte.h"
#include "viewer/leser.h"

namespace app {

namespace {
// The program file as a DOS name, or none when its path holds characters that code page 437
// lacks: dropping them would name another file.
std::string ProgramFileName() {
  const std::string path = platform::ProgramFile();
  std::string name = platform::FromUtf8(path);
  return platform::ToUtf8(name) == path ? name : std::string();
}
}  // namespace

void RegisterModules() {
  screen::RegisterKonsol();
  screen::RegisterModule(vars::StartWerte, vars::kWerteVersion);
  screen::RegisterModule(templates::StartVorlage2, templates::kVorlage2Version);
  screen::RegisterModule(screen::NoStartRoutine, fileio::kAblageVersion);
  screen::RegisterMonitor();
  screen::RegisterModule(screen::NoStartRoutine, viewer::kLeserVersion);
}

void ProgramStart() {
  RegisterModules();
  screen::StartModules("", "");
  vars::DeclareVariables("edit_l|L[10]");
  ShowAppendedPicture(ProgramFileName());
  ShowRescueNotice();
  screen::HideCursor();
  RunMainMenu();
}

}  // namespace app
