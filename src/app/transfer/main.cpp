// memorandeur-transfer: "--import" and "--export", which memorandeur hands on to this program
// with its command line as it stands.
#include <array>
#include <iostream>

#include "app/start/command_options.h"
#include "app/transfer/transfer_command.h"

int main(int argc, char** argv) {
  constexpr std::array commands = {app::CommandOption{"--import", app::ImportCommand},
                                   app::CommandOption{"--export", app::ExportCommand}};
  if (const auto code = app::RunCommandOption(std::vector<std::string>(argv + 1, argv + argc), commands, std::cout, std::cerr))
    return *code;
  std::cerr << "Aufruf: memorandeur --import … oder memorandeur --export …\n";
  return 2;
}
