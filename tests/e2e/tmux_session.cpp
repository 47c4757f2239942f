/*
 * Runs a program inside a private tmux server, so that a test can type at it and read the screen
 * back. The constructor starts a shell in a fresh directory; that shell records the terminal mode,
 * runs the program, records the mode again and leaves the exit status in a file. Sessions talk to
 * tmux through one client process per call, and the waits poll either such calls or the files in
 * the directory. The pane outlives the program, so its last screen can still be read until the
 * destructor stops the server and removes the directory.
 */
#include "e2e/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

constexpr auto kPollInterval = 50ms;

// Makes one shell word of any text. A quote can't stand inside single quotes, so it closes them,
// adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// The process id keeps test processes running side by side apart, the counter the sessions within
// one process, as when a test opens two windows.
std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  return "memo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "memo-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string RightTrimmed(std::string line) {
  // For a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole line
  // goes. "ab  " gives 1 + 1 = 2 and keeps "ab".
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

template <typename Done>
bool PollUntil(std::chrono::milliseconds timeout, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so the condition is tried at least once even with a timeout of
    // zero, and once more after the last sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunWithoutTerminal(const std::string& dir, const std::string& parameters) {
  // The parameters go in unquoted, so the shell interprets them: a caller may add its own
  // redirection or a second command after ";". The redirections at the end then apply to that last
  // command only.
  const std::string command =
      "cd '" + dir + "' && env -u TERM " + MEMO_PROGRAM + " " + parameters + " </dev/null >out 2>err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunCapture(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    unsetenv("TMUX");  // tests may themselves run inside tmux
    unsetenv("COLORTERM");  // nor does the tester's terminal decide how the pane's colours go
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp failed. _exit skips the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  // While the parent still held the write end, read would never report the end of the output.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Read to the end before waiting: a child with more output than the pipe holds would block, and
  // waitpid with it.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const std::string& term)
    : socket_(UniqueSocket()), dir_(MakeTempDir()) {
  std::string program;
  for (const std::string& part : command) program += Quoted(part) + " ";
  // The status is written last, so that once it is there the terminal mode is there too;
  // the shell then stays, so the pane shows what the program left behind.
  const std::string wrapper = "cd " + Quoted(dir_) +
                              " && stty -a > stty-before.txt 2>&1; TERM=" + Quoted(term) + " " + program +
                              "2>stderr.txt; rc=$?; stty -a > stty.txt 2>&1; echo $rc > exit.tmp; "
                              "mv exit.tmp exit.txt; exec sleep 100000";
  // One client call, with ";" between tmux commands, sets the options before the session exists,
  // so the first pane already starts with them. Without the status line all 25 rows belong to the
  // program.
  Tmux({"start-server", ";",  "set",         "-g", "status",
        "off",          ";",  "set",         "-g", "escape-time",
        "10",           ";",  "set",         "-g", "default-terminal",
        term,           ";",  "set",         "-g", "default-shell",
        "/bin/sh",      ";",  "new-session", "-d", "-s",
        "main",         "-x", "80",          "-y", "25",
        wrapper});
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::error_code ignored;
  // The error_code form doesn't throw on a failed removal, which matters in a destructor.
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  // The socket name picks this session's own server, and /dev/null as configuration keeps the
  // user's settings out.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCapture(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

// With -l the text isn't looked up as key names: "Enter" arrives as five letters.
void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", "main", "-l", text}); }

void TmuxSession::Paste(const std::string& text) {
  // "--" lets the text begin with a dash.
  Tmux({"set-buffer", "-b", "memo", "--", text});
  Tmux({"paste-buffer", "-p", "-d", "-b", "memo", "-t", "main"});
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxSession::KillPane() { Tmux({"kill-pane", "-t", "main"}); }

void TmuxSession::PipeOutput(const std::string& name) {
  // The path is absolute because tmux starts cat, not the shell in the pane. With -o, a second
  // call while a pipe is open closes it and starts none.
  Tmux({"pipe-pane", "-o", "-t", "main", "cat > " + Quoted(dir_ + "/" + name)});
}

std::vector<std::string> TmuxSession::Lines(bool escapes) const {
  // Trailing blanks kept: a text may end in blanks.
  std::vector<std::string> args = {"capture-pane", "-p", "-N", "-t", "main"};
  if (escapes) args.push_back("-e");
  std::istringstream text(Tmux(args));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::string TmuxSession::Screen() const {
  std::string screen;
  // The bar marks the left edge, so leading blanks show in a failure message.
  for (const std::string& line : Lines()) screen += "|" + RightTrimmed(line) + "\n";
  return screen;
}

// The text must lie within one row. Text still on screen from an earlier step matches at once, so
// wait for something the new step brings.
testing::AssertionResult TmuxSession::WaitForText(const std::string& text,
                                                  std::chrono::milliseconds timeout) const {
  const bool found = PollUntil(timeout, [&] {
    for (const std::string& line : Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  });
  if (found) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" did not appear; the screen:\n"
                                     << Screen() << "stderr: " << ReadFile("stderr.txt");
}

// Rows count from 0, and row must not be negative. A row below the screen counts as not yet
// matching.
testing::AssertionResult TmuxSession::WaitForLine(int row, const std::string& text,
                                                  std::chrono::milliseconds timeout) const {
  const bool found = PollUntil(timeout, [&] {
    const std::vector<std::string> lines = Lines();
    return row < static_cast<int>(lines.size()) && RightTrimmed(lines[static_cast<std::size_t>(row)]) == text;
  });
  if (found) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "line " << row << " is not \"" << text << "\"; the screen:\n"
                                     << Screen() << "stderr: " << ReadFile("stderr.txt");
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  // The shell renames the finished file to exit.txt, so it's never seen half written; atoi stops
  // at the line break after the number.
  if (!PollUntil(timeout, [&] { return !ReadFile("exit.txt").empty(); })) return std::nullopt;
  return std::atoi(ReadFile("exit.txt").c_str());
}

std::string TmuxSession::TtyModeBefore() const { return ReadFile("stty-before.txt"); }
// Complete only once WaitForExit has returned a status.
std::string TmuxSession::TtyModeAfterExit() const { return ReadFile("stty.txt"); }

std::string TmuxSession::PaneFormat(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", "main", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

testing::AssertionResult TmuxSession::WaitForFormat(const std::string& format, const std::string& value,
                                                    std::chrono::milliseconds timeout) const {
  if (PollUntil(timeout, [&] { return PaneFormat(format) == value; })) return testing::AssertionSuccess();
  return testing::AssertionFailure() << format << " is \"" << PaneFormat(format) << "\", not \"" << value
                                     << "\"";
}

testing::AssertionResult TmuxSession::WaitForFileText(const std::string& name, const std::string& text,
                                                      std::chrono::milliseconds timeout) const {
  // Searches the file as a whole, so unlike on the screen the text may span line breaks.
  if (PollUntil(timeout, [&] { return ReadFile(name).find(text) != std::string::npos; }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << name << " does not contain \"" << text << "\"";
}

testing::AssertionResult ExitsCleanly(const TmuxSession& s) {
  const std::optional<int> status = s.WaitForExit();
  if (!status) return testing::AssertionFailure() << "the program did not end:\n" << s.Screen();
  if (*status != 0) return testing::AssertionFailure() << "exit status " << *status;
  return testing::AssertionSuccess();
}

std::string TmuxSession::ReadFile(const std::string& name) const { return FileContents(dir_ + "/" + name); }

}  // namespace e2e
