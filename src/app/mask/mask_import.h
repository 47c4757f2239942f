// Taking the mask over from a learning-set file: the mask, its learning options and the two
// reserved words; the questions of the file are not read.
#pragma once

namespace app {

// Asks first when the set holds questions; the set is emptied only once a file is chosen.
void ImportMask();

}  // namespace app
