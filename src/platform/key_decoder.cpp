#include "platform/key_decoder.h"

#include <array>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer control sequences are not keys; they are dropped instead of held forever.
constexpr std::size_t kMaxSequence = 32;
// The markers a terminal in bracketed paste mode puts around pasted text: "ESC [ 200 ~"
// before it, "ESC [ 201 ~" after it.
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEnd = "201";
constexpr std::string_view kPasteEndMarker = "\x1b[201~";

// The PC scan codes of one extended key alone and with Shift, Ctrl and Alt.
struct KeyCodes {
  int plain, shift, ctrl, alt;
};

enum Key { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kF1 };

constexpr std::array<KeyCodes, kF1> kEditKeys = {{
    {72, 72, 141, 152},  // Up
    {80, 80, 145, 160},  // Down
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {71, 71, 119, 151},  // Home
    {79, 79, 117, 159},  // End
    {73, 73, 132, 153},  // PgUp
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
}};

// key is a Key, or kF1 + n for the function key F(n + 1), n 0..11.
KeyCodes CodesOf(int key) {
  if (key < kF1) return kEditKeys[static_cast<std::size_t>(key)];
  const int n = key - kF1;
  if (n < 10) return {59 + n, 84 + n, 94 + n, 104 + n};
  return {133 + n - 10, 135 + n - 10, 137 + n - 10, 139 + n - 10};
}

constexpr int kShiftBit = 1;

// The bits of an xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// The PC knows one modifier at a time.
int CodeWithModifier(int key, int bits) {
  const KeyCodes codes = CodesOf(key);
  if (bits & (2 | 8)) return codes.alt;
  if (bits & 4) return codes.ctrl;
  if (bits & 1) return codes.shift;
  return codes.plain;
}

// The key of "ESC [ n ~", or -1.
int TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return kF1 + number - 11;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return kF1 + 5 + number - 17;
    case 23:
    case 24: return kF1 + 10 + number - 23;
    default: return -1;
  }
}

// rxvt and the Linux console send Shift-F3..F10 as the VT220's F13..F20 ("ESC [ 25 ~" ...).
int ShiftedFunctionKey(int number) {
  constexpr std::array<int, 8> kF13ToF20 = {25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kF13ToF20.size(); ++i)
    if (kF13ToF20[i] == number) return kF1 + 2 + static_cast<int>(i);
  return -1;
}

// The key of a final letter shared by "ESC [" and "ESC O" forms, or -1.
int LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return kF1 + final - 'P';
    default: return -1;
  }
}

// Numeric parameters of a control sequence; an empty parameter is 0. Any other byte
// (a private marker) makes the sequence unknown: empty result.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values(1, 0);
  for (const char ch : text) {
    if (ch == ';') {
      values.push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      values.back() = values.back() * 10 + (ch - '0');
      if (values.back() > 9999) return {};
    } else {
      return {};
    }
  }
  return values;
}

// The console bytes of a complete "ESC [ parameters final" sequence; empty when unknown.
std::string CsiKey(std::string_view parameters, char final) {
  const std::vector<int> p = Parameters(parameters);
  if (p.empty()) return {};
  const int second = p.size() > 1 ? p[1] : 1;
  if (final == 'Z') return ExtendedKey(15);
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    // rxvt marks the modifier with the final byte instead of a parameter.
    int bits = ModifierBits(final == '^' ? 5 : final == '$' ? 2 : final == '@' ? 6 : second);
    int key = TildeKey(p[0]);
    if (key < 0 && (key = ShiftedFunctionKey(p[0])) >= 0) bits |= kShiftBit;
    if (key < 0) return {};
    return ExtendedKey(CodeWithModifier(key, bits));
  }
  const int key = LetterKey(final);
  if (key < 0) return {};
  return ExtendedKey(CodeWithModifier(key, ModifierBits(second)));
}

// "ESC O x": cursor and function keys, and the keypad in application mode.
std::string Ss3Key(char final) {
  const int key = LetterKey(final);
  if (key >= 0) return ExtendedKey(CodesOf(key).plain);
  if (final == 'M') return "\r";
  if (final == 'X') return "=";
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return std::string(1, kKeypad[static_cast<std::size_t>(final - 'j')]);
  return {};
}

// Alt with a character key: the scan code of that key on the PC keyboard, or 0.
int AltScan(unsigned char key) {
  constexpr std::string_view kTopRow = "qwertyuiop[]";   // scan codes 16..27
  constexpr std::string_view kHomeRow = "asdfghjkl;'`";  // 30..41
  constexpr std::string_view kLowRow = "\\zxcvbnm,./";   // 43..53
  const char ch = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
  if (const auto i = kTopRow.find(ch); i != std::string_view::npos) return 16 + static_cast<int>(i);
  if (const auto i = kHomeRow.find(ch); i != std::string_view::npos) return 30 + static_cast<int>(i);
  if (const auto i = kLowRow.find(ch); i != std::string_view::npos) return 43 + static_cast<int>(i);
  if (ch >= '1' && ch <= '9') return 120 + ch - '1';
  switch (ch) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case '\x7f':
    case '\b': return 14;
    case '\r': return 28;
    default: return 0;
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  return 0;
}

