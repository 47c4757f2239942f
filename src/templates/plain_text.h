// Outside text (labels and texts from a loaded file) placed in a template line.
#pragma once

#include <string>
#include <string_view>

namespace templates {

// The text with every "|" shown as "│", so that it cannot open a control sequence:
// a label from a file must never switch colours, bind a field or hide the lines after it.
std::string PlainText(std::string_view text);

}  // namespace templates
