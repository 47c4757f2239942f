/*
 * Checks a typed file name without touching the disk, and answers questions about names by
 * directory search. CheckFileName works on the caller's string, whereas the other three each run a
 * search of their own and keep nothing between calls.
 */
#include "screen/filenames.h"

#include <algorithm>

#include "platform/dos.h"

namespace screen {

namespace {

constexpr std::string_view kNameCharacters =
    ".-_1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint8_t kAnyEntry = 0x3F;

// A dot counts 1, a character outside the allowed set 5: two or more is one fault too many.
int Faults(std::string_view name) {
  int count = 0;
  for (const char c : name) {
    if (c == '.')
      count += 1;
    else if (kNameCharacters.find(c) == std::string_view::npos)
      count += 5;
  }
  return count;
}

bool Acceptable(std::string_view name) {
  if (name.empty() || name.size() > 12 || Faults(name) >= 2) return false;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  // For "TEST.LRN" the dot is at 4 and 8 - 4 - 1 leaves 3 characters after it, which is just
  // allowed.
  return dot != 0 && name.size() - dot - 1 <= 3;
}

}  // namespace

void CheckFileName(std::string& name) {
  // Blanks go before the check, so "MY FILE.TXT" is judged, and kept, as "MYFILE.TXT".
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  if (!Acceptable(name)) name.clear();
}

bool FileExists(std::string_view name) {
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  return platform::dos::FindFirst(name, kAnyEntry, search, entry) == platform::dos::kOk;
}

// An empty file and a missing one both give 0; only FileExists tells them apart.
std::uint32_t FileSize(std::string_view name) {
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  if (platform::dos::FindFirst(name, kAnyEntry, search, entry) != platform::dos::kOk) return 0;
  return entry.size;
}

std::string FileOnDisk(std::string_view name) {
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  std::string first;
  for (auto code = platform::dos::FindFirst(name, kAnyEntry, search, entry); code == platform::dos::kOk;
       code = platform::dos::FindNext(search, entry)) {
    // An exact spelling wins even when a variant came earlier, so the search goes on after the
    // first hit.
    if (entry.name == name) return entry.name;
    if (first.empty()) first = entry.name;
  }
  return first;
}

}  // namespace screen
