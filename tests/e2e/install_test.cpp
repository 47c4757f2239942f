// What a packager runs: an install with --strip into a prefix, and the installed program; an
// install into DESTDIR as a distribution's package build makes it, with what the package's
// tools then do to the program (strip, dwz).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

bool HasCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// What a shell command writes, standard error and standard output together.
std::string Output(const std::string& command) { return e2e::RunCapture({"sh", "-c", command + " 2>&1"}); }

// The picture as the terminal shows it, colours and all, from the program started in tmux.
std::string PictureShownBy(const std::string& program) {
  TmuxSession s({program});
  EXPECT_TRUE(WaitForPicture(s)) << program;
  std::string screen;
  for (const std::string& line : s.Lines(true)) screen += line + '\n';
  s.SendKeys({"Space"});
  EXPECT_TRUE(s.WaitForText(e2e::kFreshStatus)) << program;
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0) << program;
  return screen;
}

// One install into DESTDIR with the prefix /usr, unstripped, as dh_auto_install makes it.
class PackageInstall : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/memo-package-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    destdir_ = name;
    const std::string install = "DESTDIR='" + destdir_ + "' '" + MEMO_CMAKE + "' --install '" + MEMO_BUILD_DIR +
                                "' --prefix /usr >'" + destdir_ + "/install.log' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << FileContents(destdir_ + "/install.log");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(destdir_); }

  static std::string Usr() { return destdir_ + "/usr"; }
  static std::string Program() { return Usr() + "/bin/memorandeur"; }
  static std::string Helper() { return Usr() + "/" + MEMO_INSTALLED_HELPER; }

  // A copy of the installed program that command (given the copy's path) rewrites.
  static std::string Rewritten(const std::string& name, const std::string& command) {
    const std::string copy = destdir_ + "/" + name;
    std::filesystem::copy_file(Program(), copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(std::system((command + " '" + copy + "' >/dev/null 2>&1").c_str()), 0) << command;
    return copy;
  }

  // The program that strip or dwz rewrote no longer ends with its picture, and still shows it
  // as the unchanged program does.
  static void ExpectThePicture(const std::string& rewritten) {
    EXPECT_LT(std::filesystem::file_size(rewritten), std::filesystem::file_size(Program()));
    EXPECT_FALSE(PictureBytes(rewritten) == PictureBytes(Program())) << "the tail is still there";
    EXPECT_EQ(PictureShownBy(rewritten), PictureShownBy(Program()));
  }

  static std::string destdir_;
};

std::string PackageInstall::destdir_;

}  // namespace

TEST(InstallE2E, StrippedInstallKeepsThePictureAndShipsTheCompanions) {
  const std::string install = std::string("\"") + MEMO_CMAKE + "\" --install \"" + MEMO_BUILD_DIR +
                              "\" --prefix \"$PWD/usr\" --strip >install.log 2>&1 && exec usr/bin/memorandeur";
  TmuxSession s({"sh", "-c", install});
  ASSERT_TRUE(WaitForPicture(s)) << s.ReadFile("install.log");

  const std::string prefix = s.Directory() + "/usr";
  const std::string installed = prefix + "/bin/memorandeur";
  // Stripped, and still ending with the picture that the build appended.
  EXPECT_LT(std::filesystem::file_size(installed), std::filesystem::file_size(MEMO_PROGRAM));
  EXPECT_TRUE(PictureBytes(installed) == PictureBytes(MEMO_PROGRAM)) << "the picture is not at the end";

  const std::string share = prefix + "/share/memorandeur/";
  EXPECT_EQ(FileContents(share + "BITMAP.PSC"), FileContents(std::string(MEMO_SOURCE_DIR) + "/data/BITMAP.PSC"));
  EXPECT_EQ(FileContents(prefix + "/share/doc/memorandeur/Bedienungsanleitung.txt"), ManualTexts());
  // Where bash-completion loads a command's completion from on first use.
  EXPECT_EQ(FileContents(prefix + "/share/bash-completion/completions/memorandeur"),
            FileContents(std::string(MEMO_SOURCE_DIR) + "/completion/memorandeur"));
  for (const char* example : {"ENGLISCH.LRN", "FRANZ.LRN", "JAHRE.LRN"})
    EXPECT_EQ(FileContents(share + "examples/" + example), FileContents(std::string(MEMO_EXAMPLES_DIR) + "/" + example))
        << example;

  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForText(e2e::kFreshStatus));
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

TEST_F(PackageInstall, ManualPagesRenderWithoutWarnings) {
  if (!HasCommand("man")) GTEST_SKIP() << "man is not installed (man-db)";
  const struct {
    const char* page;
    const char* heading;
  } pages[] = {{"/share/man/man1/memorandeur.1", "DESCRIPTION"}, {"/share/man/de/man1/memorandeur.1", "BESCHREIBUNG"}};
  for (const auto& p : pages) {
    const std::string page = Usr() + p.page;
    ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
    const std::string render = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + page + "'";
    EXPECT_EQ(e2e::RunCapture({"sh", "-c", render + " 2>&1 >/dev/null"}), "") << page;
    const std::string text = Output(render);
    EXPECT_NE(text.find(p.heading), std::string::npos) << text;
    // The places of this installation, filled in by the build.
    EXPECT_NE(text.find("/usr/share/memorandeur/examples"), std::string::npos) << text;
    EXPECT_NE(text.find("/usr/share/doc/memorandeur/Bedienungsanleitung.txt"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("/usr/") + MEMO_INSTALLED_HELPER), std::string::npos) << text;
    EXPECT_EQ(text.find('@'), std::string::npos) << text;
  }
}

