/*
 * Lets the user pick one file from a framed, scrolling list. SelectFile first sizes the list by
 * the free memory, then draws the box, reads the directory into ready-made text lines, sorts them
 * and runs the key loop. The lines are the only data kept: the sort compares them whole, and the
 * chosen name is cut from the front of its line. Selections count from 1, which leaves 0 free for
 * ESC, while the vector counts from 0.
 */
#include "screen/file_select.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "screen/boxes.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"

namespace screen {

namespace {

using namespace platform::literals;

// Both limits allow 41 bytes an entry, one more than kEntryWidth: 41000 / 1000 and 20500 / 500.
constexpr std::uint32_t kLargeListBytes = 41000;
constexpr std::uint32_t kSmallListBytes = 20500;
constexpr int kLargeList = 1000;
constexpr int kSmallList = 500;

constexpr std::uint8_t kOrdinaryFiles = platform::dos::kAttrReadOnly | platform::dos::kAttrArchive;
constexpr int kListTop = 7;
constexpr int kListRows = 10;
constexpr int kListColumn = 19;
constexpr int kEntryWidth = 40;
constexpr int kNameWidth = 12;
constexpr int kTextSlot = 7;
constexpr int kSelectedSlot = 13;

using Entries = std::vector<std::string>;

// How many entries the free heap holds; 0 when too little for the box.
int Capacity() {
  const std::uint32_t free = platform::LargestFreeBlock();
  if (free >= kLargeListBytes) return kLargeList;
  if (free >= kSmallListBytes) return kSmallList;
  return 0;
}

// Pads one digit only: 7 becomes "07", while the year 1990 stays as it is.
std::string TwoDigits(int n) {
  const std::string digits = IntToText(static_cast<std::int16_t>(n));
  return digits.size() == 1 ? "0" + digits : digits;
}

// The parts add up to kEntryWidth: 12 for the name, 2 blanks, 10 for the date, 1, 5 for the time,
// 2 and 8 for the size. The name has to stay in front at a fixed width, because sorting and the
// final choice both rely on it.
std::string EntryText(const platform::dos::DirEntry& entry) {
  // DOS packs the date as 7 bits of years since 1980, 4 bits of month and 5 bits of day: 5223 is
  // 10, 3 and 7, shown as 07.03.1990. In the time, 28832 gives 14:05.
  const int day = entry.date & 31, month = (entry.date >> 5) & 15, year = (entry.date >> 9) + 1980;
  const int hour = entry.time >> 11, minute = (entry.time >> 5) & 63;
  return LeftPart(entry.name + Spaces(kNameWidth), kNameWidth) + "  " + TwoDigits(day) + "." +
         TwoDigits(month) + "." + TwoDigits(year) + " " + TwoDigits(hour) + ":" + TwoDigits(minute) + "  " +
         FormatNumber(static_cast<std::int32_t>(entry.size), 8, 0);
}

// The inner frame spans columns 18 to 59, so its contents start at kListColumn, 19. Row 5 shows
// the pattern, rows 7 to 16 take the list, and a pattern longer than 40 characters is cut to keep
// the right border in place.
void DrawSelectionBox(std::string_view pattern, std::string_view title) {
  FramedBox(16, 3, 44, 14, title);
  const std::string rule = RepeatChar(kEntryWidth, "─"_cp.bytes[0]);
  const std::string side = "│"_cp;
  WriteAt(4, 18, "┌"_cp.str() + rule + "┐"_cp.str());
  WriteAt(5, 18, side + LeftPart(std::string(pattern) + Spaces(kEntryWidth), kEntryWidth) + side);
  WriteAt(6, 18, "├"_cp.str() + rule + "┤"_cp.str());
  for (int row = kListTop; row < kListTop + kListRows; ++row)
    WriteAt(row, 18, side + Spaces(kEntryWidth) + side);
  WriteAt(17, 18, "└"_cp.str() + rule + "┘"_cp.str());
}

Entries ReadDirectory(std::string_view pattern, int capacity) {
  Entries entries;
  entries.reserve(static_cast<std::size_t>(capacity));
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  auto code = platform::dos::FindFirst(pattern, kOrdinaryFiles, search, entry);
  // Reading stops at the capacity and sorting comes later, so in a larger directory the list holds
  // the first entries found, not the first by name.
  while (code == platform::dos::kOk && entries.size() < static_cast<std::size_t>(capacity)) {
    entries.push_back(EntryText(entry));
    code = platform::dos::FindNext(search, entry);
  }
  return entries;
}

// The partition sort on lo..hi (0-based), pivot in the middle.
void SortEntries(Entries& e, int lo, int hi) {
  // The pivot is a copy, since the swaps can move the entry it came from. The range must not be
  // empty. With D, B, C, A the pivot is B: A and D change places, B is swapped with itself, and
  // only C, D remains to be sorted.
  const std::string pivot = e[static_cast<std::size_t>((lo + hi) / 2)];
  int i = lo, j = hi;
  do {
    while (e[static_cast<std::size_t>(i)] < pivot) ++i;
    while (pivot < e[static_cast<std::size_t>(j)]) --j;
    if (i <= j) {
      std::swap(e[static_cast<std::size_t>(i)], e[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortEntries(e, lo, j);
  if (i < hi) SortEntries(e, i, hi);
}

// Ten rows from Selection - 5 on, the selected entry highlighted.
void DrawList(const Entries& entries, int selection) {
  const int count = static_cast<int>(entries.size());
  // The selected entry stays in the sixth row once there are enough before it: selection 12 shows
  // entries from 7 on, while selections 1 to 6 start at entry 1.
  const int first = std::max(selection - 5, 1);
  for (int k = 0; k < kListRows; ++k) {
    SetCursor(kListTop + k, kListColumn);
    if (first + k > count) {
      // Blanks wipe what an earlier, longer view left in this row. They appear in the text colour
      // because each entry drawn before them ends by selecting it again.
      ConsoleWrite(Spaces(kEntryWidth));
      continue;
    }
    SelectColour(first + k == selection ? kSelectedSlot : kTextSlot);
    ConsoleWriteGlyphs(entries[static_cast<std::size_t>(first + k - 1)]);
    SelectColour(kTextSlot);
  }
}

int MovedSelection(int selection, int scan, int count) {
  switch (scan) {
    case key::kUp: selection -= 1; break;
    case key::kDown: selection += 1; break;
    case key::kHome: selection = 1; break;
    case key::kEnd: selection = count; break;
    case key::kPgUp: selection -= kListRows; break;
    case key::kPgDn: selection += kListRows; break;
    default: break;
  }
  // Moves past either end stop there: page down from 12 in a list of 15 gives 22, cut to 15. The
  // count must be at least 1, which SelectFile ensures by returning early on an empty list.
  return std::clamp(selection, 1, count);
}

// The selection loop: the chosen entry's index, or 0 for ESC.
int ChooseEntry(const Entries& entries) {
  const int count = static_cast<int>(entries.size());
  int selection = 1;
  for (;;) {
    DrawList(entries, selection);
    const std::string pressed = ReadKey();
    // ReadKey gives two bytes, NUL and the scan code, for an extended key and one byte for an
    // ordinary one. The cast keeps scan codes from 128 up positive.
    if (pressed.size() == 2) {
      selection = MovedSelection(selection, static_cast<unsigned char>(pressed[1]), count);
    } else if (pressed[0] == key::kEscape) {
      return 0;
    } else if (pressed[0] == key::kEnter) {
      return selection;
    }
  }
}

}  // namespace

void SelectFile(std::string_view pattern, std::string& name, std::string_view title,
                std::int16_t& resultCode) {
  // Cleared before anything can fail, so every return without a choice leaves the name empty.
  name.clear();
  const int capacity = Capacity();
  if (capacity == 0) {
    ClearScreen();
    MessageBox("Fileselectbox:\\Nicht genug freier Speicher!\\", 0, 0);
    resultCode = kNoFile;
    return;
  }
  DrawSelectionBox(pattern, title);
  Entries entries = ReadDirectory(pattern, capacity);
  if (entries.empty()) {
    ClearScreen();
    MessageBox(std::string(title) + "\\Keine Datei gefunden!\\Bitte Taste drücken.\\"_cp.str(), 0, 0);
    WaitKey();
    resultCode = kNoFile;
    return;
  }
  if (entries.size() > 1) SortEntries(entries, 0, static_cast<int>(entries.size()) - 1);
  const int chosen = ChooseEntry(entries);
  if (chosen == 0) {
    resultCode = kFileEscaped;
    return;
  }
  // The first 12 characters hold the name padded with blanks, which Trimmed takes off.
  name = Trimmed(LeftPart(entries[static_cast<std::size_t>(chosen - 1)], kNameWidth));
  resultCode = kFileChosen;
}

}  // namespace screen
