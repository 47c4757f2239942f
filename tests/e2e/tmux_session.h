// A program under test in its own tmux server: an 80 x 25 window, keys sent as tmux key
// names or literal text, the screen read back, and the state the program left behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Generous, for a slow machine running sanitised builds.
inline constexpr std::chrono::milliseconds kWait = 20s;

// Runs a program and returns what it wrote to standard output.
std::string RunCapture(const std::vector<std::string>& argv);
// The bytes of a file (empty when missing).
std::string FileContents(const std::string& path);
// Runs the program under test in dir with no terminal at all (TERM unset, no standard input);
// standard output goes to the file "out" there, standard error to "err". Returns the exit code.
int RunWithoutTerminal(const std::string& dir, const std::string& parameters);

class TmuxSession {
 public:
  // Starts command (program and parameters) with the given TERM in a fresh temporary
  // working directory. The program's standard error goes to the file "stderr.txt" there.
  explicit TmuxSession(const std::vector<std::string>& command, const std::string& term = "tmux-256color");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& Directory() const { return dir_; }

  // Keys by their tmux names ("Up", "F1", "M-p", "q").
  void SendKeys(const std::vector<std::string>& keys);
  // Characters exactly as given (UTF-8).
  void SendText(const std::string& text);
  // Text as a paste from the clipboard: between bracketed paste markers when the program
  // asked for them; line breaks arrive as CR.
  void Paste(const std::string& text);
  void Resize(int cols, int rows);
  // Closes the pane as a closed window does: its terminal hangs up.
  void KillPane();
  // Copies everything the pane receives from now on into the file name in the working directory.
  void PipeOutput(const std::string& name);

  // The visible lines; with escapes, the colours and attributes as escape sequences.
  std::vector<std::string> Lines(bool escapes = false) const;
  std::string Screen() const;

  // Waits until some line contains text.
  testing::AssertionResult WaitForText(const std::string& text,
                                       std::chrono::milliseconds timeout = kWait) const;
  // Waits until line row, without trailing blanks, is exactly text.
  testing::AssertionResult WaitForLine(int row, const std::string& text,
                                       std::chrono::milliseconds timeout = kWait) const;
  // The program's exit status (128 + n after signal n), or nothing when it did not end in time.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kWait) const;
  // "stty -a" of the pane's terminal before the program started and right after it ended.
  std::string TtyModeBefore() const;
  std::string TtyModeAfterExit() const;
  // A tmux format of the pane, e.g. "#{cursor_flag}".
  std::string PaneFormat(const std::string& format) const;
  // Waits until the format has the value (tmux may still be reading the program's last output).
  testing::AssertionResult WaitForFormat(const std::string& format, const std::string& value,
                                         std::chrono::milliseconds timeout = kWait) const;
  // Waits until a file in the working directory contains text.
  testing::AssertionResult WaitForFileText(const std::string& name, const std::string& text,
                                           std::chrono::milliseconds timeout = kWait) const;

  // The contents of a file in the working directory (empty when missing).
  std::string ReadFile(const std::string& name) const;

 private:
  std::string Tmux(const std::vector<std::string>& args) const;

  std::string socket_;
  std::string dir_;
};

// Waits for the program to end, with exit status 0.
testing::AssertionResult ExitsCleanly(const TmuxSession& s);

}  // namespace e2e
