// The learning options: per field whether answers are compared exactly (checked) or
// ignoring upper and lower case, chosen in check boxes of the typed variable edit_l.
#pragma once

namespace app {

// Shows a box per mask field, checked for the fields compared exactly, and takes the boxes
// over into Lenient however the editing ends.
void LearningOptions();

}  // namespace app
