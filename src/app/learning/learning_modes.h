// The two asking modes of the learning menu.
#pragma once

namespace app {

// One chosen field of every question, from the first question to the last.
void LearnInOrder();
// The checked fields of all questions in random order, until each is answered right often
// enough.
void LearnRandomly();

}  // namespace app
