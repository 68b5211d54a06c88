#pragma once
// The cloud save of a scene: UserProfile on the account manager's object,
// its records sized from the catalogues (every car identifier, track and
// wheel the game knows) with the upgrade shop's part list, and, in the
// menu, the one-time tuning rewrite of old saves.

class NuvemManager;
class TrackCatalogue;

class CloudSaveBuilder {
 public:
  // The cloud save beside `manager`; the wheel shops of the scene, when it
  // has them, give the wheel entries.
  static void Build(NuvemManager& manager, const TrackCatalogue* tracks);
  // The menu's migration object, which removes itself when done.
  static void BuildMigration();
};
