// The counts of a learning session, shown until a key is pressed.
#pragma once

namespace app {

void ShowResults(int asked, int right, int wrong);

}  // namespace app
