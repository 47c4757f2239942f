// What a packager runs: an install with --strip into a prefix, and the installed program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/start/startup_picture.h"
#include "e2e/program.h"

namespace {

using e2e::FileContents;
using e2e::TmuxSession;

// The last kPictureBytes bytes of the program file; a shorter file gives the empty text.
std::string PictureBytes(const std::string& program) {
  const std::string contents = FileContents(program);
  return contents.size() < app::kPictureBytes ? "" : contents.substr(contents.size() - app::kPictureBytes);
}

// The manual's source lines without their remarks and colour numbers.
std::string ManualTexts() {
  std::ifstream in(std::string(MEMO_SOURCE_DIR) + "/data/manual.txt");
  std::string texts;
  // The text starts behind the first bar: "17|Hallo" gives "Hallo". A line without a bar is kept
  // whole, because npos + 1 wraps round to 0.
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with('#')) texts += line.substr(line.find('|') + 1) + '\n';
  return texts;
}

// Polls ShowsPicture until kWait has passed; on failure the message carries the screen.
testing::AssertionResult WaitForPicture(const TmuxSession& s) {
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (e2e::ShowsPicture(s)) return testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return testing::AssertionFailure() << "no picture:\n" << s.Screen();
}

}  // namespace

TEST(InstallE2E, StrippedInstallKeepsThePictureAndShipsTheCompanions) {
  // The program starts only when the install succeeded, and exec puts it in the shell's place, so
  // the exit code seen at the end is its own. The installer's output goes to install.log, which a
  // failed wait prints.
  const std::string install = std::string("\"") + MEMO_CMAKE + "\" --install \"" + MEMO_BUILD_DIR +
                              "\" --prefix \"$PWD/usr\" --strip >install.log 2>&1 && exec usr/bin/memorandeur";
  TmuxSession s({"sh", "-c", install});
  ASSERT_TRUE(WaitForPicture(s)) << s.ReadFile("install.log");

  const std::string prefix = s.Directory() + "/usr";
  const std::string installed = prefix + "/bin/memorandeur";
  // Stripped, and still ending with the picture that the build appended.
  EXPECT_LT(std::filesystem::file_size(installed), std::filesystem::file_size(MEMO_PROGRAM));
  // Compared inside EXPECT_TRUE, so a failure does not print the picture's bytes.
  EXPECT_TRUE(PictureBytes(installed) == PictureBytes(MEMO_PROGRAM)) << "the picture is not at the end";

  const std::string share = prefix + "/share/memorandeur/";
  EXPECT_EQ(FileContents(share + "BITMAP.PSC"), FileContents(std::string(MEMO_SOURCE_DIR) + "/data/BITMAP.PSC"));
  // The installed manual must be the source without remark lines and colour numbers.
  EXPECT_EQ(FileContents(share + "Bedienungsanleitung.txt"), ManualTexts());
  for (const char* example : {"ENGLISCH.LRN", "FRANZ.LRN", "JAHRE.LRN"})
    EXPECT_EQ(FileContents(share + "examples/" + example), FileContents(std::string(MEMO_EXAMPLES_DIR) + "/" + example))
        << example;

  // The picture stays until a key is pressed.
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForText(e2e::kFreshStatus));
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0);
}
