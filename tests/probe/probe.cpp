// The terminal probe: boots the real machine, draws a known screen and shows the codes of
// every key it reads, so that the end-to-end tests can check what the terminal does.
// Parameters: MONO (monochrome display), VGA (a VGA picture first, until a key).
// "qq" ends it normally, "!!" ends it through a runtime error.
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/program_run.h"
#include "screen/boxes.h"
#include "screen/konsol.h"

namespace {

using namespace platform::literals;

bool HasParameter(std::string_view name) {
  for (const std::string& p : platform::Parameters())
    if (p == name) return true;
  return false;
}

void ShowVgaPicture() {
  platform::SetVideoMode(platform::kModeVga);
  auto& video = platform::Video();
  // Palette 1..3: pure red, green, blue; bars of them across the picture, in the upper half
  // of each text row's height, the lower half black (colour 0), so that cells are half blocks.
  video.palette[3] = 63;
  video.palette[7] = 63;
  video.palette[11] = 63;
  for (std::size_t y = 0; y < 200; ++y)
    for (std::size_t x = 0; x < 320; ++x)
      video.vga[y * 320 + x] = y % 8 < 4 ? static_cast<std::uint8_t>(1 + x * 3 / 320) : std::uint8_t{0};
  screen::ReadKey();
  platform::SetVideoMode(platform::kModeColourText);
}

void DrawCodeRows() {
  for (int row = 0; row < 8; ++row) {
    std::string codes;
    for (int i = 0; i < 32; ++i) codes += static_cast<char>(row * 32 + i);
    screen::WriteAt(1 + row, 0, codes);
  }
}

void DrawColourSamples() {
  const char* hex = "0123456789ABCDEF";
  for (int c = 0; c < 16; ++c) {
    screen::SetColours(c, 0);
    screen::WriteAt(10, 5 * c, std::string("fg") + hex[c] + "  ");
  }
  for (int c = 0; c < 8; ++c) {
    screen::SetColours(c == 7 ? 0 : 15, c);
    screen::WriteAt(11, 10 * c, std::string("bg") + hex[c] + "       ");
  }
}

void DrawMonoSamples() {
  struct Sample {
    std::int16_t attr;
    const char* text;
  };
  const Sample samples[] = {
      {0x07, "normal"}, {0x70, "invers"}, {0x0F, "hell"}, {0x01, "unterstr"}, {0x00, "unsichtb"}};
  int col = 0;
  for (const Sample& s : samples) {
    screen::Konsol().CurrentAttr = s.attr;
    screen::WriteAt(12, col, s.text);
    col += 10;
  }
}

void DrawBoxes() {
  screen::KonsolState& k = screen::Konsol();
  const std::int16_t useColour = k.UseColour;
  k.UseColour = 1;
  screen::MessageBox("Schatten\\Kasten mit Schatten\\", 14, 2);
  k.UseColour = 0;
  screen::MessageBox("Doppelt\\Kasten mit Rahmen\\", 14, 40);
  k.UseColour = useColour;
}

void DrawScreen() {
  screen::ClearScreen();
  screen::SelectColour(9);
  screen::WriteAt(0, 0, "PROBE Zeichensatz, Farben, Kästen"_cp);
  DrawCodeRows();
  DrawColourSamples();
  DrawMonoSamples();
  DrawBoxes();
  screen::SelectColour(9);
}

void ShowKey(int count, const std::string& key) {
  std::string status = "#" + std::to_string(count) + " KEY";
  for (const char ch : key) status += " " + std::to_string(static_cast<unsigned char>(ch));
  status.resize(80, ' ');
  screen::SelectColour(9);
  screen::WriteAt(24, 0, status);
}

void Run() {
  std::ofstream("probe.pid") << getpid() << "\n";
  const bool mono = HasParameter("MONO");
  screen::KonsolState& k = screen::Konsol();
  k.DisplayMode = mono ? screen::ModeMono : screen::ModeColour;
  k.UseColour = mono ? 0 : 1;
  if (mono) platform::SetVideoMode(platform::kModeMonoText);
  screen::BindScreen();
  screen::HideCursor();
  if (HasParameter("VGA")) ShowVgaPicture();
  DrawScreen();
  std::string previous;
  for (int count = 1;; ++count) {
    const std::string key = screen::ReadKey();
    ShowKey(count, key);
    if (key == previous && key == "q") {
      screen::RestoreScreen();
      platform::Halt(0);
    }
    if (key == previous && key == "!") platform::RunError(204);
    previous = key;
  }
}

}  // namespace

// Ends as the program does: through the end-of-program chain, then the terminal restored.
int main(int argc, char** argv) { return platform::RunAsProgram(argc, argv, Run); }
