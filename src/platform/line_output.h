// Standard output shown on a text terminal before the screen shows video memory.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The terminal bytes of what the program writes to its standard output: CR, LF and BEL
// pass, so do the escape sequences of the runtime's ANSI paths (cursor position, colours,
// clear screen); every other byte becomes the UTF-8 of its code page 437 glyph, so no byte
// the program writes can make the terminal do anything else. Sequences must arrive whole
// in one write, as the runtime sends them.
std::string LineOutput(std::string_view bytes);
// The same for a terminal that takes no escape sequences (TERM unset, unknown or dumb, or no
// terminal at all): the runtime's sequences are left out, so that only the text is seen.
std::string PlainLineOutput(std::string_view bytes);

}  // namespace platform

namespace platform {

// Writes bytes to standard output as they are, all of them unless the output fails.
// Uses nothing but write(), so a signal handler may call it.
void WriteStdoutBytes(std::string_view bytes);

}  // namespace platform
