// The program's entry point: the modules come up in their fixed order, then the main menu.
#pragma once

namespace app {

// Every module announces itself to the registry, in the fixed order.
void RegisterModules();
void ProgramStart();

}  // namespace app
