// The module VORLAGE2: its one window and its start and exit handling.
#include <optional>

#include "platform/machine.h"
#include "templates/template_window.h"

namespace templates {

namespace {
constexpr int kGlobalLines = 25;
constexpr int kGlobalFields = 100;

// A window without records until the start routine constructs it.
std::optional<TemplateWindow> globalWindow{std::in_place};
platform::ExitHandler previousHandler = nullptr;

void EndVorlage2(platform::ExitState&) {
  platform::SetExitHandler(previousHandler);
  globalWindow->Done();
}
}  // namespace

TemplateWindow& GlobalWindow() { return *globalWindow; }

void StartVorlage2() {
  previousHandler = platform::GetExitHandler();
  platform::SetExitHandler(EndVorlage2);
  globalWindow->Init(kGlobalLines, kGlobalFields);
}

void ResetTemplates() {
  globalWindow.emplace();
  globalWindow->Init(kGlobalLines, kGlobalFields);
}

}  // namespace templates
