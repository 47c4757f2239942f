// A machine started as far as WERTE, on a fixed date.
#pragma once

#include "platform/machine.h"
#include "screen/startup.h"
#include "support/harness.h"
#include "vars/werte.h"

namespace vars_test {

// KONSOL's start routine builds the date texts and the current year that WERTE uses.
inline void StartWerteOn(int year, int month = 3, int day = 5) {
  harness::Boot();
  platform::FixClock({year, month, day});
  screen::ResetStartup();
  screen::RegisterKonsol();
  screen::StartModules("", "");
  vars::ResetWerte();
  vars::StartWerte();
}

}  // namespace vars_test
