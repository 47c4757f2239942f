#include "platform/program_run.h"

#include <exception>
#include <new>

#include "platform/boot.h"
#include "platform/machine.h"

namespace platform {

namespace {
constexpr int kHeapOverflow = 203;
// A failure the runtime has no number of its own for.
constexpr int kUnknownError = 255;

ExitState RuntimeErrorState(int number, std::uint16_t segment = 0, std::uint16_t offset = 0) {
  return ExitState{number, true, segment, offset};
}

ExitState RunBody(void (*body)()) {
  try {
    body();
    return ExitState{};
  } catch (const ProgramEnd& end) {
    return ExitState{end.code, false, 0, 0};
  } catch (const RuntimeError& error) {
    return RuntimeErrorState(error.number, error.segment, error.offset);
  } catch (const std::bad_alloc&) {
    return RuntimeErrorState(kHeapOverflow);
  } catch (const std::exception&) {
    return RuntimeErrorState(kUnknownError);
  }
}
}  // namespace

int RunAsProgram(int argc, char** argv, void (*body)()) {
  BootRealMachine(argc, argv);
  const ExitState state = RunBody(body);
  int code = state.code;
  try {
    code = RunExitChain(state);
  } catch (const ProgramEnd& end) {
    code = end.code;  // input ended while the report waited
  }
  return EndRealMachine(code);
}

}  // namespace platform
