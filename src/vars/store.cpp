/*
 * Keeps typed variables as fixed-size pieces of text in one character pool, described by a table
 * of entries. A declaration decodes the type text, looks for a free slot, reserves room in the
 * pool and only then enters the table. Reads and writes compute their place through ElementStart,
 * which checks the bounds first. TakeValueStore has to run before the first declaration, since an
 * empty pool has no room for characters. Room is handed out upwards from NextFree and is not given
 * back for single variables.
 */
#include "vars/store.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "vars/value_format.h"

namespace vars {

using namespace platform::literals;

namespace {

struct Store {
  // Position 0 stays unused, so that FindVariable can return 0 for "not found".
  std::array<TypedVariable, kTableEntries + 1> table{};  // positions 1..300
  std::vector<char> pool;                                // empty until the start routine
  std::int16_t NextFree = 1;
};
Store store;

const TypedVariable kFreeEntry{};

// Waits for a key so that the message can be read before the program ends. As it does not return,
// callers need no fallback value after it.
[[noreturn]] void Fatal(std::string_view message) {
  screen::WriteAt(24, 0, message);
  screen::WaitKey();
  platform::Halt(0);
}

// Declaration and lookup both cut names here, so a longer name still finds its variable, but names
// equal in their first 20 characters count as the same.
std::string StoredName(std::string_view name) { return std::string(name.substr(0, kNameCapacity)); }

// The element's 0-based pool position; an element outside Dim or outside the pool is fatal,
// the message naming the variable as the caller named it.
std::size_t ElementStart(const TypedVariable& entry, int index, std::string_view routine,
                         std::string_view name) {
  const int k = index < 1 ? 0 : index - 1;
  // With Offset 11, Size 5, Dim 3 and index 3, k is 2: the element starts at 20 and end is 25. The
  // Offset test below catches entries that have no room in the pool yet.
  const long end = entry.Offset - 1L + (k + 1L) * entry.Size;
  if (k >= entry.Dim || entry.Offset < 1 || end > static_cast<long>(store.pool.size()))
    Fatal(std::string(routine) + ": Index out of Range: " + std::string(name) + "[" +
          screen::FormatNumber(k, 5, 0) + "]");
  return static_cast<std::size_t>(entry.Offset - 1 + k * entry.Size);
}

// Dim from a "[n]" part; the text is cut before it (or before a lone "]").
int TakeDimension(std::string& text) {
  const std::size_t open = text.find('[');
  if (open == std::string::npos) {
    const std::size_t close = text.find(']');
    if (close != std::string::npos) text.erase(close);
    return 1;
  }
  const std::size_t close = text.find(']', open + 1);
  // Without a closing bracket, the rest of the text counts as the dimension.
  const std::string inside =
      text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  text.erase(open);
  return screen::ParseInt(inside);
}

// Plain int fields, so that GETVARDAT can check the range before the values are narrowed to 16
// bits.
struct Layout {
  int code = 0, size = 0, digits = 0, decimals = 0;
};

// Size and format of the date, amount and time types by their number n.
Layout DateLayout(int n) {
  constexpr int kSizes[] = {2, 5, 8, 10};
  // Has to come before the array access. Any other number counts as format 3, with 8 characters.
  if (n < 1 || n > 4) n = 3;
  return {kTypeDate, kSizes[n - 1], n, 0};
}
Layout AmountLayout(int n) {
  constexpr int kSizes[] = {9, 9, 11, 11};
  if (n < 1 || n > 4) n = 2;
  // Relies on the four amount codes being consecutive: n 3 gives code 8 and 11 characters.
  return {kTypeAmount1 + n - 1, kSizes[n - 1], 0, 0};
}
Layout TimeLayout(int n) {
  constexpr int kSizes[] = {2, 5, 8};
  if (n < 1 || n > 3) n = 2;
  return {kTypeTime, kSizes[n - 1], n, 0};
}

// Layout for the type letter; false for an unknown letter.
bool LayoutOf(char letter, std::string_view numberText, Layout& layout) {
  const int n = screen::ParseInt(numberText);
  const std::size_t colon = numberText.find(':');
  const int c = colon == std::string_view::npos ? 0 : screen::ParseInt(numberText.substr(colon + 1));
  switch (letter) {
    case 'S': layout = {kTypeText, n, 0, 0}; return true;
    case 'N': layout = {kTypeWhole, n, 0, 0}; return true;
    // With n 5 and c 2, B takes 8 characters: five digits, the point and two decimals. Without
    // decimals the point goes too. K takes 9, one more for the sign at the end.
    case 'B': layout = {kTypeDecimal, c == 0 ? n : n + 1 + c, n, c}; return true;
    case 'K': layout = {kTypeSigned, n + c + 2, n, c}; return true;
    case 'H': layout = {kTypeCharCode, 3, 0, 0}; return true;
    case 'T': layout = DateLayout(n); return true;
    case 'D': layout = AmountLayout(n); return true;
    case 'G': layout = {kTypeCheckNumber, 11, 0, 0}; return true;
    case 'L': layout = {kTypeLogical, 1, 0, 0}; return true;
    case 'Z': layout = TimeLayout(n); return true;
    default: return false;
  }
}

}  // namespace

void TakeValueStore() {
  store.pool.assign(kPoolBytes, '\0');
  store.table.fill(TypedVariable{});
  store.NextFree = 1;
}

void ReleaseValueStore() { store = Store{}; }

std::string NextListItem(std::string_view text, char separator, int& position) {
  if (position <= 0 || position > static_cast<int>(text.size())) {
    position = 0;
    return {};
  }
  const std::size_t start = static_cast<std::size_t>(position - 1);
  const std::size_t found = text.find(separator, start);
  if (found == std::string_view::npos) {
    position = 0;
    return std::string(text.substr(start));
  }
  // For "A|N3,B|S5" the first call returns "A|N3" and moves position from 1 to 6. A separator at
  // the very end leaves nothing to read, so position becomes 0 and no empty last item follows.
  position = found + 2 > text.size() ? 0 : static_cast<int>(found + 2);
  return std::string(text.substr(start, found - start));
}

void DeclareVariables(std::string_view descriptors) {
  int position = 1;
  for (;;) {
    const std::string item = NextListItem(descriptors, ',', position);
    // This also ends the loop after the last item, because position 0 yields an empty one. An item
    // without "|" is passed over.
    if (item.empty()) return;
    const std::size_t bar = item.find('|');
    if (bar != std::string::npos)
      DeclareVariable(item.substr(0, bar), std::string_view(item).substr(bar + 1));
  }
}

void DeclareVariable(std::string_view name, std::string_view typeText) {
  TypedVariable entry;
  // The name goes in first, because GETVARDAT resets everything else in the entry. Duplicates are
  // not looked for: a second declaration gets its own slot and room, while lookups keep finding
  // the first.
  entry.Name = StoredName(name);
  GETVARDAT(typeText, entry);
  const int slot = FindFreeSlot();
  if (slot < 0) Fatal("DeclareVariable: Variablentabelle voll: " + entry.Name);
  AllocateVariable(entry);
  // The copy comes after AllocateVariable, which sets the Offset in the local entry.
  store.table[static_cast<std::size_t>(slot)] = entry;
}

void GETVARDAT(std::string_view typeText, TypedVariable& entry) {
  entry = TypedVariable{entry.Name};
  std::string text(typeText);
  const int dim = TakeDimension(text);
  const std::string invalid = "GETVARDAT: Ungültige Variablendefinition "_cp.str() + text;
  Layout layout;
  // The letter may be lower case. An empty text gives '\0', which LayoutOf rejects as unknown.
  const char letter = text.empty() ? '\0' : screen::UpperText(text.substr(0, 1))[0];
  if (!LayoutOf(letter, std::string_view(text).substr(text.empty() ? 0 : 1), layout)) Fatal(invalid);
  // Negative numbers or an element or variable larger than the whole pool would address outside it.
  const long total = static_cast<long>(dim) * layout.size;
  if (dim < 0 || layout.size < 0 || layout.digits < 0 || layout.decimals < 0 || layout.size > kPoolBytes ||
      total > kPoolBytes)
    Fatal(invalid);
  entry.TypeCode = static_cast<std::int16_t>(layout.code);
  entry.Size = static_cast<std::int16_t>(layout.size);
  entry.Digits = static_cast<std::int16_t>(layout.digits);
  entry.Decimals = static_cast<std::int16_t>(layout.decimals);
  entry.Dim = static_cast<std::int16_t>(dim);
  entry.Total = static_cast<std::int16_t>(total);
}

void AllocateVariable(TypedVariable& entry) {
  // With NextFree at 29991, ten characters still fit into a pool of 30000 and eleven do not.
  // NextFree can thus reach 30001 at most, which fits its 16 bits.
  if (store.NextFree - 1L + entry.Total > static_cast<long>(store.pool.size()))
    Fatal("AllocateVariable: Wertespeicher voll: " + entry.Name);
  entry.Offset = store.NextFree;
  store.NextFree = static_cast<std::int16_t>(store.NextFree + entry.Total);
  // Brought to exactly Size characters, so that the copies below fill each element without
  // touching its neighbour.
  const std::string blank = PadOrCut(BlankText(entry), entry.Size);
  for (int k = 0; k < entry.Dim; ++k)
    blank.copy(store.pool.data() + entry.Offset - 1 + k * entry.Size, blank.size());
}

int FindFreeSlot() {
  for (int position = 1; position <= kTableEntries; ++position)
    if (store.table[static_cast<std::size_t>(position)].Name.empty()) return position;
  return -1;
}

int FindVariable(std::string_view name) {
  const std::string wanted = StoredName(name);
  // Free entries have an empty name, so an empty search would otherwise match the first of them.
  if (wanted.empty()) return 0;
  for (int position = 1; position <= kTableEntries; ++position)
    if (store.table[static_cast<std::size_t>(position)].Name == wanted) return position;
  return 0;
}

int FIND_DESCNR(std::string_view name) {
  const int position = FindVariable(name);
  if (position == 0) Fatal("FIND_DESCNR: Variable nicht gefunden: " + std::string(name));
  return position;
}

// Returns a copy. It holds the Offset, so VD_GET can use it without another lookup, but it no
// longer fits once the store has been taken anew or released.
TypedVariable GetDescriptor(std::string_view name) { return VariableAt(FIND_DESCNR(name)); }

const TypedVariable& VariableAt(int position) {
  if (position < 1 || position > kTableEntries) return kFreeEntry;
  return store.table[static_cast<std::size_t>(position)];
}

void V_SET(std::string_view name, int index, std::string_view value) {
  const TypedVariable& entry = VariableAt(FIND_DESCNR(name));
  const std::size_t start = ElementStart(entry, index, "V_SET", name);
  // The normalised text can be longer than the element; cutting it keeps the write inside.
  PadOrCut(NormaliseValue(value, entry), entry.Size).copy(store.pool.data() + start, entry.Size);
}

std::string V_GET(std::string_view name, int index) {
  const TypedVariable& entry = VariableAt(FIND_DESCNR(name));
  return std::string(store.pool.data() + ElementStart(entry, index, "V_GET", name), entry.Size);
}

std::string VD_GET(const TypedVariable& entry, int index) {
  return std::string(store.pool.data() + ElementStart(entry, index, "VD_GET", entry.Name), entry.Size);
}

void StoreElement(const TypedVariable& entry, int index, std::string_view text) {
  // The message names EditElement, the routine whose index it was.
  const std::size_t start = ElementStart(entry, index, "EditElement", entry.Name);
  PadOrCut(text, entry.Size).copy(store.pool.data() + start, entry.Size);
}

bool GetLogical(std::string_view name, int index) { return screen::TextToBool(V_GET(name, index)); }

}  // namespace vars
