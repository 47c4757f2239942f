/*
 * Checks how the program finds its own file and its data folder, and how a path is turned into
 * code page 437.
 */
#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFile, InstalledDataFolderBesideTheProgramsFolder) {
  // The program's name and its folder give way to share: /usr/bin leads to /usr/share. Directly
  // below the root there is no folder to drop.
  const struct {
    const char* programFile;
    const char* folder;
  } cases[] = {
      {"/usr/bin/memorandeur", "/usr/share/memorandeur"},
      {"/opt/lern/bin/memorandeur", "/opt/lern/share/memorandeur"},
      {"/home/jörg/.local/bin/memorandeur", "/home/jörg/.local/share/memorandeur"},
      {"/memorandeur", "/share/memorandeur"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::InstalledDataFolder(c.programFile), c.folder) << c.programFile;
}

TEST(ProgramFile, OwnProgramFileIsTheRunningTestProgram) {
  const std::string own = platform::OwnProgramFile();
  // Renaming the test program's build target breaks this line.
  EXPECT_EQ(std::filesystem::path(own).filename(), "platform_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(own));
}

TEST(ProgramFile, DosPathOnlyWhereCodePage437HasEveryCharacter) {
  EXPECT_EQ(platform::DosPath("/usr/share/memorandeur"), "/usr/share/memorandeur");
  EXPECT_EQ(platform::DosPath("/home/jörg"), "/home/j\x94rg");
  // One character without a code empties the whole path.
  EXPECT_EQ(platform::DosPath("/home/日本/BITMAP.PSC"), "");
}