// A character that code page 437 draws in its control range (← is 27, ♪ is 13) arrives as
// text and must not act as the key of that code. § (21) is no key: the editors insert it.
bool IsControlKey(int code) {
  constexpr int kSection = 21;
  return code < 32 && code != kSection;
}

std::size_t ShortestUtf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void KeyDecoder::AddSequence(std::string_view bytes, std::string_view console) {
  // Only escape sequences: a single byte keeps its own meaning (127 stays Backspace).
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kEsc)
    listed_[std::string(bytes)] = std::string(console);
}

void KeyDecoder::UseCharset(const std::string& charset) {
  charset_.reset();
  if (IsUtf8(charset)) return;
  auto decoder = std::make_unique<CharsetDecoder>(charset);
  if (decoder->Usable()) charset_ = std::move(decoder);
}

void KeyDecoder::Feed(unsigned char byte) {
  pending_ += static_cast<char>(byte);
  Decode();
}

void KeyDecoder::Timeout() {
  if (pasting_) {
    pasting_ = false;
  } else if (pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == kEsc) {
    Emit("\x1b");
  } else if (pending_ == "\x1b\x1b") {
    Emit(pending_);
  } else if (pending_.size() == 2 && static_cast<unsigned char>(pending_[0]) == kEsc) {
    DecodeAlt(static_cast<unsigned char>(pending_[1]));
  }
  pending_.clear();
}

bool KeyDecoder::Waiting() const {
  return pasting_ || (!pending_.empty() && static_cast<unsigned char>(pending_[0]) == kEsc);
}

int KeyDecoder::Next() {
  const int byte = output_.front();
  output_.pop_front();
  return byte;
}

void KeyDecoder::Decode() {
  while (!pending_.empty()) {
    if (pasting_) {
      if (DecodePasted() == Step::NeedMore) return;
      continue;
    }
    const auto byte = static_cast<unsigned char>(pending_[0]);
    if (byte == kEsc) {
      if (DecodeEscape() == Step::NeedMore) return;
    } else if (byte >= 0x80) {
      if (DecodeChar() == Step::NeedMore) return;
    } else {
      Consume(1);
      if (byte == 0x7F || byte == '\b') {
        Emit("\b");
      } else if (byte == '\n' || byte == '\r') {
        Emit("\r");
      } else if (byte == 0) {  // Ctrl-@: on the PC an extended key, so a lone 0 never reaches the program
        Emit(ExtendedKey(3));
      } else {
        Emit(std::string(1, static_cast<char>(byte)));
      }
    }
  }
}

