#include "platform/program_run.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/boot.h"
#include "platform/end_request.h"
#include "platform/terminal_charset.h"

namespace platform {

namespace {
constexpr int kHeapOverflow = 203;
// A failure the runtime has no number of its own for.
constexpr int kUnknownError = 255;

ExitState RuntimeErrorState(int number, std::uint16_t segment = 0, std::uint16_t offset = 0) {
  return ExitState{number, true, segment, offset};
}

// The exit state of one step: what it returns, or how it was ended.
template <typename Step>
ExitState Outcome(Step step) {
  try {
    return step();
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

std::string Hex4(std::uint16_t value) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return digits;
}
}  // namespace

ExitState RunToEnd(void (*body)()) {
  ExitState state = Outcome([body] {
    body();
    return ExitState{};
  });
  // Each pass takes at least one handler off the chain, so the loop ends.
  for (;;) {
    bool chainDone = false;
    const ExitState after = Outcome([&] {
      ExitState ended = state;
      ended.code = RunExitChain(state);
      chainDone = true;
      return ended;
    });
    state = after;
    if (chainDone) return state;
  }
}

std::string RuntimeErrorMessage(const ExitState& state) {
  // The end handler that shows the report ends with code 0.
  if (!state.hasErrorAddress || state.code == 0) return "";
  return "Runtime error " + std::to_string(state.code) + " at " + Hex4(state.segment) + ":" +
         Hex4(state.offset) + ".";
}

int RunAsProgram(int argc, char** argv, void (*body)()) {
  BootRealMachine(argc, argv);
  const ExitState state = RunToEnd(body);
  // The program's exit code is 0 for every end; a runtime error that no report showed is
  // named on standard error once the terminal is back.
  const std::string message = RuntimeErrorMessage(state);
  const int code = EndRealMachine(message.empty() ? state.code : 0);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  if (const std::string line = TakeRuntimeErrorLine(); !line.empty())
    std::fprintf(stderr, "%s\n", ToText(line).c_str());
  return code;
}

}  // namespace platform
