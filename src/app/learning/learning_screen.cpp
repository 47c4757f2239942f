/*
 * Keeps the state of the one learning screen and draws it. While the screen is hidden the setters
 * only store, so a caller can prepare it after Init and have SetVisible draw everything in one go.
 * Once it is visible, messages, number and box texts write just their own part, while a new title
 * or scheme goes through Redraw. Places and widths of the boxes come from the mask in the learning
 * set.
 */
#include "app/learning/learning_screen.h"

#include "app/common/draw_box.h"
#include "app/set/learning_set.h"
#include "app/entry/question_screen.h"
#include "screen/clipped.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "vars/value_format.h"

namespace app {

namespace {

constexpr std::size_t kTextCapacity = 80;
constexpr int kMessageWidth = 45;

LearningScreen theScreen;

std::string Cut(std::string_view text) { return std::string(text.substr(0, kTextCapacity)); }

bool IsBox(int i) { return i >= 1 && i <= kScreenBoxes; }

}  // namespace

LearningScreen& TheLearningScreen() { return theScreen; }

void LearningScreen::Init() {
  Visible = false;
  Title = "Lernen:";
  Scheme = 0;
  Message1.clear();
  Message2.clear();
  Number = 0;
  for (std::string& text : BoxTexts) text.clear();
}

void LearningScreen::Done() { Visible = false; }

void LearningScreen::SetTitle(std::string_view text) {
  Title = Cut(text);
  if (Visible) Redraw();
}

void LearningScreen::SetMessages(std::string_view text1, std::string_view text2) {
  Message1 = Cut(text1);
  Message2 = Cut(text2);
  if (Visible) WriteMessages();
}

void LearningScreen::SetNumber(int n) {
  Number = static_cast<std::int16_t>(n);
  if (Visible) WriteNumber();
}

void LearningScreen::SetScheme(int s) {
  if (s == Scheme) return;
  Scheme = static_cast<std::int16_t>(s);
  if (Visible) Redraw();
}

void LearningScreen::SetBoxText(int i, std::string_view text) {
  if (!IsBox(i)) return;
  BoxTexts[static_cast<std::size_t>(i - 1)] = Cut(text);
  if (Visible) DrawBoxText(i);
}

void LearningScreen::DrawBoxText(int i) const {
  if (!IsBox(i) || i > TheLearningSet().DefinedFields()) return;
  const MaskField& field = TheLearningSet().Field(i);
  // Padding to the slice length wipes what a longer earlier text left in the box.
  WriteClipped(field.BoxTop + 2, field.BoxLeft + 2,
               vars::PadOrCut(BoxTexts[static_cast<std::size_t>(i - 1)], field.SliceLength));
}

// The result goes back only through text; BoxTexts keeps the old content until the caller passes
// the new one to SetBoxText, and a Redraw before that would show the old one.
void LearningScreen::EditBoxText(int i, std::string& text, std::int16_t& key) const {
  if (!Visible) {
    key = -1;
    return;
  }
  const MaskField& field = TheLearningSet().Field(i);
  // A box from a file may reach past the screen: only the part on it is edited.
  screen::EditClipped(field.BoxLeft + 2, field.BoxTop + 2, text, key);
}

void LearningScreen::SetVisible(bool on) {
  if (!on) {
    Visible = false;
  } else if (!Visible) {
    Visible = true;
    Redraw();
  }
}

void LearningScreen::Redraw() {
  screen::KonsolState& konsol = screen::Konsol();
  // WindowScheme is console state shared with other windows, so it is borrowed for this drawing
  // and put back at the end.
  const std::int16_t remembered = konsol.WindowScheme;
  screen::BeginHiddenPage();
  konsol.WindowScheme = Scheme;
  // The frame comes first, because messages, number and box texts are written into it.
  DrawQuestionScreen(Title);
  WriteMessages();
  WriteNumber();
  for (int i = 1; i <= kScreenBoxes; ++i) DrawBoxText(i);
  screen::ShowHiddenPage();
  konsol.WindowScheme = remembered;
}

void LearningScreen::WriteMessages() const {
  screen::WriteAt(4, 8, vars::PadOrCut(Message1, kMessageWidth));
  screen::WriteAt(5, 8, vars::PadOrCut(Message2, kMessageWidth));
}

void LearningScreen::WriteNumber() const { screen::WriteAt(4, 67, screen::FormatNumber(Number, 3, 0)); }

}  // namespace app
