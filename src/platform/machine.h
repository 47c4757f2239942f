// The PC that the program believes it runs on: video memory, BIOS video, keyboard,
// standard output, clock, parameters and the end of the program.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr std::size_t kPageBytes = 4000;

struct VideoMemory {
  std::array<std::uint8_t, kPageBytes> mono{};        // segment B000h
  std::array<std::uint8_t, 2 * kPageBytes> colour{};  // segment B800h: visible page, hidden page
  std::array<std::uint8_t, 64000> vga{};              // segment A000h, mode 13h
  std::array<std::uint8_t, 768> palette{};            // DAC registers, 6 bits per component
};

// BIOS video modes the program knows.
inline constexpr int kModeColourText = 3;
inline constexpr int kModeMonoText = 7;
inline constexpr int kModeVga = 0x13;
// Reported when there is no usable terminal: neither text mode the program drives directly.
inline constexpr int kModeNoDisplay = 0;

inline constexpr std::uint16_t kCursorHidden = 0x2020;

// What the screen of the terminal can show.
enum class TerminalKind { Colour, Mono, None };

// The terminal side of the machine; the real one and the headless one for tests.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // What the automatic display choice sees.
  virtual TerminalKind Kind() const = 0;
  // At least 256 colours: VGA graphics can be shown.
  virtual bool HasVga() const = 0;
  // The next console input byte, blocking; an extended key arrives as 0 and then its scan code.
  // Shows the screen before it blocks.
  virtual int ReadByte() = 0;
  // Bytes the program writes to its standard output (code page 437, escape sequences, bell).
  virtual void WriteOutput(std::string_view bytes) = 0;
  // From now on the display shows video memory in the current video mode
  // (before that, and in the ANSI paths, it shows standard output as a text console).
  virtual void AttachVideo() = 0;
  // Makes the display current without waiting for a key.
  virtual void Show() = 0;
  // Puts the terminal back the way it was found; safe to call more than once.
  virtual void Restore() = 0;
  // A line (code page 437) that tells the user why the terminal cannot be driven and how to
  // mend it; empty when it can, or when there is no user at a terminal to tell.
  virtual std::string Note() const { return {}; }
};

// The machine's state; one instance for the whole run.
struct Machine {
  VideoMemory video;
  int videoMode = kModeColourText;
  std::uint16_t cursorShape = 0x0607;
  bool vgaPresent = false;
  std::vector<std::string> parameters;  // code page 437, without the program name
  std::string programFile;              // path of the program's own file
  std::uint32_t largestFreeBlock = 400000;
  std::unique_ptr<Terminal> terminal;
};

Machine& TheMachine();
VideoMemory& Video();
Terminal& Term();

// Installs a terminal and sets the boot video mode from what it can show.
void InstallTerminal(std::unique_ptr<Terminal> terminal);

// BIOS video services.
int GetVideoMode();
void SetVideoMode(int mode);
void SetCursorShape(std::uint16_t shape);
std::uint16_t GetCursorShape();
bool VgaPresent();

// DOS console input without echo and character output.
int ReadConsoleByte();
void WriteStdout(std::string_view bytes);

// Shows the text screen now unless it is unchanged since the last such call and no key was
// read in between: before work that can keep the program from reading keys for a while (a
// slow disk), so that what it drew meanwhile is seen.
void ShowScreenIfChanged();

// The runtime's heap query.
std::uint32_t LargestFreeBlock();

struct DateTime {
  int year = 1999, month = 1, day = 4;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
// Local date and time; tests can fix it.
DateTime Now();
void FixClock(const DateTime& when);
void UseSystemClock();

const std::vector<std::string>& Parameters();
std::string ProgramFile();

// The end of the program. Thrown, never caught except by main and tests, so that every
// end runs the exit chain and restores the terminal.
struct ProgramEnd {
  int code = 0;
};
// A runtime error of the platform: ends the program through the exit chain with an error address.
struct RuntimeError {
  int number = 0;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};
[[noreturn]] void Halt(int code);
[[noreturn]] void RunError(int number);

// The end-of-program chain: the handler in force runs when the program ends.
struct ExitState {
  int code = 0;
  bool hasErrorAddress = false;
  std::uint16_t segment = 0, offset = 0;
};
using ExitHandler = void (*)(ExitState&);
ExitHandler GetExitHandler();
void SetExitHandler(ExitHandler handler);
// Runs the chain until no handler is left; returns the process exit code.
int RunExitChain(ExitState state);

// Back to a machine as it boots, with the given terminal (tests).
void ResetMachine(std::unique_ptr<Terminal> terminal);

}  // namespace platform
