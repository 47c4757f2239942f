// The modules started as the program starts them, once the machine is booted, with edit_l
// declared as at program start.
#pragma once

#include "app/start/program_start.h"
#include "screen/startup.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace harness {

inline void StartProgramModules() {
  screen::ResetStartup();
  vars::ResetWerte();
  templates::ResetTemplates();
  app::RegisterModules();
  screen::StartModules("", "");
  vars::DeclareVariables("edit_l|L[10]");
}

}  // namespace harness
