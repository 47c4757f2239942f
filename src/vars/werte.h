// WERTE: typed variables declared by descriptor texts, their value formats and field editor.
#pragma once

#include <string_view>

#include "vars/date_format.h"
#include "vars/field_editor.h"
#include "vars/store.h"
#include "vars/typed_variable.h"
#include "vars/value_format.h"

namespace vars {

inline constexpr std::string_view kWerteVersion = "WERTE     Version 2.30 vom 04.01.1999";

// The start routine: takes the value pool and declares datum and heute with today's date.
void StartWerte();
// Back to the state before the start routine (tests).
void ResetWerte();

}  // namespace vars
