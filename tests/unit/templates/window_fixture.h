// A fresh machine, an empty variable store with the application's check boxes, and a fresh
// GlobalWindow.
#pragma once

#include <string>

#include "support/harness.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace fixture {

inline templates::TemplateWindow& Fresh(std::int16_t useColour = 1,
                                        std::string_view descriptors = "edit_l|L[10]") {
  harness::Boot(screen::ModeColour, useColour);
  vars::ResetWerte();
  vars::TakeValueStore();
  vars::DeclareVariables(descriptors);
  templates::ResetTemplates();
  return templates::GlobalWindow();
}

inline std::uint8_t SlotAttr(int slot) {
  const screen::ColourSlot& s = screen::BuiltInColourSlots()[static_cast<std::size_t>(slot)];
  return static_cast<std::uint8_t>(s.ColourFg + 16 * s.ColourBg);
}

// The ten check boxes as one text, "X" or blank each.
inline std::string Boxes() {
  std::string boxes;
  for (int i = 1; i <= 10; ++i) boxes += vars::V_GET("edit_l", i);
  return boxes;
}

}  // namespace fixture
