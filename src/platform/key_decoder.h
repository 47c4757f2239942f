// Turns the bytes a terminal sends for key presses into the PC's console input bytes:
// an ordinary key is its code page 437 byte, an extended key is 0 followed by its scan code.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal_charset.h"

namespace platform {

// The console bytes of an extended key: 0 and the scan code.
inline std::string ExtendedKey(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

class KeyDecoder {
 public:
  // An escape sequence the terminal's description lists for a key; it takes precedence over
  // the built-in xterm forms. console is what the key yields (e.g. "\0\x48"s for Up).
  void AddSequence(std::string_view bytes, std::string_view console);
  // Characters come in charset (they come in UTF-8 until this is called).
  void UseCharset(const std::string& charset);

  // One byte from the terminal.
  void Feed(unsigned char byte);
  // No further byte arrived within the short wait: an unfinished sequence is taken as it
  // stands (a lone ESC is the Escape key, ESC and one byte an Alt key), anything else is dropped.
  // A paste whose end marker did not come is over.
  void Timeout();

  // An unfinished escape sequence is held, or a paste is under way; the caller waits briefly
  // for more and then calls Timeout(). The rest of a character's bytes is waited for as long
  // as it takes: a slow line may part them.
  bool Waiting() const;
  bool HasOutput() const { return !output_.empty(); }
  // The next console byte; only when HasOutput().
  int Next();

 private:
  enum class Step { Done, NeedMore };

  void Decode();
  Step DecodePasted();
  Step DecodeEscape();
  Step DecodeChar();
  Step DecodeUtf8Char();
  Step DecodeCharsetChar();
  void EmitChar(char32_t c);
  Step DecodeListed();
  Step DecodeCsi();
  Step DecodeSs3();
  void DecodeAlt(unsigned char key);
  void Emit(std::string_view console);
  void Consume(std::size_t count) { pending_.erase(0, count); }

  std::string pending_;
  // Between the terminal's paste markers (bracketed paste) only text is taken.
  bool pasting_ = false;
  std::deque<unsigned char> output_;
  std::map<std::string, std::string, std::less<>> listed_;
  std::unique_ptr<CharsetDecoder> charset_;  // none for UTF-8
};

}  // namespace platform
