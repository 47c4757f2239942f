#include <unistd.h>

#include "app/set/set_rescue.h"
#include "app/start/command_options.h"
#include "app/start/program_start.h"
#include "platform/descriptor_stream.h"
#include "platform/end_request.h"
#include "platform/program_run.h"

int main(int argc, char** argv) {
  if (const std::vector<std::string> parameters(argv + 1, argv + argc); app::IsCommandOption(parameters)) {
    platform::DescriptorStream out(STDOUT_FILENO), err(STDERR_FILENO);
    return *app::RunCommandOption(parameters, out, err);
  }
  // A hang-up, a request to end or a runtime error must not take unsaved questions with it.
  platform::SetEndRequestHook(app::RescueUnsavedSet);
  return platform::RunAsProgram(argc, argv, app::ProgramStart);
}
