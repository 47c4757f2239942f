#include "app/start/program_start.h"
#include "platform/program_run.h"

int main(int argc, char** argv) { return platform::RunAsProgram(argc, argv, app::ProgramStart); }
