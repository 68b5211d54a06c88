// A script played in the window: the same answers as headless, each frame
// drawn, and the screenshot command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessGame.h"
#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "app/window/ImageEncoder.h"
#include "app/window/WindowScript.h"
#include "scenes/SceneList.h"
#include "tests/TestFolder.h"

namespace {

// Opens the menu, taps through to the garage and asks about it.
constexpr const char* kScript = R"(waitscene Menu
frames 20
pref get QtdDinheiro
screenshot {shot}
frames 5
scene
)";

// The window draws one engine's world all its life: each game gets a window of its own.
std::unique_ptr<DesktopWindow> OpenWindow() {
  // The last argument 0 keeps a driver the environment already names; otherwise SDL's dummy audio
  // driver is used, so no sound device is needed.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  // The reason for a failure stays in the local string and is dropped, so tests first open a
  // window of their own to decide whether to skip.
  return DesktopWindow::Open({}, why);
}

// Plays a script in a fresh game that saves nothing to disk and returns all the console printed. A
// null window means headless, and a non-null frames gets one added for each frame the console
// runs. The window must outlive the call, because both the attached console and the hook below use
// it.
std::string Play(const std::string& script, DesktopWindow* window, int* frames = nullptr) {
  HeadlessGame game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build());
  if (window != nullptr) WindowScript::Attach(game.console(), *window);
  if (frames != nullptr) {
    // Counted alongside the window's drawing.
    game.console().SetAfterFrame([window, frames, &game] {
      ++*frames;
      if (window != nullptr) window->Present(game.engine());
    });
  }
  // The console is attached and the hook set before the boot, so a frame run from the first script
  // line on is already drawn and counted.
  game.Boot();
  std::istringstream in(script);
  std::ostringstream out;
  game.console().Run(in, out);
  // The hook holds a reference to the local game, so it is taken off before the game is destroyed
  // at the end of this function.
  game.console().SetAfterFrame(nullptr);
  return out.str();
}

TEST(WindowScriptTest, AScriptGivesTheHeadlessAnswersWithEveryFrameDrawnAndSavesScreenshots) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open({}, why);
  // A machine without a display skips the test instead of failing it.
  if (!window) GTEST_SKIP() << "no display to open a window on: " << why;
  const std::filesystem::path folder = TestFolder("autodromo-script-shot");
  std::filesystem::create_directories(folder);
  const std::filesystem::path shot = folder / "menu.png";
  std::string script = kScript;
  // Six is the length of the {shot} placeholder, which gives way to the full path of the picture.
  script.replace(script.find("{shot}"), 6, shot.string());

  const std::string inWindow = Play(script, window.get());
  EXPECT_EQ(inWindow.find("error"), std::string::npos) << inWindow;
  ASSERT_TRUE(std::filesystem::exists(shot));
  // PNG packs a picture of one flat colour into very little, so a size above 10000 bytes shows
  // that something was drawn.
  EXPECT_GT(std::filesystem::file_size(shot), 10000U) << "a blank picture";

  // Headless, the screenshot command is not there; everything else answers alike.
  std::string headlessScript = script;
  // Cuts from the command's first letter through its line break, hence the + 1. Without it an
  // empty line would stay in the script.
  headlessScript.erase(headlessScript.find("screenshot"), headlessScript.find('\n', headlessScript.find("screenshot")) -
                                                              headlessScript.find("screenshot") + 1);
  window.reset();
  // The window is a temporary that lives until the whole comparison ends, so it outlasts the game
  // playing in it.
  EXPECT_EQ(Play(headlessScript, nullptr), Play(headlessScript, OpenWindow().get()));

  int frames = 0;
  Play("frames 12\nwait 0.25\n", OpenWindow().get(), &frames);
  // The wait of 0.25 seconds adds 15 frames at 60 a second to the 12 asked for, 27 in all. The
  // boot adds none to the count.
  EXPECT_EQ(frames, 12 + 15) << "a frame the console ran was not drawn";
  std::filesystem::remove_all(folder);
}

