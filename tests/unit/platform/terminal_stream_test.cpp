#include "platform/terminal_stream.h"

#include <gtest/gtest.h>

namespace {

// The line names TERM as it stands, as far as it is a plain name, and how to set it.
TEST(TerminalStream, TheNoteNamesTermAndHowToSetIt) {
  struct Case {
    const char* term;
    std::string note;
  };
  const std::string how = "; z. B.: export TERM=xterm-256color";
  const Case cases[] = {
      {nullptr, "TERM ist nicht gesetzt" + how},
      {"", "TERM ist nicht gesetzt" + how},
      {"dumb", "TERM=dumb ist nicht nutzbar" + how},
      {"x\x1b[2J\ny", "TERM=x[2Jy ist nicht nutzbar" + how},
      {"a-very-long-terminal-name-indeed", "TERM=a-very-long-term ist nicht nutzbar" + how},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::UnusableTermNote(c.term), c.note) << (c.term ? c.term : "(unset)");
}

}  // namespace
