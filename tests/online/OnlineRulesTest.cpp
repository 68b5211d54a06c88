// The arithmetic of the boards and the error texts.

#include <gtest/gtest.h>

#include "online/OnlineRules.h"

TEST(OnlineRulesTest, LapValuesAreMinusTheRoundedMillisecondsHalvesToEven) {
  struct Case {
    float seconds;
    int value;
  };
  const Case cases[] = {
      {83.456F, -83456},
      {61.005F, -61005},
      // 0.0625 × 1000 = 62.5 exactly in single precision: to the even 62.
      {0.0625F, -62},
      {0.1875F, -188},  // 187.5: to the even 188
      {30.0F, -30000},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlineRules::StatisticValue(c.seconds), c.value) << c.seconds;
}

TEST(OnlineRulesTest, TimeTextShowsMinutesSecondsAndThousandths) {
  // 83456 ms holds one full minute of 60000, and the remaining 23456 ms print as 23 and 456.
  // Seconds are padded to two digits and thousandths to three, as 7 ms shows, while minutes take
  // as many digits as they need.
  const std::pair<int, const char*> cases[] = {
      {83456, "1:23.456"}, {61005, "1:01.005"}, {59999, "0:59.999"}, {600000, "10:00.000"}, {7, "0:00.007"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(OnlineRules::TimeText(ms), text) << ms;
}

TEST(OnlineRulesTest, TheAroundListPutsThePlayer45thOnceFarEnoughDown) {
  const struct {
    // Places count from 0. From 45 on the list starts at p - 44, so for 100 it starts at 56 and
    // the player sits at index 44, the 45th row. Smaller places would start below 0 and are held
    // there.
    int p, start, count;
  } cases[] = {{0, 0, 50}, {10, 0, 50}, {43, 0, 50}, {44, 0, 50}, {45, 1, 50}, {100, 56, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(OnlineRules::AroundStart(c.p), c.start) << c.p;
    EXPECT_EQ(OnlineRules::AroundCount(c.p), c.count) << c.p;
  }
}

TEST(OnlineRulesTest, TheAroundListsScrollBarRestsByThePlayersPlace) {
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(0, 0, 50), 1.0F);
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(9, 9, 50), 1.0F);
  // 20 / 45.4 is about 0.44, so the bar rests near 0.56, where 1 is the top of the list.
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(20, 20, 50), 1.0F - 20.0F / 45.4F);
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(49, 49, 50), 0.0F);  // the ratio passes 1
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(20, 3, 2), 1.0F);    // a negative ratio
  EXPECT_FLOAT_EQ(OnlineRules::AroundScroll(50, 44, 50), 0.0F);
}

TEST(OnlineRulesTest, AnErrorShowsItsDetailsJoinedOrElseItsMessage) {
  services::BackendError withDetails{
      .message = "Invalid input parameters",
      .details = services::BackendError::Details{{"Password", {"Too short."}}, {"Email", {"Not valid.", "Taken."}}}};
  EXPECT_EQ(OnlineRules::ErrorText(withDetails), "Too short.Not valid.Taken.");
  // The choice hangs on whether details are set, not on what they hold: with an empty set the
  // message still isn't used.
  withDetails.details = services::BackendError::Details{};
  EXPECT_EQ(OnlineRules::ErrorText(withDetails), "");
  EXPECT_EQ(OnlineRules::ErrorText({.message = "Invalid e-mail address or password"}),
            "Invalid e-mail address or password");
}

TEST(OnlineRulesTest, RedactionStrikesOutEverySecret) {
  EXPECT_EQ(OnlineRules::Redacted("code=abc and abc again", {"abc", ""}), "code=*** and *** again");
  // The accented letter takes two bytes in UTF-8, so a byte count would give 4.
  EXPECT_EQ(OnlineRules::Characters("Zé!"), 3U);
}
