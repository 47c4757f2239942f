/*
 * Registers the modules, has them started and declares the edit variable, and only then draws on
 * the screen. The picture and the rescue notice may each wait for a key, so both are over before
 * the cursor is hidden and the main menu takes control. RegisterModules must come before
 * StartModules.
 */
#include "app/start/program_start.h"

#include <string>

#include "app/start/main_menu.h"
#include "app/start/rescue_notice.h"
#include "app/start/startup_picture.h"
#include "fileio/ablage.h"
#include "platform/program_file.h"
#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/startup.h"
#include "templates/template_window.h"
#include "vars/werte.h"
#include "viewer/leser.h"

namespace app {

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
  ShowAppendedPicture(platform::DosPath(platform::ProgramFile()));
  ShowRescueNotice();
  screen::HideCursor();
  RunMainMenu();
}

}  // namespace app
