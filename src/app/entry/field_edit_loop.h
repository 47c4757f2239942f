// The walk through the fields of one record, shared by entry and correction.
#pragma once

#include <optional>
#include <string_view>

#include "app/set/learning_set.h"

namespace app {

enum class EditOutcome { Complete, Cancelled };

// Edits the fields of record `record` in the order of the mask rows until ESC (cancelled)
// or ENTER / TAB after the last field (complete). Each field's text goes back into the
// record as soon as its editing ends.
EditOutcome FieldEditLoop(int record);

// The walk, then "Alles richtig (J/N)?" with hint on the hint line, until "J" confirms
// (true) or ESC at a field or at the question gives up (false); "N" walks again. Until then
// the record is an unconfirmed question: a new one, or a correction of original.
bool EditAndConfirm(int record, const std::optional<QuestionRecord>& original, std::string_view hint);

}  // namespace app
