#include "platform/capability_form.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <string>

#include "platform/terminal_info.h"

namespace {

using platform::CapabilityForm;

// Whatever shape a capability has (decimal numbers with an offset, in either order, padding
// marks, binary or zero-padded parameters, arithmetic), its form gives what terminfo gives.
TEST(CapabilityForm, GivesWhatTerminfoFormats) {
  const char* const capabilities[] = {
      "\x1b[%i%p1%d;%p2%dH",                            // xterm's cup
      "\x1b[%i%p1%d;%p2%dH$<5>",                        // vt100's, with padding
      "\x1b[%p1%dX",                                    // ech
      "\x1b[%i%p2%d;%p1%dH",                            // columns first
      "\x1b=%p1%' '%+%c%p2%' '%+%c",                    // adm3a: binary parameters
      "\x1b[%p1%02d;%p2%03dH",                          // zero-padded
      "\x1b[38;5;%p1%dm",                               // fixed digits beside a parameter
      "\x1b[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m",        // a choice on the parameter
  };
  const int values[][2] = {{0, 0}, {1, 2}, {7, 79}, {24, 9}, {99, 100}, {250, 1000}};
  for (const char* capability : capabilities) {
    const CapabilityForm form = CapabilityForm::Of(capability);
    ASSERT_FALSE(form.Empty()) << capability;
    for (const auto& [a, b] : values) {
      const std::string wanted = platform::WithoutPadding(tiparm(capability, a, b));
      std::string mine;
      form.AppendTo(mine, a, b);
      EXPECT_EQ(mine, wanted) << capability << " with " << a << ", " << b;
      EXPECT_EQ(form.Size(a, b), wanted.size()) << capability << " with " << a << ", " << b;
    }
  }
  EXPECT_TRUE(CapabilityForm::Of("").Empty());
}

}  // namespace