// Started from anywhere, the installed program says where its example sets are.
TEST_F(PackageInstall, HelpNamesTheInstalledExamples) {
  const std::string help = Output("cd / && '" + Program() + "' --help");
  const std::string heading = "Beispiel-Lernstoffe";
  const std::size_t at = help.find(heading);
  ASSERT_NE(at, std::string::npos) << help;
  const std::size_t start = help.find("\n  ", at) + 3;
  const std::string folder = help.substr(start, help.find('\n', start) - start);
  EXPECT_EQ(folder, Usr() + "/share/memorandeur/examples");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/ENGLISCH.LRN")) << folder;
  // The program of the build directory has no such folder and names none.
  EXPECT_EQ(Output(std::string(MEMO_PROGRAM) + " --help").find(heading), std::string::npos);
}

TEST_F(PackageInstall, PictureAfterStrip) { ExpectThePicture(Rewritten("stripped", "strip")); }

TEST_F(PackageInstall, PictureAfterDwz) {
  if (!HasCommand("dwz")) GTEST_SKIP() << "dwz is not installed";
  ExpectThePicture(Rewritten("dwz", "dwz"));
}

// What hardening-check looks for: PIE, full RELRO with BIND_NOW, the stack protector.
TEST_F(PackageInstall, ProgramsAreHardened) {
  for (const std::string& program : {Program(), Helper()}) {
    const std::string header = Output("readelf -hlW '" + program + "'");
    EXPECT_NE(header.find("DYN (Position-Independent Executable file)"), std::string::npos) << header;
    EXPECT_NE(header.find("GNU_RELRO"), std::string::npos) << header;
    const std::string dynamic = Output("readelf -dW '" + program + "'");
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << dynamic;
    EXPECT_NE(Output("nm -D '" + program + "'").find("__stack_chk_fail"), std::string::npos) << program;
  }
}

// The libraries of word lists and Anki packages are the helper's alone: the trainer loads
// none of them, not even through another library.
TEST_F(PackageInstall, OnlyTheHelperLoadsTheImportLibraries) {
  const std::string trainer = Output("ldd '" + Program() + "'");
  const std::string helper = Output("ldd '" + Helper() + "'");
  for (const char* library : {"libsqlite3.so", "libzip.so", "libzstd.so", "libicuuc.so", "libicui18n.so"}) {
    EXPECT_EQ(trainer.find(library), std::string::npos) << trainer;
    EXPECT_NE(helper.find(library), std::string::npos) << helper;
  }
  // Nor does it start the C++ standard streams: their locale alone is a tenth of its memory.
  EXPECT_EQ(Output("nm -D '" + Program() + "'").find("_ZNSt8ios_base4InitC1Ev"), std::string::npos);
}

// The installed program hands --import and --export to its helper, found from its own folder
// in a tree that is not where the build meant to install it; a program without its helper
// says so in one line.
TEST_F(PackageInstall, TransferRunsThroughTheInstalledHelper) {
  const std::string work = destdir_ + "/work";
  std::filesystem::create_directory(work);
  const std::string list = std::string(MEMO_SOURCE_DIR) + "/data/examples/FRANZ.TSV";
  EXPECT_EQ(Output("cd '" + work + "' && '" + Program() + "' --import '" + list + "' KURS 2>&1; echo $?"), "0\n");
  EXPECT_EQ(FileContents(work + "/KURS.LRN"), FileContents(std::string(MEMO_EXAMPLES_DIR) + "/FRANZ.LRN"));
  EXPECT_EQ(Output("cd '" + work + "' && '" + Program() + "' --export KURS.LRN | head -n 1 | cut -f 1"),
            "Französisch [Zeile 1, Spalte 2, Länge 74, ungenau]\n");

  const std::string alone = destdir_ + "/alone/bin/memorandeur";
  std::filesystem::create_directories(destdir_ + "/alone/bin");
  std::filesystem::copy_file(Program(), alone);
  EXPECT_EQ(Output("cd '" + work + "' && '" + alone + "' --export KURS.LRN 2>&1; echo $?"),
            "memorandeur: --export braucht das Programm " + destdir_ + "/alone/" + MEMO_INSTALLED_HELPER +
                ", das nicht gestartet werden kann.\n1\n");
}

// Alt-F10 in a folder without BITMAP.PSC takes the installed one.
TEST_F(PackageInstall, HardcopyTakesTheInstalledProlog) {
  TmuxSession s({Program(), "/DIAG"});
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"M-F10"});
  const std::string prolog = FileContents(std::string(MEMO_SOURCE_DIR) + "/data/BITMAP.PSC");
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  while (s.ReadFile("HC1.EPS").find("%%EOF") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string dump = s.ReadFile("HC1.EPS");
  EXPECT_NE(dump.find(prolog.substr(0, prolog.find('\n'))), std::string::npos) << dump.substr(0, 500);
  EXPECT_TRUE(s.WaitForText(e2e::kFreshStatus)) << s.Screen();
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0);
}
