// Learning-set files for the end-to-end tests, put together from the format's offsets rather
// than by the program's writer: the signature, the field count at 42, field blocks of 90 bytes
// (label, ten attributes) from 43, the mask rows from 943 (upper, lower row per position), the
// counter at 955 and the questions of 160 bytes from 956.
#pragma once

#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {

struct SetField {
  std::string label;
  std::array<int, 10> attributes;
};

// Field `field` stands in `row` (1 upper, 2 lower) at `position` (1..6).
struct RowPlace {
  int row;
  int position;
  int field;
};

inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string LearningSetFile(const std::vector<SetField>& fields, const std::vector<RowPlace>& rows,
                                   const std::vector<std::string>& questions) {
  std::string file(956, '\0');
  file.replace(0, 40, std::string("Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40));
  file[42] = static_cast<char>(fields.size() + 1);
  for (std::size_t f = 0; f < 10; ++f) {
    const std::size_t block = 43 + 90 * f;
    file.replace(block, 80, Padded(f < fields.size() ? fields[f].label : "", 80));
    for (std::size_t a = 0; f < fields.size() && a < 10; ++a)
      file[block + 80 + a] = static_cast<char>(fields[f].attributes[a]);
  }
  for (const RowPlace& place : rows)
    file[static_cast<std::size_t>(943 + 2 * (place.position - 1) + (place.row - 1))] = static_cast<char>(place.field);
  file[955] = static_cast<char>(questions.size() + 1);
  for (const std::string& q : questions) file += q;
  return file;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace e2e