// Pasted text follows the rules of typed text, and a pasted control byte (a line break, a
// tab, an ESC) is no key: a paste never ends an entry or leaves a dialog.
KeyDecoder::Step KeyDecoder::DecodePasted() {
  const auto byte = static_cast<unsigned char>(pending_[0]);
  if (byte >= 0x80) return DecodeChar();
  if (byte == kEsc && pending_.starts_with(kPasteEndMarker)) {
    Consume(kPasteEndMarker.size());
    pasting_ = false;
    return Step::Done;
  }
  if (byte == kEsc && kPasteEndMarker.starts_with(pending_)) return Step::NeedMore;
  Consume(1);
  if (byte >= 32 && byte != 0x7F) Emit(std::string(1, static_cast<char>(byte)));
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::DecodeEscape() {
  if (pending_.size() < 2) return Step::NeedMore;
  if (DecodeListed() == Step::NeedMore) return Step::NeedMore;
  if (pending_.empty() || static_cast<unsigned char>(pending_[0]) != kEsc) return Step::Done;
  const char second = pending_[1];
  if (second == '[') return DecodeCsi();
  if (second == 'O') return DecodeSs3();
  if (static_cast<unsigned char>(second) == kEsc) {
    if (pending_.size() < 3) return Step::NeedMore;
    // rxvt sends Alt with a cursor or function key as ESC and the key: the key alone.
    const bool altKey = pending_[2] == '[' || pending_[2] == 'O';
    Consume(1);
    if (!altKey) Emit("\x1b");
  } else if (static_cast<unsigned char>(second) >= 0x80) {
    Consume(1);  // Alt with a character the PC keyboard cannot combine: the character alone
  } else {
    Consume(2);
    DecodeAlt(static_cast<unsigned char>(second));
  }
  return Step::Done;
}

// Sequences from the terminal description: a complete one is taken, a beginning waits.
KeyDecoder::Step KeyDecoder::DecodeListed() {
  std::size_t longest = 0;
  const std::string* console = nullptr;
  for (const auto& [bytes, key] : listed_) {
    if (pending_.starts_with(bytes) && bytes.size() > longest) {
      longest = bytes.size();
      console = &key;
    } else if (bytes.size() > pending_.size() && bytes.starts_with(pending_)) {
      return Step::NeedMore;
    }
  }
  if (!console) return Step::Done;
  const std::string key = *console;
  Consume(longest);
  Emit(key);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::DecodeCsi() {
  if (pending_.size() < 3) return Step::NeedMore;
  if (pending_[2] == '[') {  // Linux console: ESC [ [ A .. E are F1 .. F5
    if (pending_.size() < 4) return Step::NeedMore;
    const char letter = pending_[3];
    Consume(4);
    if (letter >= 'A' && letter <= 'E') Emit(ExtendedKey(CodesOf(kF1 + letter - 'A').plain));
    return Step::Done;
  }
  std::size_t end = 2;
  while (end < pending_.size() && pending_[end] >= 0x30 && pending_[end] <= 0x3F) ++end;
  if (end == pending_.size()) {
    if (end < kMaxSequence) return Step::NeedMore;
    pending_.clear();  // too long for a key
    return Step::Done;
  }
  const char final = pending_[end];
  if (final != '$' && (final < 0x40 || final > 0x7E)) {
    Consume(end);  // broken off: the parameters go, the byte after them is decoded anew
    return Step::Done;
  }
  const std::string parameters = pending_.substr(2, end - 2);
  Consume(end + 1);
  if (final == '~' && (parameters == kPasteStart || parameters == kPasteEnd)) {
    pasting_ = parameters == kPasteStart;  // the markers themselves are no keys
    return Step::Done;
  }
  Emit(CsiKey(parameters, final));
  return Step::Done;
}

// Older xterms put a modifier between "ESC O" and the letter ("ESC O 5 P" is Ctrl-F1).
KeyDecoder::Step KeyDecoder::DecodeSs3() {
  std::size_t end = 2;
  while (end < pending_.size() && end < 4 && pending_[end] >= '0' && pending_[end] <= '9') ++end;
  if (end == pending_.size()) return Step::NeedMore;
  std::string key;
  if (end == 2) {
    key = Ss3Key(pending_[2]);
  } else if (const int letterKey = LetterKey(pending_[end]); letterKey >= 0) {
    key = ExtendedKey(CodeWithModifier(letterKey, ModifierBits(std::stoi(pending_.substr(2, end - 2)))));
  }
  Consume(end + 1);
  Emit(key);
  return Step::Done;
}

void KeyDecoder::DecodeAlt(unsigned char key) {
  if (const int scan = AltScan(key)) Emit(ExtendedKey(scan));
}

KeyDecoder::Step KeyDecoder::DecodeChar() { return charset_ ? DecodeCharsetChar() : DecodeUtf8Char(); }

KeyDecoder::Step KeyDecoder::DecodeCharsetChar() {
  char32_t c = 0;
  std::size_t length = 0;
  switch (charset_->First(pending_, c, length)) {
    case CharsetDecoder::Result::Incomplete: return Step::NeedMore;
    case CharsetDecoder::Result::Invalid: Consume(1); return Step::Done;
    case CharsetDecoder::Result::Char: break;
  }
  Consume(length);
  EmitChar(c);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::DecodeUtf8Char() {
  const std::size_t length = Utf8Length(static_cast<unsigned char>(pending_[0]));
  if (length == 0) {
    Consume(1);
    return Step::Done;
  }
  for (std::size_t i = 1; i < length && i < pending_.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(pending_[i]))) {
      Consume(i);  // broken off: the next byte starts anew
      return Step::Done;
    }
  }
  if (pending_.size() < length) return Step::NeedMore;
  std::size_t pos = 0;
  const char32_t c = DecodeUtf8(pending_, pos);
  Consume(length);
  // An overlong form is not taken (it could smuggle in a control code).
  if (length == ShortestUtf8Length(c)) EmitChar(c);
  return Step::Done;
}

void KeyDecoder::EmitChar(char32_t c) {
  const int code = Cp437FromUnicode(c);
  if (code >= 0 && !IsControlKey(code)) Emit(std::string(1, static_cast<char>(code)));
}

void KeyDecoder::Emit(std::string_view console) {
  for (const char ch : console) output_.push_back(static_cast<unsigned char>(ch));
}

}  // namespace platform
