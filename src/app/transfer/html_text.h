// Fields that Anki and Mnemosyne keep as HTML, as the plain text a learner reads and types.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Tags removed, line breaks and block ends a blank, character references decoded, runs of
// white space one blank, none at either end.
std::string HtmlToText(std::string_view html);

}  // namespace app
