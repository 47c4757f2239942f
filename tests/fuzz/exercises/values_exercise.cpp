// Loose input through the value parser of a typed variable whose type the input chooses: each
// type's routine gives its stored form in exactly the element's size (type B at least, when the
// number has more digits than declared), and the element holds its first Size characters.
#include <string>

#include "exercises.h"
#include "exercises/fixed_start.h"
#include "fuzz_input.h"
#include "platform/machine.h"

namespace fuzzing {

namespace {

// A type text such as "B7:2[3]" from three bytes of the input.
std::string TypeText(FuzzInput& in, int& dim) {
  constexpr std::string_view kLetters = "SNBKHTDGLZ";
  std::string text(1, kLetters[in.Byte() % kLetters.size()]);
  text += std::to_string(in.Byte() % 32);
  if (const int decimals = in.Byte() % 8) text += ":" + std::to_string(decimals);
  dim = 1 + in.Byte() % 3;
  return text + "[" + std::to_string(dim) + "]";
}

std::string BrokenValue(const vars::TypedVariable& entry, int index, std::string_view value) {
  const std::string form = vars::NormaliseValue(value, entry);
  const auto size = static_cast<std::size_t>(entry.Size);
  if (entry.TypeCode == vars::kTypeDecimal ? form.size() < size : form.size() != size)
    return "stored form \"" + form + "\" of another size than the element";
  vars::V_SET("wert", index, value);
  if (vars::V_GET("wert", index) != form.substr(0, size))
    return "the element holds other than the stored form";
  return {};
}

}  // namespace

// The input: the type (four bytes), then values (parts) for the elements in turn.
std::string ExerciseValues(std::string_view input) {
  FuzzInput in(input);
  int dim = 1;
  const std::string type = TypeText(in, dim);
  StartLikeTheProgram(platform::TerminalKind::Colour);
  // A type the module refuses ends the program after a key, as it should.
  harness::Keys(" ");
  try {
    vars::DeclareVariable("wert", type);
  } catch (const platform::ProgramEnd&) {
    return {};
  }
  const vars::TypedVariable entry = vars::GetDescriptor("wert");
  for (int index = 1; !in.Empty(); index = index % dim + 1) {
    if (std::string broken = BrokenValue(entry, index, in.Part()); !broken.empty())
      return type + ": " + broken;
  }
  return {};
}

}  // namespace fuzzing
