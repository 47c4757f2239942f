// Signals of a program that owns a terminal: window size changes wake the key reader, every
// deadly signal puts the terminal back before the program dies of it, a hang-up or a request
// to end (SIGHUP, SIGTERM) is noted and wakes the key reader, which ends the program, a stop
// from outside (SIGTSTP) gives the terminal back while the program stands still, and SIGCONT
// wakes the key reader to take it again.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// Installs the handlers. saved is the terminal mode to put back; wakeFd is written to when
// the window size changes or the program continues.
void InstallTerminalSignals(const termios& saved, int wakeFd);
// Whether the terminal mode differs from the saved one now.
void SetTtyModified(bool modified);
// Bytes that take the terminal out of full-screen use (empty when it is not in it).
void SetLeaveSequence(std::string_view bytes);
// True once after each window size change.
bool TakeResize();
// True once after the program was stopped and continued.
bool TakeContinued();
// The hang-up or request to end that has come (SIGHUP or SIGTERM), 0 while none has.
int EndRequested();
// The main flow has saved what it could: from now on a further request ends the program at
// once, like a deadly signal. Until then a repeated request only stays noted.
void SetEndUnderway();
// Puts the default handlers back.
void RemoveTerminalSignals();

}  // namespace platform
