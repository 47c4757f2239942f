// Main menu item 8: the user manual in the text viewer.
#pragma once

namespace app {

inline constexpr int kManualCapacity = 600;

// Returns when the user leaves the viewer with ESC; every call starts at the first line.
void ShowManual();

}  // namespace app
