#include <iostream>

#include "app/set/set_rescue.h"
#include "app/start/command_options.h"
#include "app/start/program_start.h"
#include "platform/end_request.h"
#include "platform/program_run.h"

int main(int argc, char** argv) {
  if (const auto code = app::RunCommandOption(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *code;
  // A hang-up, a request to end or a runtime error must not take unsaved questions with it.
  platform::SetEndRequestHook(app::RescueUnsavedSet);
  return platform::RunAsProgram(argc, argv, app::ProgramStart);
}
