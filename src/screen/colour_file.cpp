/*
 * Loads the colour slots held by Konsol() from a file made of a fixed header and a table of slot
 * bytes. A file that is missing, cannot be opened or has another header leaves the current slots
 * as they are.
 */
#include "screen/colour_file.h"

#include "platform/dos.h"
#include "screen/filenames.h"
#include "screen/konsol.h"
#include "screen/startup.h"

namespace screen {

namespace {
constexpr std::uint8_t kReadOnlyDenyNoneNoInherit = 0x40 | 0x80;
constexpr std::size_t kTableBytes = kSlotCount * kSlotBytes;

// Reads exactly count bytes or reports failure.
bool ReadExactly(platform::dos::Handle handle, std::string& bytes, std::size_t count) {
  // Sized first, because Read fills the string's own buffer.
  bytes.assign(count, '\0');
  std::size_t done = 0;
  return platform::dos::Read(handle, bytes.data(), count, done) == 0 && done == count;
}
}  // namespace

void LoadColourFile(const std::string& name) {
  if (!FileExists(name)) return;
  platform::dos::Handle handle{};
  if (platform::dos::Open(name, kReadOnlyDenyNoneNoInherit, handle) != 0) return;
  std::string header, table;
  if (ReadExactly(handle, header, kColourFileHeader.size()) && header == kColourFileHeader) {
    // Once the header has matched, a table cut short selects the built-in slots instead of keeping
    // the current ones.
    Konsol().ColourSlots = ReadExactly(handle, table, kTableBytes) ? ColourSlotsFromBytes(table)
                                                                    : BuiltInColourSlots();
  }
  platform::dos::Close(handle);
}

}  // namespace screen
