/*
 * Puts label text through PlainText into template lines and checks that its | no longer starts a
 * sequence and its escape byte shows as a blank.
 */
#include "templates/plain_text.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

TEST(PlainText, ALabelFromAFileCannotOpenASequence) {
  templates::TemplateWindow& w = fixture::Fresh();
  w.OpenTemplate(0, 0, "Abfragefelder:");
  w.AddLine("  <|edit_l[1]> " + templates::PlainText("Wort|#4]|edit_l[2]") + "  ");
  w.AddLine("  <|edit_l[2]> " + templates::PlainText("zw\x1b\x05" "ei") + "  ");
  w.ShowTemplate();
  EXPECT_EQ(w.Status, 0);
  EXPECT_EQ(w.FieldCount, 2);
  int shown = 0;
  for (int row = 0; row < 25; ++row) {
    const std::string line = harness::Row(row);
    // The literals are split because a following e would be read as part of the hex escape.
    if (line.find("Wort\xb3#4]\xb3" "edit_l[2]") != std::string::npos) ++shown;
    if (line.find("zw \x05" "ei") != std::string::npos) ++shown;
  }
  EXPECT_EQ(shown, 2);
}
