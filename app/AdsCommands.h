#pragma once
// The console's commands on the adverts, the device's clock and the rentals
// it times, and the pages opened in the browser:
//   clock                          the device's wall clock, "2024-05-01T12:00:00.0000000Z"
//   clock set ISO-TIME             sets it (forward or back), as a player changing the date
//   clock advance SECONDS          moves it by SECONDS (negative: back); no frame runs
//   rentals                        "ka 599.983" per running rental, or "none"
//   ad                             "screen none interstitial ready rewarded loading pending 0"
//   ad show interstitial           what a button showing an interstitial does
//   ad show rewarded KIND          what a rewarded button of reward KIND (1 coins, 2 rental, 3 track) does
//   ad finish, ad skip             the viewer watches the advert on screen to the end, or closes it early
//   ad fill 0..1, ad fail on|off   the simulated network's fill rate, and failure of every load
//   ad latency SECONDS, ad seed N  the simulated network's answer time and its random source
//   opened                         the web addresses opened so far, one per line, or "none"
// All of them work before the first `load`: the clock and the network belong
// to the run, not to a scene. The clock moves only by these commands and by
// frames.

class ScriptConsole;

class AdsCommands {
 public:
  static void Register(ScriptConsole& console);
};
