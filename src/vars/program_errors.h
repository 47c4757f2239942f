// WERTE: the German messages of numbered errors of program functions.
#pragma once

#include <cstdint>
#include <string>

namespace vars {

// The message lines of an error number, "\" after every line but the last; the general
// message naming the number when it has none of its own.
std::string ProgramFunctionMessage(std::int16_t number);

// Shows the message in a centred box and waits for a key; number 0 shows nothing.
void ProgramFunctionError(std::int16_t number);

}  // namespace vars
