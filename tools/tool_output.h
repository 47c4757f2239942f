// Build tools: writing what they make, and data that the program carries as the source of a
// C++ byte array.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

// "constexpr unsigned char name[] = { ... };", sixteen numbers to a line.
inline std::string CppByteArray(std::string_view name, std::string_view bytes) {
  std::ostringstream out;
  out << "constexpr unsigned char " << name << "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
  out << "\n};\n";
  return out.str();
}

// Replaces the file's contents; throws when they cannot be written.
inline void Write(const char* path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}
