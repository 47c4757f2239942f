// References to media files in Anki's note fields: the sound tag [sound:NAME] and the HTML
// image <img ...>. A learning set holds text only, so they are taken out.
#pragma once

#include <string>

namespace app {

struct RemovedMedia {
  int images = 0;
  int sounds = 0;
};

// Takes the references out of an HTML field text, counting them. An image tag without its
// closing ">" runs to the text's end, as a browser reads it; a sound tag without its "]"
// is no sound tag.
RemovedMedia RemoveMediaReferences(std::string& html);

}  // namespace app
