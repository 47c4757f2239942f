/*
 * Checks that StartVorlage2 sets up the global window and an exit handler that empties it and
 * still runs the one installed before, and that Init corrects limits out of range.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "window_fixture.h"

using namespace templates;

namespace {
bool previousRan = false;
void PreviousHandler(platform::ExitState&) { previousRan = true; }
}  // namespace

TEST(Vorlage2, StartBuildsTheGlobalWindowAndTheExitHandlerChainsOn) {
  harness::BootBare();
  platform::SetExitHandler(PreviousHandler);
  previousRan = false;
  StartVorlage2();
  EXPECT_EQ(GlobalWindow().MaxLines, 25);
  EXPECT_EQ(GlobalWindow().MaxFields, 100);
  // One more than the limit, as lines and fields count from 1.
  EXPECT_EQ(GlobalWindow().Lines.size(), 26u);
  EXPECT_EQ(GlobalWindow().Fields.size(), 101u);
  platform::RunExitChain({});
  EXPECT_TRUE(previousRan);
  EXPECT_TRUE(GlobalWindow().Lines.empty());
  // The exit chain has emptied the global window.
  ResetTemplates();
}

TEST(Vorlage2, InitReplacesLimitsOutsideTheirRange) {
  TemplateWindow w;
  w.Init(9, 201);
  EXPECT_EQ(w.MaxLines, 25);
  EXPECT_EQ(w.MaxFields, 200);
  w.Init(10, 10);
  EXPECT_EQ(w.MaxLines, 10);
  EXPECT_EQ(w.MaxFields, 10);
  EXPECT_EQ(w.Fields[0].Editable, 0);
}
