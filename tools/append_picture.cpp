// Build tool: renders the start-up picture from its source, and either appends it (its mark,
// then the pixels and the palette) to the end of the linked program file, or writes it as
// the program's built-in copy app::BuiltInPicture.
//
//   append_picture SOURCE PROGRAM
//   append_picture --built-in SOURCE OUTPUT.cpp
//
// The source format is described at the top of data/startup_picture.txt. A program file
// that already ends with this marked picture is left alone, so running the tool twice after
// one link appends the picture once.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/start/startup_picture.h"
#include "tool_output.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 50;
constexpr int kCell = 4;  // pixels per character, across and down
constexpr int kWidth = kColumns * kCell;
constexpr int kHeight = kRows * kCell;
// The sky has one palette entry per pixel row: 256 - 200 = 56, so entries 56 to 255 are sky and 1
// to 55 are left for named colours.
constexpr int kFirstSkyEntry = 256 - kHeight;
constexpr char kSky = '.';

using Rgb = std::array<int, 3>;

struct Picture {
  // Pixels come first, one byte each, then the palette with three bytes per entry. The zero fill
  // makes entries that are not set black, entry 0 among them.
  std::string bytes = std::string(app::kPictureBytes, '\0');
  std::array<int, 256> entryOf{};  // palette entry of each source character, -1 when unknown
  int nextEntry = 1;
  bool hasSky = false;
  std::vector<std::string> rows;

  // The array starts as zeros, but 0 is a valid index, so unknown characters need -1.
  Picture() { entryOf.fill(-1); }

  // The entry must be 0 to 255; entry 56 starts 168 bytes into the palette.
  void SetEntry(int entry, const Rgb& rgb) {
    for (std::size_t i = 0; i < 3; ++i)
      bytes[app::kPixelBytes + static_cast<std::size_t>(entry) * 3 + i] = static_cast<char>(rgb[i]);
  }
};

Rgb ReadRgb(std::istringstream& in) {
  Rgb rgb{};
  for (int& component : rgb) {
    // A missing or unreadable number fails the extraction and is reported like one out of range.
    if (!(in >> component) || component < 0 || component > 63)
      throw std::runtime_error("colour components must be 0..63");
  }
  return rgb;
}

void Sky(Picture& picture, std::istringstream& in) {
  const Rgb top = ReadRgb(in);
  const Rgb bottom = ReadRgb(in);
  for (int y = 0; y < kHeight; ++y) {
    Rgb rgb{};
    // Multiplying before dividing keeps the integer steps: from 0 to 63, row 100 gives 6300 / 199
    // = 31. Dividing by 199 makes the last row exactly the bottom colour.
    for (std::size_t i = 0; i < 3; ++i) rgb[i] = top[i] + (bottom[i] - top[i]) * y / (kHeight - 1);
    picture.SetEntry(kFirstSkyEntry + y, rgb);
  }
  picture.hasSky = true;
}

void Colour(Picture& picture, std::istringstream& in) {
  std::string name;
  in >> name;
  // A missing name leaves the string empty and is refused here too.
  if (name.size() != 1 || name[0] == kSky) throw std::runtime_error("a colour is named by one character, not \".\"");
  // The cast keeps characters above 127 from becoming negative indexes.
  auto& entry = picture.entryOf[static_cast<unsigned char>(name[0])];
  if (entry >= 0) throw std::runtime_error("colour named twice");
  // Named colours must stay below the sky entries, which allows 55 of them.
  if (picture.nextEntry >= kFirstSkyEntry) throw std::runtime_error("too many colours");
  entry = picture.nextEntry++;
  picture.SetEntry(entry, ReadRgb(in));
}

Picture ReadSource(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  Picture picture;
  bool inPicture = false;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so a carriage return from CRLF line ends stays in the
    // line and would make a row 81 wide.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // After the picture keyword every line is a row, even an empty one or one beginning with "#",
    // so nothing may follow the 50 rows.
    if (inPicture) {
      picture.rows.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "sky") Sky(picture, words);
    else if (keyword == "colour") Colour(picture, words);
    else if (keyword == "picture") inPicture = true;
    else throw std::runtime_error("unknown line: " + line);
  }
  if (!picture.hasSky) throw std::runtime_error("no sky line");
  if (picture.rows.size() != kRows) throw std::runtime_error("the picture needs 50 lines");
  return picture;
}

// Paints each character as a block of 4 by 4 pixels. The width check comes first because the pixel
// loop indexes the row by column.
void Render(Picture& picture) {
  for (int row = 0; row < kRows; ++row) {
    const std::string& text = picture.rows[static_cast<std::size_t>(row)];
    if (text.size() != kColumns) throw std::runtime_error("picture line " + std::to_string(row + 1) + " is not 80 wide");
    for (int y = row * kCell; y < (row + 1) * kCell; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const char c = text[static_cast<std::size_t>(x / kCell)];
        // Sky depends on the pixel row, not the character row: character row 10 covers y 40 to 43
        // and uses entries 96 to 99.
        const int entry = c == kSky ? kFirstSkyEntry + y : picture.entryOf[static_cast<unsigned char>(c)];
        if (entry < 0) throw std::runtime_error(std::string("character without a colour: ") + c);
        picture.bytes[static_cast<std::size_t>(y * kWidth + x)] = static_cast<char>(entry);
      }
  }
}

bool EndsWith(const char* path, const std::string& tail) {
  // Opened at the end, so tellg gives the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  const auto size = static_cast<std::size_t>(in.tellg());
  // A shorter file cannot hold the picture, and the unsigned subtraction below would wrap.
  if (size < tail.size()) return false;
  std::string end(tail.size(), '\0');
  in.seekg(static_cast<std::streamoff>(size - tail.size()));
  in.read(end.data(), static_cast<std::streamsize>(end.size()));
  return in && end == tail;
}

void Append(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings a failed open or write to light; the destructor would close the stream
  // without reporting it.
  if (!out.flush()) throw std::runtime_error(std::string("cannot append to ") + path);
}

std::string CppSource(const std::string& picture) {
  return "// Made by append_picture from the start-up picture's source.\n"
         "#include \"app/start/startup_picture.h\"\n\n"
         "namespace app {\n\nnamespace {\n" +
         CppByteArray("kBuiltInBytes", picture) +
         "}  // namespace\n\n"
         "const std::string_view BuiltInPicture(reinterpret_cast<const char*>(kBuiltInBytes), sizeof kBuiltInBytes);\n\n"
         "}  // namespace app\n";
}

std::string Rendered(const char* source) {
  Picture picture = ReadSource(source);
  Render(picture);
  return picture.bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool builtIn = argc == 4 && std::string_view(argv[1]) == "--built-in";
  if (argc != 3 && !builtIn) {
    std::cerr << "usage: append_picture SOURCE PROGRAM\n"
                 "       append_picture --built-in SOURCE OUTPUT.cpp\n";
    return 2;
  }
  try {
    if (builtIn) {
      Write(argv[3], CppSource(Rendered(argv[2])));
    } else {
      const std::string picture = Rendered(argv[1]);
      const std::string marked = app::PictureMark(picture) + picture;
      if (!EndsWith(argv[2], marked)) Append(argv[2], marked);
    }
  } catch (const std::exception& error) {
    std::cerr << "append_picture: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
