/*
 * Unpacks a container of coloured lines into blocks reserved beforehand, unscrambles them and
 * pages through them on the full screen. Loading checks the header, reads the line count and the
 * records, then XORs the texts. The viewing loop turns each key into a new top line, holds it to
 * the text and redraws the page when it has changed.
 */
#include <algorithm>

#include "platform/cp437.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "viewer/leser.h"
#include "viewer/scramble.h"

namespace viewer {

namespace {

using namespace platform::literals;

// The count takes bytes 19 and 20, right behind the header; each record from 21 on is a colour
// byte, a length byte and the text.
constexpr std::size_t kCountOffset = 19;
constexpr std::size_t kFirstRecord = 21;
constexpr int kPageRows = 23;
// One less than the rows of a page, so one line stays in view when paging.
constexpr int kPageStep = 22;

constexpr int kTitleSlot = 23;
constexpr int kScreenSlot = 22;
constexpr int kFooterSlot = 17;
constexpr int kFooterKeySlot = 18;
constexpr int kBlankSlot = 26;

unsigned Byte(std::string_view data, std::size_t at) { return static_cast<unsigned char>(data[at]); }

// The full width overwrites what the row showed before.
std::string PaddedLine(std::string_view text) {
  std::string line(text);
  line.resize(kLineWidth, ' ');
  return line;
}

// The top line after a key, before it is held to the text; other keys leave it.
int MovedTop(const std::string& key, int top, int loaded) {
  // The movement keys arrive as a zero character and a key code.
  if (key.size() != 2 || key[0] != '\0') return top;
  switch (key[1]) {
    case screen::key::kHome: return 1;
    case screen::key::kUp: return top - 1;
    case screen::key::kPgUp: return top - kPageStep;
    case screen::key::kEnd: return loaded;
    case screen::key::kDown: return top + 1;
    case screen::key::kPgDn: return top + kPageStep;
    default: return top;
  }
}

}  // namespace

ViewerText::ViewerText(int capacity)
    : capacity_(static_cast<std::int16_t>(std::clamp(capacity, 0, kMaxCapacity))),
      lines_(static_cast<std::size_t>(capacity_)) {
  for (ViewerLine& line : lines_) line.text.reserve(kLineWidth);
}

void ViewerText::LoadPacked(std::string_view title, std::string_view key, std::string_view data) {
  caption_ = title.substr(0, kLineWidth);
  loaded_ = 0;
  if (data.substr(0, kPackedHeader.size()) != kPackedHeader || data.size() < kFirstRecord) return;
  // Low byte first: 0x2C 0x01 gives 44 + 256 = 300.
  const unsigned count = Byte(data, kCountOffset) | Byte(data, kCountOffset + 1) << 8;
  const auto wanted = static_cast<std::int16_t>(std::min<unsigned>(count, static_cast<unsigned>(capacity_)));
  std::size_t p = kFirstRecord;
  // A container cut short loads the lines it holds in full.
  while (loaded_ < wanted && p + 2 <= data.size() && p + 2 + Byte(data, p + 1) <= data.size()) {
    const std::size_t length = Byte(data, p + 1);
    ViewerLine& line = lines_[static_cast<std::size_t>(loaded_)];
    line.colour = static_cast<std::uint8_t>(Byte(data, p));
    line.text.assign(data.substr(p + 2, std::min(length, kLineWidth)));
    // Moves on by the stored length, not the cut one: a text of 100 characters keeps 80, yet p
    // advances by 102 to the next record.
    p += 2 + length;
    ++loaded_;
  }
  Unscramble(key.substr(0, kLineWidth));
}

// A second call with the same key would scramble the lines again.
void ViewerText::Unscramble(std::string_view key) {
  for (int i = 0; i < loaded_; ++i) ScrambleText(lines_[static_cast<std::size_t>(i)].text, key);
}

void ViewerText::RunViewer() {
  screen::ClearScreenTitled(kTitleSlot, kScreenSlot, caption_);
  DrawFooter();
  int top = 1;
  // No top line is 0, so the first pass draws the page.
  int drawn = 0;
  for (;;) {
    if (top != drawn) {
      DrawPage(top);
      drawn = top;
    }
    const std::string key = screen::ReadKey();
    if (key == std::string(1, static_cast<char>(screen::key::kEscape))) return;
    // The lower bound is applied last, so an empty text gives 1 and not 0.
    top = std::max(std::min(MovedTop(key, top, loaded_), static_cast<int>(loaded_)), 1);
  }
}

void ViewerText::DrawFooter() const {
  static constexpr auto kFooter = " [ESC] Exit   [\x1F][\x1E][BILD\x1F][BILD\x1E][POS1][ENDE] Blättern"_cp;
  screen::SelectColour(kFooterSlot);
  screen::WriteAt(24, 0, PaddedLine(kFooter));
  // Writes the key names again in their own colour, at their columns within kFooter.
  screen::SelectColour(kFooterKeySlot);
  screen::WriteAt(24, 2, "ESC");
  screen::WriteAt(24, 15, "\x1F");
  screen::WriteAt(24, 18, "\x1E");
  screen::WriteAt(24, 21, "BILD\x1F");
  screen::WriteAt(24, 28, "BILD\x1E");
  screen::WriteAt(24, 35, "POS1");
  screen::WriteAt(24, 41, "ENDE");
}

void ViewerText::DrawPage(int top) const {
  // The remembered colour starts afresh on each page and is handed from row to row.
  int remembered = kBlankSlot;
  for (int row = 1; row <= kPageRows; ++row) DrawLine(row, top + row - 1, remembered);
}

void ViewerText::DrawLine(int row, int i, int& remembered) const {
  if (i > loaded_) {
    screen::SelectColour(kBlankSlot);
    screen::WriteAt(row, 0, std::string(kLineWidth, ' '));
    return;
  }
  const ViewerLine& line = Line(i);
  if (line.colour != kColourAbove) remembered = line.colour;
  screen::SelectColour(remembered);
  screen::WriteAt(row, 0, PaddedLine(line.text));
}

}  // namespace viewer
