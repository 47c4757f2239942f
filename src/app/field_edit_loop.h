// The walk through the fields of one record, shared by entry and correction.
#pragma once

namespace app {

enum class EditOutcome { Complete, Cancelled };

// Edits the fields of record `record` in the order of the mask rows until ESC (cancelled)
// or ENTER / TAB after the last field (complete). Each field's text goes back into the
// record as soon as its editing ends.
EditOutcome FieldEditLoop(int record);

}  // namespace app
