// The fuzz targets. Each takes one input, hands its bytes to a parser of outside bytes and
// uses the result as the program does; it returns the invariant the run broke, empty when all
// held (the sanitizers catch the rest). Shared by the libFuzzer programs and the corpus replay.
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// A learning-set file, loaded from the main menu, then the program run on keys from the input.
std::string ExerciseLoad(std::string_view input);
// A colour file, read as at start and then drawn with in every display mode.
std::string ExerciseColourFile(std::string_view input);
// Terminal bytes through the key decoder, with the terminal's own sequences from the input.
std::string ExerciseKeyDecoder(std::string_view input);
// Template-window lines with colour codes and fields, shown and edited on keys.
std::string ExerciseTemplateText(std::string_view input);
// Loose input through the value parser of each type of typed variable.
std::string ExerciseValues(std::string_view input);
// A stored field text and an answer through the answer check, on its own and on screen.
std::string ExerciseAnswerCheck(std::string_view input);
// A word list as --import reads it, exported and read again.
std::string ExerciseWordList(std::string_view input);
// Cells through the terminal writer for one of several terminals, read back by a terminal emulator.
std::string ExerciseTerminalWriter(std::string_view input);

using Exercise = std::string (*)(std::string_view);
struct Target {
  const char* name;  // also the folder of its seeds under corpus/
  Exercise exercise;
};
inline constexpr Target kTargets[] = {
    {"load", ExerciseLoad},       {"colour", ExerciseColourFile},
    {"keys", ExerciseKeyDecoder}, {"template", ExerciseTemplateText},
    {"values", ExerciseValues},   {"answer", ExerciseAnswerCheck},
    {"words", ExerciseWordList},
    {"writer", ExerciseTerminalWriter},
};

}  // namespace fuzzing
