// The built-in colour slot table and its file form.
#include <algorithm>

#include "platform/cp437.h"
#include "screen/konsol.h"

using namespace platform::literals;

namespace screen {

namespace {
// Each pair holds the foreground first and the background second, the order in which MakeSlot
// reads it. The name is only a view, so the characters behind it have to outlive the row.
struct SlotRow {
  std::string_view name;
  std::uint8_t colour[2], alt[2], mono[2];
};

// The name has to fit into the slot's 16 name bytes, since the copy has no bound of its own. A
// shorter name leaves the remaining bytes as ColourSlot initialises them, and nameLength tells
// where it ends.
ColourSlot MakeSlot(const SlotRow& row) {
  ColourSlot slot;
  slot.nameLength = static_cast<std::uint8_t>(row.name.size());
  std::copy(row.name.begin(), row.name.end(), slot.name.begin());
  slot.ColourFg = row.colour[0];
  slot.ColourBg = row.colour[1];
  slot.AltFg = row.alt[0];
  slot.AltBg = row.alt[1];
  slot.MonoFg = row.mono[0];
  slot.MonoBg = row.mono[1];
  return slot;
}

// The names with umlauts or ß are converted to code page 437, where such a letter takes one byte,
// so these names fill 16 bytes like the plain ones. They are constants because the rows keep only
// views of them: a converted temporary would be gone once its expression ended.
constexpr auto kGreen = "Untergrund grün "_cp;
constexpr auto kFrameGreen = "Fensterrand grün"_cp;
constexpr auto kPopGreen = "POPDOWN (grün)  "_cp;
constexpr auto kAttrGreen = "ATTR grün/sw.   "_cp;
constexpr auto kAttrWhite = "ATTR weiß/sw.   "_cp;
constexpr auto kAttrLightGreen = "ATTR hlgrün/sw. "_cp;
constexpr auto kAttrLightWhite = "ATTR hlweiß/sw. "_cp;

// A row's position is its slot number, and callers select by number: the file selection box uses 7
// ("Fenster Grund") and 13 ("Fenster Text Inv"). A row inserted in the middle would shift the
// colours of every later slot.
ColourSlotTable BuildTable() {
  const SlotRow rows[] = {
      {"Unsichtbar      ", {0, 0}, {0, 0}, {0, 0}},
      {kGreen, {15, 2}, {15, 2}, {7, 0}},
      {"Untergrund rot  ", {15, 4}, {15, 4}, {7, 0}},
      {"Untergrund lila ", {15, 5}, {15, 5}, {7, 0}},
      {kFrameGreen, {0, 2}, {0, 2}, {7, 0}},
      {"Fensterrand rot ", {0, 4}, {0, 4}, {7, 0}},
      {"Fensterrand lila", {0, 5}, {0, 5}, {7, 0}},
      {"Fenster Grund   ", {0, 7}, {0, 7}, {7, 0}},
      {"Fenster Kopf    ", {15, 4}, {15, 4}, {0, 7}},
      {"Fenster Text    ", {0, 7}, {0, 7}, {7, 0}},
      {"Fenster Titel   ", {1, 7}, {1, 7}, {15, 0}},
      {"Fenster Text Hi ", {10, 7}, {10, 7}, {15, 0}},
      {"Fenster Cursor  ", {15, 1}, {15, 1}, {0, 7}},
      {"Fenster Text Inv", {7, 0}, {7, 0}, {0, 7}},
      {"Edit Untergrund ", {0, 6}, {0, 6}, {7, 0}},
      {"Edit Cursor     ", {15, 0}, {15, 0}, {0, 7}},
      {"Fehlermeldung   ", {14, 4}, {14, 4}, {0, 7}},
      {"Fusszeile       ", {0, 7}, {0, 7}, {0, 7}},
      {"Fusszeile Hi    ", {10, 7}, {10, 7}, {0, 7}},
      {"POPDOWN (blau)  ", {15, 1}, {15, 1}, {0, 7}},
      {kPopGreen, {15, 2}, {15, 2}, {0, 7}},
      {"POPDOWN (rot)   ", {15, 4}, {15, 4}, {0, 7}},
      {"Liste Untergrund", {7, 0}, {7, 0}, {7, 0}},
      {"Liste FeTitel   ", {15, 4}, {15, 4}, {0, 7}},
      {"Liste Titel     ", {10, 0}, {15, 0}, {15, 0}},
      {"Liste Fehler    ", {12, 0}, {15, 0}, {15, 0}},
      {"Liste Text      ", {7, 0}, {7, 0}, {7, 0}},
      {"Liste Text Hi   ", {15, 0}, {15, 0}, {15, 0}},
      {"Liste Cursor    ", {7, 1}, {15, 3}, {0, 7}},
      {"Liste Cursor Hi ", {15, 1}, {15, 3}, {0, 7}},
      {"Liste Text Dark ", {9, 0}, {9, 0}, {7, 0}},
      {"Schatten        ", {9, 0}, {9, 0}, {7, 0}},
      {"ATTR blau/sw.   ", {1, 0}, {1, 0}, {7, 0}},
      {"ATTR rot/sw.    ", {4, 0}, {4, 0}, {7, 0}},
      {kAttrGreen, {2, 0}, {2, 0}, {7, 0}},
      {"ATTR cyan/sw.   ", {3, 0}, {3, 0}, {7, 0}},
      {"ATTR magenta/sw.", {5, 0}, {5, 0}, {7, 0}},
      {"ATTR gelb/sw.   ", {6, 0}, {6, 0}, {7, 0}},
      {kAttrWhite, {7, 0}, {7, 0}, {7, 0}},
      {"ATTR grau/sw.   ", {8, 0}, {8, 0}, {7, 0}},
      {"ATTR hlblau/sw. ", {9, 0}, {9, 0}, {15, 0}},
      {"ATTR hlrot/sw.  ", {12, 0}, {12, 0}, {15, 0}},
      {kAttrLightGreen, {10, 0}, {10, 0}, {15, 0}},
      {"ATTR hlcyan/sw. ", {11, 0}, {11, 0}, {15, 0}},
      {"ATTR hlmgnta/sw.", {13, 0}, {13, 0}, {15, 0}},
      {"ATTR hlgelb/sw. ", {14, 0}, {14, 0}, {15, 0}},
      {kAttrLightWhite, {15, 0}, {15, 0}, {15, 0}},
  };
  ColourSlotTable table;
  std::size_t i = 0;
  for (const SlotRow& row : rows) table[i++] = MakeSlot(row);
  // The rows fill slots 0 to 46. The rest get a harmless grey on black, so that a number in the
  // gap still selects readable colours.
  for (; i < table.size(); ++i) table[i] = MakeSlot({"UNUSED", {7, 0}, {7, 0}, {7, 0}});
  return table;
}
}  // namespace

// The length can come from a file and may be up to 255, so it is cut to the array: a stored 200
// yields 16 characters.
std::string ColourSlot::SlotName() const {
  return std::string(name.begin(), name.begin() + std::min<std::size_t>(nameLength, name.size()));
}

// The table is built at the first call and then kept, so the reference stays valid while the
// program runs.
const ColourSlotTable& BuiltInColourSlots() {
  static const ColourSlotTable table = BuildTable();
  return table;
}

// A slot becomes 23 bytes: the length, 16 name bytes and six colours. ColourSlotsFromBytes reads
// the same offsets, so the two must change together.
std::string ColourSlotsToBytes(const ColourSlotTable& table) {
  std::string bytes;
  for (const ColourSlot& slot : table) {
    bytes += static_cast<char>(slot.nameLength);
    bytes.append(slot.name.begin(), slot.name.end());
    for (std::uint8_t b : {slot.ColourFg, slot.ColourBg, slot.AltFg, slot.AltBg, slot.MonoFg, slot.MonoBg})
      bytes += static_cast<char>(b);
  }
  return bytes;
}

ColourSlotTable ColourSlotsFromBytes(std::string_view bytes) {
  ColourSlotTable table;
  // Only whole records are taken: 50 bytes fill slots 0 and 1 and the last 4 bytes are ignored.
  // Slots without a record keep their default values, so a caller that wants a complete table has
  // to check the size itself.
  for (std::size_t i = 0; i < table.size() && (i + 1) * kSlotBytes <= bytes.size(); ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * kSlotBytes;
    ColourSlot& slot = table[i];
    slot.nameLength = p[0];
    std::copy(p + 1, p + 17, slot.name.begin());
    slot.ColourFg = p[17];
    slot.ColourBg = p[18];
    slot.AltFg = p[19];
    slot.AltBg = p[20];
    slot.MonoFg = p[21];
    slot.MonoBg = p[22];
  }
  return table;
}

}  // namespace screen
