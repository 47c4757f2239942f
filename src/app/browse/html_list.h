// The learning set as an HTML table in the file LERNLIST.HTM.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Asks, then writes LERNLIST.HTM: one column per mask field, a header row with the labels,
// one row per question.
void WriteHtmlList();
// The text as it goes into an HTML cell: trimmed, metacharacters and German letters as
// entities, the other characters above 127 as numeric references, at most 255 characters,
// "&nbsp;" when empty.
std::string HtmlText(std::string_view text);

}  // namespace app
