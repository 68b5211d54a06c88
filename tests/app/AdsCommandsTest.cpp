/*
 * Drives the console's clock, advert, rental and opened-link commands, first with no scene loaded
 * and then along whole trips through the game's own scenes. Each script pairs a command with the
 * lines it must print, and an empty list stands for no output. The steps of a script share one
 * game, so every answer depends on the steps above it and their order matters. Time passes through
 * the clock, wait and frames commands, which lets a ten-minute rental run out within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "app/AdsCommands.h"
#include "app/HeadlessGame.h"
#include "scenes/SceneList.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

// [SECTION] answers and errors, before any scene is loaded

TEST_F(ConsoleTest, TheDeviceClockIsSetAndMovedBeforeTheFirstLoad) {
  // Advance takes fractions and negative numbers: 12:00:00 plus 90.5 seconds is 12:01:30.5, and
  // 3600 seconds back from there is 11:01:30.5. Sixty frames move the clock by exactly one second,
  // while loading scene 0 does not move it at all.
  Play(game.console(), {
                           {"clock set 2024-05-01T12:00:00Z", {}},
                           {"clock", {"2024-05-01T12:00:00.0000000Z"}},
                           {"clock advance 90.5", {}},
                           {"clock", {"2024-05-01T12:01:30.5000000Z"}},
                           {"clock advance -3600", {}},
                           {"clock", {"2024-05-01T11:01:30.5000000Z"}},
                           {"clock set 2024-05-01T12:00:00Z", {}},
                           {"frames 60", {}},
                           {"clock", {"2024-05-01T12:00:01.0000000Z"}},
                           {"load 0", {}},
                           {"clock", {"2024-05-01T12:00:01.0000000Z"}},
                       });
  // A time with an offset is refused even though it is well formed, because only the UTC form
  // ending in Z is taken. A missing number and an unknown subcommand each get a usage line of
  // their own.
  for (const auto& [line, error] : std::vector<std::pair<std::string, std::string>>{
           {"clock set amanha", "error: 'amanha' is not a UTC time like 2024-05-01T12:00:00Z"},
           {"clock set 2024-05-01T12:00:00+02:00", "error: '2024-05-01T12:00:00+02:00' is not a UTC time"},
           {"clock advance", "error: usage: clock advance SECONDS"},
           {"clock advance soon", "error:"},
           {"clock back 5", "error: usage: clock [set ISO-TIME | advance SECONDS]"},
       }) {
    const std::vector<std::string> out = Run(line);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(out.size(), 1U) << line;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The table may therefore leave off the end of a message, or ask for no more than
    // "error:".
    EXPECT_EQ(out[0].rfind(error, 0), 0U) << line << " -> " << out[0];
  }
}

// The advert settings can be changed before the menu exists, but showing an advert needs the
// controller that the menu makes.
TEST_F(ConsoleTest, TheAdvertCommandsAnswerBeforeTheFirstLoad) {
  // The fill rate runs from 0 to 1, the latency may be 0 but not negative, and finish and skip
  // need an advert on screen. An unknown kind such as banner gets the usage line even while there
  // is no controller, so the wording is judged before the controller is looked for.
  Play(game.console(), {
                           {"ad", {"screen none interstitial none rewarded none pending 0"}},
                           {"ad fill 0.25", {}},
                           {"ad fail on", {}},
                           {"ad fail off", {}},
                           {"ad latency 0", {}},
                           {"ad seed 7", {}},
                           {"ad finish", {"error: no advert is on screen"}},
                           {"ad skip", {"error: no advert is on screen"}},
                           {"ad fill 1.5", {"error: the fill rate is from 0 to 1"}},
                           {"ad fail maybe", {"error: usage: ad fail on|off"}},
                           {"ad latency -1", {"error: a time cannot be negative"}},
                           {"ad show interstitial", {"error: no advert controller yet (the menu makes it)"}},
                           {"ad show banner", {"error: usage: ad show interstitial | ad show rewarded KIND"}},
                           {"ad dance",
                            {"error: usage: " + std::string("ad [show interstitial | show rewarded KIND | "
                                                            "finish | skip | fill 0..1 | fail on|off | "
                                                            "latency SECONDS | seed N]")}},
                           {"rentals", {"error: no rental component in this scene (the menu has one)"}},
                           {"opened", {"none"}},
                       });
}

// [SECTION] the whole road, in the game's own scenes

class MonetizationRoadTest : public ::testing::Test {
 protected:
  // Boot is not called here. The scripts load scene 0 themselves, which lets the first of them set
  // the clock before any scene has run.
  MonetizationRoadTest() : game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build()) {
    ResetRaceRunState();
  }
  HeadlessGame game;
};

// A locked car rented by an advert, driven in a race, and ended by moving
// the clock on; a second rental cancelled by setting the clock back.
TEST_F(MonetizationRoadTest, ACarRentedByAnAdvertIsDrivenAndEndsWithTheClock) {
  // Opening the advert grants nothing: rentals stays at none until ad finish, which starts 600
  // seconds. One frame later the countdown already reads 09:59. The race leaves the rental alive,
  // and advancing 600 seconds outlasts what is left of it. The clock is looked at during a frame,
  // so each jump is followed by one before the prefs are read. The end of the rental also moves
  // the selection from car 4 back to car 0. In the second rental a single second backwards is
  // enough to cancel it.
  Play(game.console(), {
                           {"clock set 2024-05-01T12:00:00Z", {}},
                           {"load 0", {}},
                           {"waitscene Menu 30", {}},
                           {"wait 1.5", {}},
                           {"ad", {"screen none interstitial ready rewarded ready pending 0"}},
                           {"tap btnLojaCarros", {}},
                           {"tap btnProximo", {}},
                           {"tap btnProximo", {}},
                           {"tap btnProximo", {}},
                           {"tap btnProximo", {}},
                           {"frames 1", {}},
                           {"pref get ka", {"none"}},
                           {"tap pnlLojaCarros/btnAds", {}},
                           {"ad", {"screen rewarded interstitial ready rewarded loading pending 2"}},
                           {"rentals", {"none"}},
                           {"ad finish", {}},
                           {"rentals", {"ka 600.000"}},
                           {"pref get ka_Alugado", {"int 1"}},
                           {"pref get CarrosAlugados", {"string ka"}},
                           {"frames 1", {}},
                           {"text cronometroAlugarTxt", {"09:59"}},
                           {"tap pnlLojaCarros/btnSelecionar", {}},
                           {"pref get SelectedDRVVehicle2", {"int 4"}},
                           {"tap btnJogar", {}},
                           {"tap Map_saopaulo/btnSelecionar", {}},
                           {"tap pnlTracados_saopaulo/btnTracado_saopauloAOriginal", {}},
                           {"waitscene SaoPaulo 30", {}},
                           {"waitfor painelInicial", {}},
                           {"tap btnDiminuirVolta", {}},
                           {"tap btnDiminuirVolta", {}},
                           {"drive auto", {}},
                           {"tap btnConfirmarVolta", {}},
                           {"waitfor painelFinal 600", {}},
                           {"tap btnVoltarMenu", {}},
                           {"waitscene Menu 30", {}},
                           {"pref get ka_Alugado", {"int 1"}},
                           {"clock advance 600", {}},
                           {"frames 1", {}},
                           {"pref get ka_Alugado", {"int 0"}},
                           {"pref get CarrosAlugados", {"none"}},
                           {"pref get SelectedDRVVehicle2", {"int 0"}},
                           {"rentals", {"none"}},
                           // A second rental of the car still on show, cancelled by the
                           // clock set back.
                           {"wait 1.5", {}},
                           {"tap btnLojaCarros", {}},
                           {"frames 1", {}},
                           {"tap pnlLojaCarros/btnAds", {}},
                           {"ad finish", {}},
                           {"pref get ka_Alugado", {"int 1"}},
                           {"clock advance -1", {}},
                           {"frames 1", {}},
                           {"pref get ka_Alugado", {"int 0"}},
                           {"rentals", {"none"}},
                       });
  // Both endings leave ka_Alugado at 0 and the rental list empty, so this warning is what tells
  // the cancelled rental from one that ran out.
  EXPECT_TRUE(engine::Log::Contains("Detectado retrocesso de relogio!", engine::LogLevel::Warning));
}

// Two rewards in one trip: a track that costs an advert watched to its end, and money for visiting
// a social page, paid once however often the page is opened.
TEST_F(MonetizationRoadTest, ATrackUnlockedByAnAdvertAndASocialReward) {
  // Skipping the advert leaves curitiba unset, and the wait after it gives the next advert time to
  // load. Finishing that one stores the track and shows its select button, with the money still at
  // 3000. The two taps on btnYoutube open the address twice but pay once, 3000 + 2500 = 5500. The
  // payment is read after a wait of 1.1 seconds, when the panel has also given way to the
  // Instagram one.
  Play(game.console(), {
                           {"load 0", {}},
                           {"waitscene Menu 30", {}},
                           {"wait 1.5", {}},
                           {"pref get curitiba", {"none"}},
                           {"tap btnJogar", {}},
                           {"tap Map_curitiba/btnAds", {}},
                           {"ad skip", {}},
                           {"pref get curitiba", {"none"}},
                           {"wait 1.5", {}},
                           {"tap Map_curitiba/btnAds", {}},
                           {"ad finish", {}},
                           {"pref get curitiba", {"int 1"}},
                           {"active Map_curitiba/btnSelecionar", {"true"}},
                           {"pref get QtdDinheiro", {"int 3000"}},
                           {"tap btnRedeSocial", {}},
                           {"tap btnYoutube", {}},
                           {"tap btnYoutube", {}},
                           {"opened", {"https://videos.example.org/autodromo", "https://videos.example.org/autodromo"}},
                           {"wait 1.1", {}},
                           {"pref get QtdDinheiro", {"int 5500"}},
                           {"pref get youtube", {"int 1"}},
                           {"active painelYoutube", {"false"}},
                           {"active painelInstagram", {"true"}},
                       });
}

}  // namespace
}  // namespace app::testing
