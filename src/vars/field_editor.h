// WERTE: the typed field editor, editing one element in place with a one-character highlight.
#pragma once

#include <cstdint>
#include <string>

#include "vars/typed_variable.h"

namespace vars {

// Edits element index of entry at (row, column); the text is normalised, shown in the third
// editor colour and stored whatever key ended the edit. key: the ending key's code.
void EditElement(int column, int row, int index, const TypedVariable& entry, std::int16_t& key);
// The interactive part: insert-mode editing of a fixed-length text.
void EditText(int column, int row, std::string& text, std::int16_t& key);

}  // namespace vars
