// Outside text (labels and texts from a loaded file) placed in a template line.
#pragma once

#include <string>
#include <string_view>

namespace templates {

// The text with every "|" shown as "│" and every ESC as a blank, so that it can open no
// control sequence nor act as a colour code: a label from a file must never switch colours,
// bind a field or hide the lines after it.
std::string PlainText(std::string_view text);

}  // namespace templates
