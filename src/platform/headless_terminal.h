// The terminal of the tests: keys from a script, everything shown is readable.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace platform {

// Thrown when the program wants a key that the script does not hold, so a test fails
// instead of waiting forever.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script used up") {}
};

class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(TerminalKind kind = TerminalKind::Colour, bool vga = true)
      : kind_(kind), vga_(vga) {}

  TerminalKind Kind() const override { return kind_; }
  bool HasVga() const override { return vga_; }
  int ReadByte() override;
  void WriteOutput(std::string_view bytes) override { output_.append(bytes); }
  void AttachVideo() override { attached_ = true; }
  // Keeps a copy of the text page it shows.
  void Show() override;
  void Restore() override { restored_ = true; }
  std::string Note() const override { return note_; }

  // Appends console input bytes (an extended key is "\0" followed by its scan code).
  void Type(std::string_view bytes) { script_.insert(script_.end(), bytes.begin(), bytes.end()); }
  std::size_t KeysLeft() const { return script_.size(); }
  const std::string& Output() const { return output_; }
  void ClearOutput() { output_.clear(); }
  int Bells() const;
  bool Attached() const { return attached_; }
  bool Restored() const { return restored_; }
  int Reads() const { return reads_; }
  // The text pages shown (2,000 cells of character and attribute each), in order.
  const std::vector<std::string>& Shown() const { return shown_; }
  void SetNote(std::string note) { note_ = std::move(note); }

 private:
  TerminalKind kind_;
  bool vga_;
  std::deque<char> script_;
  std::string output_;
  bool attached_ = false;
  bool restored_ = false;
  int reads_ = 0;
  std::vector<std::string> shown_;
  std::string note_;
};

}  // namespace platform
