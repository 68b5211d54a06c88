/*
 * Operates buttons, sliders, dropdowns, toggles and text fields by console command and checks that
 * the game reacts as it would to a player. The Controls scene stores what its controls report as
 * preferences, so a test can issue a command and then look in the store to see whether the
 * control's handler ran. Queries cover what is shown on screen, refused commands have to leave the
 * store untouched, and the pointer commands split a tap into press, drag and release.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScriptConsole.h"
#include "tests/app/ConsoleFixture.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiConsoleTest : public ConsoleTest {
 protected:
  // Loading here puts each test in the Controls scene before its body starts. It is an EXPECT
  // because GoogleTest's fatal ASSERT macros cannot be used in a constructor.
  UiConsoleTest() { EXPECT_THAT(Run("load Controls"), IsEmpty()); }
};

TEST_F(UiConsoleTest, ControlsAnswerAsToAPlayer) {
  EXPECT_THAT(Run("tap btnOk"), IsEmpty());
  EXPECT_THAT(Run("tap btnOk"), IsEmpty());
  // Two taps give exactly 2, so one tap counts as one click and leaves the button ready for the
  // next.
  EXPECT_EQ(Prefs().GetInt("clicks"), 2);
  EXPECT_THAT(Run("slider volume 0.75"), IsEmpty());
  // An exact comparison works because 0.75 has an exact binary form; a value such as 0.7 would
  // depend on how it was rounded.
  EXPECT_EQ(Prefs().GetFloat("volume"), 0.75F);
  EXPECT_EQ(Ask("value volume"), "0.75");
  EXPECT_THAT(Run("dropdown quality 1"), IsEmpty());
  EXPECT_EQ(Prefs().GetInt("quality"), 1);
  EXPECT_EQ(Ask("value quality"), "1");
  EXPECT_THAT(Run("toggle vibrate 1"), IsEmpty());
  EXPECT_EQ(Prefs().GetInt("vibrate"), 1);
  EXPECT_THAT(Run("tap vibrate"), IsEmpty()) << "a tap flips a toggle";
  EXPECT_EQ(Ask("value vibrate"), "0");
  EXPECT_EQ(Prefs().GetInt("vibrate"), 0);
  // As with pref strings, the text is the rest of the line, so the space needs no quotes.
  EXPECT_THAT(Run("type nome Ana Maria"), IsEmpty());
  EXPECT_EQ(Prefs().GetString("nome"), "Ana Maria");
  EXPECT_THAT(Run("type senha s3cret"), IsEmpty());
  EXPECT_THAT(Run("slider bar 0.5"), IsEmpty());
  EXPECT_EQ(Ask("value bar"), "0.5");
}

TEST_F(UiConsoleTest, QueriesReadWhatTheScreenShows) {
  // The field senha shows one asterisk for each of the six characters typed, since text reads what
  // is displayed and not the content. Being interactable is separate from being active: btnHidden
  // answers true to the first and false to the second. The text of btnOk comes from its child
  // label.
  Play(game.console(), {
                           {"text title", {"Hello"}},
                           {"text btnOk", {"OK"}},
                           {"type senha s3cret", {}},
                           {"text senha", {"******"}},
                           {"type nome Ana", {}},
                           {"text nome", {"Ana"}},
                           {"color title", {"1 0 0 1"}},
                           {"interactable btnOk", {"true"}},
                           {"interactable btnLocked", {"false"}},
                           {"interactable btnHidden", {"true"}},
                           {"active btnHidden", {"false"}},
                           {"text volume", {"error: 'volume' shows no text"}},
                           {"color UI", {"error: 'UI' has no image or text"}},
                           {"interactable title", {"error: 'title' is not a control"}},
                           {"value title", {"error: 'title' has no value"}},
                       });
}

TEST_F(UiConsoleTest, ControlsThatCannotBeOperatedAreErrors) {
  // Values out of range are refused, not clamped: the slider takes 0 to 1, and a dropdown with 2
  // rows takes 0 and 1. The name is resolved first, so an unknown object is reported as missing
  // and not as the wrong kind of control.
  Play(game.console(), {
                           {"tap btnLocked", {"error: 'btnLocked' is not interactable"}},
                           {"tap btnHidden", {"error: 'btnHidden' is not active"}},
                           {"tap title", {"error: 'title' is not a button"}},
                           {"tap nothing", {"error: no object 'nothing'"}},
                           {"slider volume 2", {"error: 2 is outside 0..1"}},
                           {"slider volume loud", {"error: 'loud' is not a number"}},
                           {"slider btnOk 0.5", {"error: 'btnOk' is not a slider"}},
                           {"slider bar -0.5", {"error: -0.5 is outside 0..1"}},
                           {"dropdown quality 2", {"error: 'quality' has no row 2 (it has 2)"}},
                           {"dropdown quality -1", {"error: 'quality' has no row -1 (it has 2)"}},
                           {"toggle vibrate yes", {"error: a toggle is set with 0 or 1"}},
                           {"toggle volume 1", {"error: 'volume' is not a toggle"}},
                           {"type fixed hello", {"error: 'fixed' is read-only"}},
                           {"type nome", {"error: usage: type NAME TEXT"}},
                           {"tap", {"error: usage: tap NAME"}},
                       });
  // Had a refused command reached its control, the handler would have counted a click or created
  // one of these keys.
  EXPECT_EQ(Prefs().GetInt("clicks"), 0);
  EXPECT_FALSE(Prefs().HasKey("volume"));
  EXPECT_FALSE(Prefs().HasKey("quality"));
}

TEST_F(UiConsoleTest, PointerPressesDragsAndReleasesWhereItSays) {
  // The pointer is one shared state across the rows. Moving it from x 300 to 400 raises the slider
  // from 0.5 to 0.75, so 100 units are worth a quarter of the range. After the release, a drag is
  // refused until something is pressed again. At 150 150 the topmost hit is the label inside
  // btnOk, and the message names it by path. The mismatched release of volume must leave btnOk
  // pressed, otherwise the release after it would fail.
  Play(game.console(),
       {
           // The slider follows the pointer from the press on.
           {"press volume 300 320", {}},
           {"value volume", {"0.5"}},
           {"drag volume 400 320", {}},
           {"value volume", {"0.75"}},
           {"release volume 400 320", {}},
           {"drag volume 200 320", {"error: the pointer is not pressed on 'volume'"}},
           // A press must land on what it names.
           {"press volume 150 150", {"error: 'volume' is not under the pointer at 150 150 (UI/btnOk/Text is)"}},
           {"press volume 1500 1000", {"error: 'volume' is not under the pointer at 1500 1000 (nothing is)"}},
           {"press btnOk", {}},
           {"press btnOk", {"error: the pointer is already down; release it first"}},
           {"release volume 200 140", {"error: the pointer is not pressed on 'volume'"}},
           {"release btnOk 200 140", {}},
           {"press btnOk 1 2 3", {"error: usage: press NAME [X Y]"}},
       });
  // The refused second press adds no click; only the completed pair counts.
  EXPECT_EQ(Prefs().GetInt("clicks"), 1) << "press and release over the button click it";
}

}  // namespace
}  // namespace app::testing
