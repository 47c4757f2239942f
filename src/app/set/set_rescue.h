// Unsaved questions of a program that is ended from outside (its terminal hung up, or it was
// asked to end) or by a runtime error: the set goes to a new file of its own in the current
// directory.
#pragma once

#include <string>
#include <vector>

namespace app {

// A modified set that holds questions is written, as a learning-set file, under the first name
// RETTE001.LRN .. RETTE999.LRN that no file has in any case and that is not the set's own
// file; the set itself stays as it is. The question open in the entry or correction form,
// as far as it is typed, goes in after the others (a corrected one keeps its original in its
// place). A set that its own file holds byte for byte is not written again. Returns the line
// that tells the user where the questions went, with the full path (or that they could not
// be saved), empty when there was nothing to save.
std::string RescueUnsavedSet();

// The rescue files (RETTEnnn.LRN in any case) in the current directory, as named on disk.
std::vector<std::string> RescueFiles();

}  // namespace app