TEST(WindowScriptTest, AScreenshotThatCannotBeSavedIsAConsoleError) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open({}, why);
  if (!window) GTEST_SKIP() << "no display to open a window on: " << why;
  // This window only showed that a display is there. It closes before the loop, where each game
  // opens its own.
  window.reset();
  // Two separate causes: a file extension that is not accepted, and a folder that does not exist.
  for (const char* file : {"shot.jpg", "/no/such/folder/shot.png"}) {
    SCOPED_TRACE(file);
    const std::string out = Play(std::string("frames 2\nscreenshot ") + file + "\n", OpenWindow().get());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It also shows that the frames command printed nothing before the error.
    EXPECT_EQ(out.rfind("error:", 0), 0U) << out;
  }
}

// The window plays on across a restart of the game: it lets go of the old
// run's engine and draws the new one. And the run's status holds the save at
// the end, as headless.
TEST(WindowScriptTest, ARestartInTheWindowDrawsTheNewRunAndALostSaveIsTheRunsStatus) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  if (!DesktopWindow::Open({}, why)) GTEST_SKIP() << "no display to open a window on: " << why;
  const std::filesystem::path folder = TestFolder("autodromo-window-restart");
  // A save left by an earlier run that was cut short would otherwise be loaded here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "save");
  // A plain file stands where the second play needs a folder, so blocker/save cannot be created.
  std::ofstream(folder / "blocker") << "not a folder";
  const std::filesystem::path shot = folder / "menu-again.png";
  const auto play = [&](const std::string& lines, const std::filesystem::path& save, std::string& printed) {
    const std::filesystem::path script = folder / "play.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run reads it.
    std::ofstream(script, std::ios::trunc) << lines;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status =
        WindowScript::Run({}, AppOptions{.script = script.string(), .saveDir = save}, SceneList::Build(), in, out,
                          err, why);
    printed = out.str() + err.str() + (status ? "" : "no window: " + why);
    // No status means no window opened. That becomes -1, and the reason is already in the printed
    // text for the failure message.
    return status.value_or(-1);
  };
  std::string printed;
  EXPECT_EQ(play("waitscene Menu\npref set kept int 5\nrestart\nscene\nwaitscene Menu\nscreenshot " + shot.string() +
                     "\npref get kept\nscene\n",
                 folder / "save", printed),
            Program::kOk)
      << printed;
  // The value set before the restart is read back after it, and the scene is Boot again right
  // after the restart. The prefix also shows that the restart, the waits and the screenshot print
  // nothing.
  EXPECT_THAT(printed, ::testing::StartsWith("0 Boot\nint 5\n1 Menu\n"));
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000U) << "a blank picture";

  // The script line itself succeeds; the status comes from the save at the end.
  EXPECT_EQ(play("pref set kept int 6\n", folder / "blocker" / "save", printed), Program::kNotSaved) << printed;
  EXPECT_THAT(printed, ::testing::HasSubstr("the progress could not be saved"));
  std::filesystem::remove_all(folder);
}

// A script the window cannot read is refused as headless refuses it, before
// any window opens.
TEST(WindowScriptTest, AScriptThatIsAFolderOrMissingIsABadSetup) {
  const std::filesystem::path folder = TestFolder("autodromo-window-script-folder");
  std::filesystem::create_directories(folder);
  // The folder exists but holds no text to read, while the other path does not exist at all. Both
  // must end the same way.
  for (const std::filesystem::path& script : {folder, folder / "missing.txt"}) {
    SCOPED_TRACE(script.string());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    std::string why;
    const std::optional<int> status = WindowScript::Run({}, AppOptions{.script = script.string(), .saveDir = folder},
                                                        SceneList::Build(), in, out, err, why);
    // A status here, with no skip for a missing display, is what shows that the refusal does not
    // depend on a window.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, Program::kBadSetup);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("cannot read the script"));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
