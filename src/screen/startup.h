// Start-up: the module registry, KONSOL's start routine with the command line, the display
// choice, the date texts and the colour file, and MONITOR's video check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

using StartRoutine = void (*)();

// The registry's placeholder for modules without a start routine; it is never stored.
void NoStartRoutine();

inline constexpr std::string_view kKonsolVersion = "KONSOL   Version 2.30 vom 04.01.1999";
inline constexpr std::string_view kMonitorVersion = "MONITOR  Version 2.30 vom 04.01.1999";

// KONSOL's own registration, the first thing when the modules initialise: scans the
// parameters for "/DIAG", empties the registry and registers KONSOL's start routine.
void RegisterKonsol();
void RegisterModule(StartRoutine startRoutine, std::string_view versionLine);
// MONITOR's registration with its video check.
void RegisterMonitor();
void StartModules(std::string_view name, std::string_view text);

// Number of start routines stored (tests).
int RegisteredRoutines();

std::string ProgramName();
std::string DateShort();
std::string DateLong();
std::int16_t CurrentYear();
bool InitComplete();

// The colour file's header: "Ravu KONSOL Bildschirmfarben" and the byte 1Ah.
inline constexpr std::string_view kColourFileHeader{"Ravu KONSOL Bildschirmfarben\x1a", 29};

// Back to the state before the modules initialise (tests).
void ResetStartup();

}  // namespace screen
