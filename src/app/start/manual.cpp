/*
 * Unpacks the built-in manual into a viewer local to the call, then runs it.
 */
#include "app/start/manual.h"

#include "app/start/manual_text.h"
#include "viewer/leser.h"

namespace app {

void ShowManual() {
  viewer::ViewerText text(kManualCapacity);
  text.LoadPacked("Memorandeur [1.20se]:", kManualKey, ManualText);
  text.RunViewer();
}

}  // namespace app
