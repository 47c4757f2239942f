// Build tool: turns the manual's source text into the scrambled viewer container that the
// program carries as app::ManualText, and into the plain text that is installed beside it.
//
//   make_manual SOURCE OUTPUT.cpp PLAIN.txt
//
// SOURCE is UTF-8. Each line is "colour|text", colour a slot number 0..64 or 99 (the colour
// of the line above); lines beginning with "#" are remarks. Texts must have a code page 437
// form of at most 80 characters, and the viewer shows no more than 600 lines.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/start/manual.h"
#include "app/start/manual_text.h"
#include "platform/cp437.h"
#include "viewer/leser.h"
#include "viewer/scramble.h"
#include "tool_output.h"

namespace {

struct ManualLine {
  std::uint8_t colour = 0;
  std::string text;  // code page 437
  std::string utf8;  // the same text as the source has it
};

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Cp437(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const int code = platform::Cp437FromUnicode(platform::DecodeUtf8(utf8, pos));
    if (code < 0) throw SourceError("character without a code page 437 form");
    if (code < 0x20) throw SourceError("control character");
    out += static_cast<char>(code);
  }
  return out;
}

std::uint8_t Colour(const std::string& number) {
  if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos)
    throw SourceError("colour is not a slot number");
  const int slot = std::stoi(number);
  if (slot > 64 && slot != viewer::kColourAbove) throw SourceError("colour slot beyond 64 and not 99");
  return static_cast<std::uint8_t>(slot);
}

ManualLine ParseLine(const std::string& line) {
  const std::size_t bar = line.find('|');
  if (bar == std::string::npos) throw SourceError("no \"|\" after the colour");
  const std::string_view text = std::string_view(line).substr(bar + 1);
  ManualLine parsed{Colour(line.substr(0, bar)), Cp437(text), std::string(text)};
  if (parsed.text.size() > viewer::kLineWidth) throw SourceError("text longer than 80 characters");
  return parsed;
}

std::vector<ManualLine> ReadSource(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<ManualLine> lines;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    try {
      lines.push_back(ParseLine(line));
    } catch (const SourceError& error) {
      throw std::runtime_error(std::string(path) + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  // Lines beyond the viewer's capacity would be packed but never shown.
  if (lines.size() > static_cast<std::size_t>(app::kManualCapacity))
    throw std::runtime_error(std::string(path) + ": more than " + std::to_string(app::kManualCapacity) + " lines");
  return lines;
}

std::string Container(std::vector<ManualLine> lines) {
  std::string data(viewer::kPackedHeader);
  data += static_cast<char>(lines.size() & 0xFF);
  data += static_cast<char>(lines.size() >> 8);
  for (ManualLine& line : lines) {
    viewer::ScrambleText(line.text, app::kManualKey);
    data += static_cast<char>(line.colour);
    data += static_cast<char>(line.text.size());
    data += line.text;
  }
  return data;
}

std::string CppSource(const std::string& data) {
  std::ostringstream out;
  out << "// Made by make_manual from the manual's source text.\n"
         "#include \"app/start/manual_text.h\"\n\n"
         "namespace app {\n\nnamespace {\n"
      << CppByteArray("kManualBytes", data)
      << "}  // namespace\n\n"
         "const std::string_view ManualText(reinterpret_cast<const char*>(kManualBytes), sizeof kManualBytes);\n\n"
         "}  // namespace app\n";
  return out.str();
}

// The texts alone, for reading outside the program.
std::string PlainText(const std::vector<ManualLine>& lines) {
  std::string text;
  for (const ManualLine& line : lines) text += line.utf8 + '\n';
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_manual SOURCE OUTPUT.cpp PLAIN.txt\n";
    return 2;
  }
  try {
    const std::vector<ManualLine> lines = ReadSource(argv[1]);
    Write(argv[2], CppSource(Container(lines)));
    Write(argv[3], PlainText(lines));
  } catch (const std::exception& error) {
    std::cerr << "make_manual: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
