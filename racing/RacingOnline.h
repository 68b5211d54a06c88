#pragma once
// What racing asks of the online layer: the leaderboards, the uploads of the
// cloud save records racing changes, and the stored account password. The
// online layer sits beside racing and is built on top of it, so it puts its
// own RacingOnline in the engine through the game's wiring. The defaults do
// nothing, so racing runs the same with no online layer at all.

#include <string>

namespace engine {
class Engine;
}  // namespace engine

class RacingOnline {
 public:
  virtual ~RacingOnline() = default;

  // This engine's online calls.
  [[nodiscard]] static RacingOnline& Of(engine::Engine& engine);
  // The current engine's.
  [[nodiscard]] static RacingOnline& Current();

  // Submits a lap time in seconds to one leaderboard statistic (the backend
  // manager submits only while a player is logged in).
  virtual void SendLeaderboard(const std::string& /*statistic*/, float /*seconds*/) {}
  // Uploads the achievement record of the cloud save.
  virtual void SetConquistaData() {}
  // Uploads the track-unlock record of the cloud save.
  virtual void SetMapData() {}
  // Forgets the account password kept in the device's protected storage
  // (the progress reset erases the whole save).
  virtual void EraseStoredPassword() {}
};
