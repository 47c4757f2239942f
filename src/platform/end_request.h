// The end of a program that is ended from outside: its terminal hung up, or someone asked it
// to end (SIGHUP, SIGTERM). What the program still does then (saving unsaved work) comes
// from above as a hook; the key readers run it from the main flow, never inside a handler.
#pragma once

#include <string>

namespace platform {

// Does the program's last work; returns a line for standard error (code page 437), or the
// empty text for none.
using EndRequestHook = std::string (*)();
void SetEndRequestHook(EndRequestHook hook);

// Ends the program when a request to end has come (see EndOnRequest); returns when none has.
void EndIfRequested();
// Runs the hook while the terminal is still as the program left it, puts the terminal back,
// writes the hook's line to standard error and ends the program by the signal.
[[noreturn]] void EndOnRequest(int signal);

// A runtime error ends the program as well: the hook runs at once, while the program's state
// is whole (before the error unwinds it), and its line waits for the terminal to be back.
void EndOnRuntimeError();
// The line of that hook (empty when there was none); the next call gets the empty text.
std::string TakeRuntimeErrorLine();

}  // namespace platform
