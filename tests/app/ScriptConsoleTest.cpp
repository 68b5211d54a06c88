/*
 * Sends command lines to the script console of a small fixture game and compares what each one
 * prints. Most tests hand Play a list of pairs, a line and the output expected from it, run in
 * order against one game, so a later pair sees the scene, the clock and the objects as the earlier
 * ones left them. A bad command answers with one error line, and the list goes on after it.
 * Simulated time is checked through the `ticks` pref and the engine's realTime, while the stream
 * tests feed whole scripts to the console and check its return value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptConsole.h"
#include "tests/app/ConsoleFixture.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A path without a leading slash may match the tail of a longer one, so `Menu/Item` finds
// Canvas/Menu/Item; a leading slash ties it to the root, so `/Menu/Item` finds nothing. An empty
// segment, as in `Canvas//Item`, is refused as malformed rather than reported as not found.
TEST_F(ConsoleTest, NamesAndPathsFindInactiveObjectsAndRefuseAmbiguity) {
  Play(game.console(),
       {
           {"active Title", {"true"}},
           {"active Shop", {"false"}},
           {"active Shop/Item", {"false"}},
           {"active Menu/Item", {"true"}},
           {"active Canvas/Menu/Item", {"true"}},
           {"active /Canvas/Menu/Item", {"true"}},
           {"active /Menu/Item", {"error: no object '/Menu/Item'"}},
           {"active Item", {"error: 'Item' names 2 objects; use a path: Canvas/Menu/Item, Canvas/Shop/Item"}},
           {"active Nope", {"error: no object 'Nope'"}},
           {"active Canvas//Item", {"error: 'Canvas//Item' is not an object name or path"}},
           {"active", {"error: usage: active NAME"}},
           {"active Title Menu", {"error: usage: active NAME"}},
       });
}

// Blank lines and # comments print nothing at all, not even an empty line. The closing `scene`
// shows that the errors before it left the console working and the scene unchanged.
TEST_F(ConsoleTest, BadLinesPrintOneErrorAndTheConsoleGoesOn) {
  Play(game.console(), {
                           {"", {}},
                           {"# nothing to do", {}},
                           {"fly away", {"error: unknown command 'fly' (help lists them)"}},
                           {R"(active "Title)", {"error: unclosed quote"}},
                           {"frames ten", {"error: 'ten' is not a whole number"}},
                           {"frames -1", {"error: a frame count cannot be negative"}},
                           {"wait -2", {"error: a time cannot be negative"}},
                           {"wait soon", {"error: 'soon' is not a number"}},
                           {"scene", {"0 Fixture"}},
                       });
}

// A wait past the documented hour would run for hours (or, converted to a
// frame count, overflow): each is refused at once and no time passes.
TEST_F(ConsoleTest, WaitsAndFrameCountsAreBoundedToAnHour) {
  // At 60 frames a second an hour is 3600 * 60 = 216000 frames, so 216001 is refused, while a wait
  // of 3600 itself is accepted. The missing `ticks` pref shows that no frame ran during the
  // refusals; the last wait ends early because scene 0 is already active.
  Play(game.console(), {
                           {"wait 1e15", {"error: a time can be at most 3600 s"}},
                           {"wait 3600.5", {"error: a time can be at most 3600 s"}},
                           {"waitfor Title 1e18", {"error: a time can be at most 3600 s"}},
                           {"waitscene 0 1e30", {"error: a time can be at most 3600 s"}},
                           {"frames 999999999", {"error: a frame count can be at most 216000"}},
                           {"frames 216001", {"error: a frame count can be at most 216000"}},
                           {"pref get ticks", {"none"}},
                           {"waitscene 0 3600", {}},
                           {"pref get ticks", {"int 1"}},
                       });
}

// Bytes typed into a command come back in its error line visible, never as
// a NUL or an escape sequence the terminal would act on.
TEST_F(ConsoleTest, ErrorLinesShowRawBytesEscaped) {
  // The first line needs its explicit length of 7, since a plain literal would end at the NUL. The
  // literal after \x9b is split because a hex escape takes in every hex digit that follows, and
  // would swallow the 31. The bytes c2 9b are valid UTF-8 but encode a control character, so they
  // are escaped, while the é of the last case passes through.
  const struct {
    std::string line;
    std::string printed;
  } cases[] = {
      {std::string("tap a\0b", 7), "error: no object 'a\\x00b'"},
      {"tap \x1b[2J\x1b]0;owned\x07", "error: no object '\\x1b[2J\\x1b]0;owned\\x07'"},
      {"tap \xc2\x9b"
       "31m",
       "error: no object '\\xc2\\x9b31m'"},
      {"tap \xff\xfe", "error: no object '\\xff\\xfe'"},
      {"tap \x7f", "error: no object '\\x7f'"},
      {"tap Jos\xc3\xa9", "error: no object 'Jos\xc3\xa9'"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> out = Run(c.line);
    // Stops the test before out[0] is read when nothing was printed.
    ASSERT_EQ(out.size(), 1U) << c.printed;
    EXPECT_EQ(out[0], c.printed);
  }
}

// 3 frames and then 0.5 s * 60 = 30 more give 33 ticks, or 0.55 s of engine time. Reading a pref
// runs no frame, and `frames 0` is accepted as doing nothing.
TEST_F(ConsoleTest, TimeMovesOnlyByFramesAndWaits) {
  Play(game.console(), {
                           {"pref get ticks", {"none"}},
                           {"frames 3", {}},
                           {"pref get ticks", {"int 3"}},
                           {"wait 0.5", {}},
                           {"pref get ticks", {"int 33"}},
                           {"frames 0", {}},
                           {"pref get ticks", {"int 33"}},
                       });
  EXPECT_NEAR(game.engine().time().realTime, 33.0 / 60.0, 1e-6);
}

// The failed half second still counts towards the opener's one second. The ambiguous `Item` is
// refused without waiting out its 1 s limit, otherwise the time checked at the end would be about
// 2 s.
TEST_F(ConsoleTest, WaitforRunsUntilTheObjectShowsOrTheLimit) {
  Play(game.console(), {
                           {"waitfor Shop 0.5", {"error: 'Shop' was not active after 0.5 s"}},
                           {"active Shop", {"false"}},
                           {"waitfor Shop", {}},
                           {"active Shop", {"true"}},
                           {"waitfor Item 1", {"error: 'Item' names 2 objects; use a path: ..."}},
                       });
  // The opener fires one second after its start, in the first frame.
  EXPECT_NEAR(game.engine().time().realTime, 1.0 + 1.0 / 60.0, 0.02);
}

// A number is taken as an index and anything else as a name; with three scenes the valid indexes
// are 0 to 2. A refused load leaves the current scene in place, so the last `waitscene Fixture`
// succeeds.
TEST_F(ConsoleTest, ScenesLoadByIndexOrName) {
  Play(game.console(), {
                           {"scene", {"0 Fixture"}},
                           {"load Other", {}},
                           {"scene", {"1 Other"}},
                           {"active Title", {"error: no object 'Title'"}},
                           {"active Track", {"true"}},
                           {"load 0", {}},
                           {"scene", {"0 Fixture"}},
                           {"load 3", {"error: no scene 3 (the build list has 3 scenes)"}},
                           {"load -1", {"error: no scene -1 (the build list has 3 scenes)"}},
                           {"load Garage", {"error: no scene named 'Garage'"}},
                           {"waitscene Other 0.1", {"error: scene Other was not active after 0.1 s"}},
                           {"waitscene Fixture", {}},
                       });
}

TEST_F(ConsoleTest, WaitsceneFollowsASceneLoadedByTheGame) {
  // The load is asked for directly on the engine, not with `load`, so the console has to notice a
  // change it did not start.
  engine::Scenes::Load(1);
  Play(game.console(), {{"waitscene 1 1", {}}, {"scene", {"1 Other"}}});
}

// The name of the object passed with a message follows it in brackets, and a newline inside a
// message is printed as \n so that one entry stays one line. The second `log` is empty because the
// first consumed the entries.
TEST_F(ConsoleTest, LogPrintsTheNewLinesWithTheirLevel) {
  engine::Log::Info("first");
  engine::Log::Warning("second", &engine::SceneObject::FindNamed("Title")->transform().sceneObject());
  engine::Log::Error("third\nline");
  Play(game.console(), {
                           {"log", {"[info] first", "[warning] second (Title)", "[error] third\\nline"}},
                           {"log", {}},
                       });
}

TEST_F(ConsoleTest, RunReadsToQuitAndCountsFailures) {
  std::istringstream script("scene\nnonsense\n\nactive Title\nquit\nscene\n");
  std::ostringstream out;
  // The return value is the number of failed commands: only `nonsense` counts. The blank line
  // prints nothing, and the `scene` after `quit` is never run.
  EXPECT_EQ(game.console().Run(script, out), 1);
  EXPECT_EQ(out.str(), "0 Fixture\nerror: unknown command 'nonsense' (help lists them)\ntrue\n");
  EXPECT_TRUE(game.console().finished());
}

TEST_F(ConsoleTest, RunStopsWhenTheGameQuits) {
  std::istringstream script("frames 1\nscene\n");
  std::ostringstream out;
  // With the quit already requested, `scene` prints nothing, and a script cut short this way
  // reports no failures.
  game.engine().RequestQuit();
  EXPECT_EQ(game.console().Run(script, out), 0);
  EXPECT_EQ(out.str(), "");
}

TEST_F(ConsoleTest, HelpListsEveryCommandWithItsUsage) {
  const std::vector<std::string> out = Run("help");
  std::string all;
  for (const std::string& l : out) all += l + "\n";
  for (const char* usage :
       {"load INDEX|NAME", "frames N", "wait SECONDS", "pref get KEY", "active NAME", "log", "quit", "scene"}) {
    EXPECT_THAT(all, HasSubstr(usage));
  }
  EXPECT_THAT(Run("help me"), ElementsAre("error: usage: help"));
}

}  // namespace
}  // namespace app::testing
