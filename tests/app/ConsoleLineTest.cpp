/*
 * Checks how one line typed at the console is turned into a verb and arguments, and how those are
 * read back as text or numbers. Parsing gives no value for a blank or comment line and throws for
 * an unclosed quote. The accessors throw ConsoleError for missing or malformed arguments, while
 * ParseInt and ParseFloat report a bad number as an empty optional.
 */
#include <gtest/gtest.h>

#include "app/ConsoleError.h"
#include "app/ConsoleLine.h"

namespace {

TEST(ConsoleLineTest, SplitsWordsAndHonoursQuotes) {
  struct Case {
    const char* text;
    std::vector<std::string> words;  // verb first; empty: no command on the line
  };
  // A # starts a comment at the beginning of the line, blanks aside, but is an ordinary character
  // inside a word. An empty pair of quotes still counts as an argument, and a carriage return at
  // the end is dropped, so scripts with Windows line endings work.
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"# a comment", {}},
      {"   # an indented comment", {}},
      {"tap btnComprar", {"tap", "btnComprar"}},
      {"  frames   10  ", {"frames", "10"}},
      {"tap a#b", {"tap", "a#b"}},
      {R"(type field "hello world")", {"type", "field", "hello world"}},
      {R"(type field "say \"hi\" \\ ok")", {"type", "field", R"(say "hi" \ ok)"}},
      {R"(type field "")", {"type", "field", ""}},
      {"press Canvas/Menu/btn 10 -4.5\r", {"press", "Canvas/Menu/btn", "10", "-4.5"}},
  };
  for (const Case& c : cases) {
    const std::optional<ConsoleLine> line = ConsoleLine::Parse(c.text);
    if (c.words.empty()) {
      EXPECT_FALSE(line.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(line.has_value()) << c.text;
    std::vector<std::string> words{line->verb()};
    for (std::size_t i = 0; i < line->argumentCount(); ++i) words.push_back(line->argument(i));
    EXPECT_EQ(words, c.words) << c.text;
  }
}

TEST(ConsoleLineTest, UnclosedQuoteIsAnError) {
  EXPECT_THROW((void)ConsoleLine::Parse(R"(type field "open)"), ConsoleError);
  // The backslash escapes the last quote, so the quoted text is never closed.
  EXPECT_THROW((void)ConsoleLine::Parse(R"(type field "ends in a backslash\")"), ConsoleError);
}

TEST(ConsoleLineTest, RestKeepsInnerBlanksOrUnquotesOneWord) {
  // Arguments count from 0 after the verb: set, nome, string, so rest(3) starts at Ana. Blanks
  // around the text go, the ones inside stay.
  const auto line = ConsoleLine::Parse("pref set nome string  Ana   Maria  ");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->rest(3), "Ana   Maria");
  const auto quoted = ConsoleLine::Parse(R"(type field "  padded ")");
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->rest(1), "  padded ");
  const auto two = ConsoleLine::Parse(R"(type field "a" "b")");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->rest(1), R"("a" "b")") << "several words are taken as typed";
  // This line has arguments 0 to 2, so nothing is left at 3.
  EXPECT_THROW((void)two->rest(3), ConsoleError);
}

TEST(ConsoleLineTest, MissingAndMalformedArgumentsThrowWithAReason) {
  const auto line = ConsoleLine::Parse("slider volume loud");
  ASSERT_TRUE(line);
  // volume is argument 0 and loud is 1, so 2 is past the end; the next two calls find an argument
  // that isn't a number.
  EXPECT_THROW((void)line->argument(2), ConsoleError);
  EXPECT_THROW((void)line->floatArgument(1), ConsoleError);
  EXPECT_THROW((void)line->intArgument(1), ConsoleError);
  EXPECT_THROW(line->expectArguments(3, 3, "slider NAME VALUE"), ConsoleError);
  EXPECT_NO_THROW(line->expectArguments(2, 2, "slider NAME VALUE"));
  try {
    line->expectArguments(0, 1, "x Y");
    // Reached only if nothing was thrown, which would otherwise pass unnoticed.
    FAIL();
  } catch (const ConsoleError& e) {
    EXPECT_STREQ(e.what(), "usage: x Y");
  }
}

TEST(ConsoleLineTest, NumbersAreTheWholeWord) {
  struct IntCase {
    const char* text;
    std::optional<int> value;
  };
  // A single sign is allowed, two are not, and 99999999999 doesn't fit a 32-bit int.
  for (const IntCase& c : {IntCase{"12", 12}, IntCase{"+3", 3}, IntCase{"-4", -4}, IntCase{"0", 0},
                           IntCase{"1.5", std::nullopt}, IntCase{"", std::nullopt}, IntCase{"+-1", std::nullopt},
                           IntCase{"7x", std::nullopt}, IntCase{"99999999999", std::nullopt}}) {
    EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
  }
  struct FloatCase {
    const char* text;
    std::optional<float> value;
  };
  // nan and inf are refused although C's own parsers take them, and 1e999 is beyond the range of a
  // float. The accepted values are exact in binary, so they can be compared with ==.
  for (const FloatCase& c :
       {FloatCase{"0.5", 0.5F}, FloatCase{"-1e3", -1000.0F}, FloatCase{"+2", 2.0F}, FloatCase{"nan", std::nullopt},
        FloatCase{"inf", std::nullopt}, FloatCase{"1e999", std::nullopt}, FloatCase{"1.5x", std::nullopt},
        FloatCase{".", std::nullopt}}) {
    EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
  }
}

}  // namespace
