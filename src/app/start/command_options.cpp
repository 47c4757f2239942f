/*
 * Answers the parameters that are handled without starting the trainer. RunCommandOption looks up
 * the first parameter in a table of commands, passes the remaining ones to the function found
 * there and hands its exit code to Delivered, which also checks that the output got through. Help
 * and version text are written here, while import and export are passed on to the transfer helper.
 * An empty result means that no command was named, which is different from exit code 0.
 */
#include "app/start/command_options.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "app/start/transfer_helper.h"
#include "platform/program_file.h"

namespace app {

namespace {

// The parameters after the command's own name.
using Arguments = std::vector<std::string>;

// The example sets of an installed program; empty for one that is not installed.
std::string InstalledExamples() {
  const std::string folder = platform::InstalledDataFolder(platform::OwnProgramFile());
  std::error_code error;
  // The overload with an error code returns false instead of throwing when the folder cannot be
  // examined, so help still appears, just without the examples.
  return !folder.empty() && std::filesystem::is_directory(folder + "/examples", error) ? folder + "/examples" : "";
}

int ShowUsage(const Arguments&, std::ostream& out, std::ostream&) {
  out << "Aufruf: memorandeur [Parameter]\n"
         "Startet den Lerntrainer im aktuellen Verzeichnis.\n"
         "\n"
         "Parameter (Groß- und Kleinschreibung gleichgültig):\n"
         "  CO80, /CO80                Farbbildschirm\n"
         "  BW80, /BW80, MO80, /MO80   Monochrombildschirm\n"
         "  COLOR, /COLOR              Farbattribute\n"
         "  MONO, /MONO                Monochromattribute (doppelte Rahmen)\n"
         "  ANSI, /ANSI, WIN, /WIN     Bildschirm über Escape-Sequenzen:\n"
         "                             das Programm startet nicht\n"
         "  /NAME:name                 Grundname der Farbdatei (name.VID)\n"
         "  /DIAG                      Diagnosemodus: zeigt die Module beim Start,\n"
         "                             wartet auf eine Taste (ESC beendet) und schaltet\n"
         "                             die Bildschirmkopie mit Alt-F9 und Alt-F10 ein\n"
         "\n"
         "Ohne Bildschirmparameter: Farbe auf einem Terminal mit Farben, sonst monochrom;\n"
         "monochrom auch, wenn die Umgebungsvariable NO_COLOR gesetzt und nicht leer ist.\n"
         "Spätere Parameter gehen früheren vor, unbekannte werden übergangen.\n"
         "\n"
         "Als erster Parameter, ohne das Programm zu starten:\n"
         "  -h, --help, --version      diese Hilfe, die Version\n"
         "  --import WÖRTER.tsv NAME   NAME.LRN aus Wortliste oder Anki-Paket (.apkg);\n"
         "    dahinter: --force (ersetzen), --no-header, --labels A,B,…, --html, --split\n"
         "  --export NAME.LRN          Wortliste (--format anki, --no-header) ausgeben\n";
  // The folder is looked up at the time of the call, because it depends on where the running
  // program file lies.
  if (const std::string examples = InstalledExamples(); !examples.empty())
    out << "\nBeispiel-Lernstoffe (zum Laden in das aktuelle Verzeichnis kopieren):\n  " << examples << "\n";
  return 0;
}

// The first line as GNU programs give it: command, package, version.
constexpr std::string_view kVersionText =
    "memorandeur (Ravu Memorandeur) 1.20se\n"
    "Copyright (C) 2026-2027 the memorandeur developers\n"
    "Lizenz MIT <https://opensource.org/licenses/MIT>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

int ShowVersion(const Arguments&, std::ostream& out, std::ostream&) {
  out << kVersionText;
  return 0;
}

// Only the error stream is handed on. The out parameter is there because every entry of the
// command table must have the same signature.
int RunImport(const Arguments& arguments, std::ostream&, std::ostream& err) {
  return RunTransferHelper("--import", arguments, err);
}

int RunExport(const Arguments& arguments, std::ostream&, std::ostream& err) {
  return RunTransferHelper("--export", arguments, err);
}

// Names are compared exactly, including case, so each spelling that is to work needs its own
// entry; -h and --help share one function.
constexpr std::array kCommandOptions = {
    CommandOption{"--help", ShowUsage},
    CommandOption{"-h", ShowUsage},
    CommandOption{"--version", ShowVersion},
    CommandOption{"--import", RunImport},
    CommandOption{"--export", RunExport},
};

// An answer that did not reach standard output (a full disk, a closed pipe) is a failure.
int Delivered(int code, std::ostream& out, std::ostream& err) {
  // Output may still sit in the stream's buffer, so a full disk can first show up at the flush:
  // ShowVersion returns 0, the flush fails and the result becomes 1. A command that already failed
  // keeps its own code, and no second message is added.
  if (code != 0 || out.flush()) return code;
  err << "memorandeur: die Ausgabe kann nicht geschrieben werden.\n";
  return 1;
}

// The command of commands that the first parameter names, or none.
const CommandOption* Named(const std::vector<std::string>& parameters, std::span<const CommandOption> commands) {
  // front() on an empty vector is undefined, so a start without parameters has to leave here.
  if (parameters.empty()) return nullptr;
  for (const CommandOption& option : commands)
    if (parameters.front() == option.name) return &option;
  return nullptr;
}

}  // namespace

std::optional<int> RunCommandOption(const std::vector<std::string>& parameters, std::span<const CommandOption> commands,
                                    std::ostream& out, std::ostream& err) {
  const CommandOption* option = Named(parameters, commands);
  if (!option) return std::nullopt;
  // begin() + 1 is valid because a match in Named proves that there is at least one parameter;
  // with "--help" alone the arguments are simply empty. The command runs before Delivered is
  // entered, so its flush covers everything written to out.
  return Delivered(option->run(Arguments(parameters.begin() + 1, parameters.end()), out, err), out, err);
}

bool IsCommandOption(const std::vector<std::string>& parameters) { return Named(parameters, kCommandOptions); }

std::optional<int> RunCommandOption(const std::vector<std::string>& parameters, std::ostream& out,
                                    std::ostream& err) {
  // The additional table argument selects the overload above, so this is no recursion.
  return RunCommandOption(parameters, kCommandOptions, out, err);
}

}  // namespace app
