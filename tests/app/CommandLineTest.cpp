/*
 * Feeds argument lists to CommandLine::Parse and checks the options, exit code and text that come
 * back. Every case goes through one helper that captures both output streams in strings, so no
 * test needs a process or a terminal. A run that may go on yields options; help and bad arguments
 * yield none, and the exit code then tells the two apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

namespace {

using ::testing::HasSubstr;

CommandLine::Result Parse(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
  // Parse receives the whole argument list with the program name first, so {"race"} is passed as
  // {"autodromo", "race"}.
  args.insert(args.begin(), "autodromo");
  std::ostringstream o;
  std::ostringstream e;
  // The last argument is help text supplied by the caller; the help test finds "--window-size" in
  // the output because of it.
  CommandLine::Result result = CommandLine::Parse(args, o, e, "Window options: --window-size WxH\n");
  if (out != nullptr) *out = o.str();
  if (err != nullptr) *err = e.str();
  return result;
}

TEST(CommandLineTest, GameOptions) {
  const auto plain = Parse({});
  // ASSERT, not EXPECT: it leaves the test here, before the lines below dereference an empty
  // optional.
  ASSERT_TRUE(plain.options);
  EXPECT_TRUE(plain.options->wantsWindow());
  EXPECT_TRUE(plain.options->saveDir.empty());
  EXPECT_FALSE(plain.options->race);

  const auto all = Parse({"--headless", "--script", "play.txt", "--save-dir", "/tmp/s", "--backend", "http://h:8620"});
  ASSERT_TRUE(all.options);
  EXPECT_TRUE(all.options->headless);
  EXPECT_EQ(all.options->script, "play.txt");
  EXPECT_EQ(all.options->saveDir, "/tmp/s");
  EXPECT_EQ(all.options->backendUrl, "http://h:8620");
  EXPECT_FALSE(all.options->wantsWindow());

  // "-" looks like the start of an option, yet it must be taken as the value of --script and kept
  // unchanged.
  const auto stdinScript = Parse({"--script", "-"});
  ASSERT_TRUE(stdinScript.options);
  EXPECT_EQ(stdinScript.options->script, "-");
  EXPECT_FALSE(stdinScript.options->wantsWindow()) << "a script runs headless";

  const auto query = Parse({"--has-window"});
  ASSERT_TRUE(query.options);
  EXPECT_TRUE(query.options->hasWindowQuery);
}

TEST(CommandLineTest, RaceOptionsWithDefaults) {
  const auto defaults = Parse({"race"});
  ASSERT_TRUE(defaults.options);
  ASSERT_TRUE(defaults.options->race);
  EXPECT_EQ(defaults.options->race->car, 0);
  EXPECT_EQ(defaults.options->race->track, "barueri");
  EXPECT_EQ(defaults.options->race->layout, "A");
  EXPECT_EQ(defaults.options->race->direction, "original");
  EXPECT_EQ(defaults.options->race->laps, 1);
  // Neither --headless nor --script was given, so the race alone is what turns the window off.
  EXPECT_FALSE(defaults.options->wantsWindow());

  // --save-dir stands after the subcommand here, but its value is read from the outer options and
  // not from the RaceRequest.
  const auto chosen = Parse({"race", "--car", "3", "--track", "registro", "--layout", "B", "--direction", "inverted",
                             "--laps", "5", "--save-dir", "/tmp/s"});
  ASSERT_TRUE(chosen.options && chosen.options->race);
  const RaceRequest& race = *chosen.options->race;
  EXPECT_EQ(race.car, 3);
  EXPECT_EQ(race.track, "registro");
  EXPECT_EQ(race.layout, "B");
  EXPECT_EQ(race.direction, "inverted");
  EXPECT_EQ(race.laps, 5);
  EXPECT_EQ(chosen.options->saveDir, "/tmp/s") << "the game's options reach the race";
}

TEST(CommandLineTest, BadArgumentsEndTheProgramWithAReason) {
  // Each list has one fault. For laps, 0 and 11 are refused, while the tests above accept 1 and 5.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--script"},
      {"race", "--laps", "11"},
      {"race", "--laps", "0"},
      {"race", "--car", "-1"},
      {"race", "--car", "two"},
      {"race", "--track", "monaco"},
      {"race", "--layout", "D"},
      {"race", "--direction", "backwards"},
      {"--backend", "localhost:8620"},
      {"--backend", "ftp://h"},
      // An empty folder would silently be the player's real save.
      {"--save-dir", ""},
      {"race", "--save-dir", ""},
  };
  for (const auto& args : cases) {
    std::string err;
    const auto result = Parse(args, nullptr, &err);
    EXPECT_FALSE(result.options) << args.back();
    // One documented status for every argument error, not the parser's own numbers.
    EXPECT_EQ(result.exitCode, CommandLine::kBadArguments) << args.back();
    EXPECT_FALSE(err.empty()) << args.back();
  }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndTheWindowsOnes) {
  std::string out;
  const auto result = Parse({"--help"}, &out);
  // Help also returns no options, as an error does; exit code 0 marks it as a success.
  EXPECT_FALSE(result.options);
  EXPECT_EQ(result.exitCode, 0);
  for (const char* option : {"--headless", "--script", "--save-dir", "--backend", "race", "--window-size"}) {
    EXPECT_THAT(out, HasSubstr(option));
  }
  EXPECT_THAT(out, HasSubstr("embedded backend in the save folder")) << "--backend says what runs without it";

  std::string raceHelp;
  (void)Parse({"race", "--help"}, &raceHelp);
  for (const char* option : {"--car", "--track", "--layout", "--direction", "--laps"}) {
    EXPECT_THAT(raceHelp, HasSubstr(option));
  }
}

}  // namespace
