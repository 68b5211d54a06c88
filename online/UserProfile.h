#pragma once
// The cloud save: the records that mirror the preference store, built from
// it before every upload and written back into it after a download. It sits
// on the account manager's object (NuvemManager sends and fetches the
// records); shops, rewards and the lap timer call its uploads right after
// they write, and the logout and first-login chains walk every record.
//
// The records live as long as the scene: the scene sizes their arrays (one
// slot per car identifier, track and wheel the game knows) and gives the
// part list; a downloaded record replaces the working copy. Builders fill
// only the slots of what the scene holds (the dealership's spawned cars, the
// track menu's tracks, the wheel shops' entries) and leave the rest as the
// record has them.
//
// Appliers never trust a record's shape: an element is written only where
// every array it is read from is long enough, whatever an older or tampered
// client sent; parts, wheels and achievement keys are written only for
// names this game builds itself.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "online/CarData.h"
#include "online/ColorData.h"
#include "online/ConquistaDataContainer.h"
#include "online/CustomizationData.h"
#include "online/LapTimeData.h"
#include "online/MapData.h"
#include "online/MoneyData.h"
#include "online/ProfileData.h"
#include "online/ReceberColorData.h"
#include "online/WheelData.h"

class ComprarRoda;
class ComprarRodaOriginal;
class DRV_CarControllerV3;

// The array lengths of the records, from the scene's catalogues.
struct CloudSaveShape {
  int carSlots = 0;  // one past the highest car identifier
  int trackCount = 0;
  // By indexMap: whether that track has three layouts.
  std::vector<bool> lapTimeTracks;
  int customWheels = 0;
  int originalWheels = 0;
  std::vector<std::string> parts;  // every part's key name, in the shop's order
};

class UserProfile : public engine::Component {
 public:
  static inline engine::Ref<UserProfile> Instance;  // NOLINT(readability-identifier-naming)

  ProfileData profileData;
  CarData carData;
  MapData mapData;
  CustomizationData customizationData;
  WheelData wheelData;
  ColorData colorData;
  ReceberColorData receberColorData;
  LapTimeData lapTimeData;
  MoneyData moneyData;
  engine::Ref<::ComprarRoda> ComprarRoda;                  // NOLINT(readability-identifier-naming)
  engine::Ref<::ComprarRodaOriginal> ComprarRodaOriginal;  // NOLINT(readability-identifier-naming)

  // Sizes every record to the shape, unset colours as the unset colour text.
  void fillFromShape(const CloudSaveShape& shape);

  void Wake() override;
  void Shown() override;
  void Hidden() override;
  void Teardown() override;

  // ---- uploads: each builds its record from the store and sends it (the
  // six marked so in their builders send the wallet just before)
  void SetUserData();
  void SetCarData();
  void SetMapData();
  void SetCustomizationData();
  void SetWheelData();
  void SetColorData();
  void SetLapTimeData();
  void SetConquistaData();
  void SetMoneyData();

  // ---- download
  // Starts the download chain at the profile, without the loading screen.
  void GetUserData();
  // Listener of NuvemManager::OnUserDataRetrieved: takes the downloaded text
  // as the working copy of its record (the achievements are applied at
  // once). An absent or unreadable text leaves the working copy alone.
  void UserDataRetrieved(const std::string& key, const std::optional<std::string>& value);
  // Whether the last download of `key` gave a record that was taken.
  [[nodiscard]] bool Received(std::string_view key) const { return received_.contains(std::string(key)); }
  // Writes the downloaded record of `key` into the store, when one was taken.
  void ApplyDownloaded(std::string_view key);
  void LoadConquistaDataGame(const std::string& json);
  // A colour text as a colour; fewer than four parts log an error and give
  // opaque black.
  [[nodiscard]] static engine::Color StringToColor(const std::string& text);

  // ---- builders (store -> record)
  void ProfileDataGame();
  void CarDataGame();
  void MapDataGame();
  void CustomizationDataGame();
  void WheelDataGame();
  void ColorDataGame();
  void LapTimeDataGame();
  [[nodiscard]] ConquistaDataContainer ConquistaDataGame() const;

  // ---- appliers (record -> store)
  void LoadProfileDataGame();
  void LoadCarDataGame();
  void LoadMapDataGame();
  void LoadCustomizationDataGame();
  void LoadWheelDataGame();
  void LoadColorDataGame();
  void LoadLapTimeDataGame();
  void LoadMoneyDataGame();

  // The keys the achievement record is built from, in its order.
  [[nodiscard]] static std::vector<std::string> ConquistaKeys();

 private:
  // The wallet goes up just before the record it accompanies.
  void WithMoney();
  // Whether the scene holds what the record of `key` is built from; a
  // record built without it would send the scene's empty slots over the
  // cloud copy, so it is not sent (and a logout stops).
  [[nodiscard]] bool Buildable(std::string_view key) const;
  // Builds the record from the store with `build` and sends it, when this
  // scene holds what it is built from.
  template <class Record>
  void BuildAndSend(std::string_view key, void (UserProfile::*build)(), const Record& record);
  static void Send(std::string_view key, const std::string& text);
  // The spawned cars of the scene's dealership, with their identifiers.
  [[nodiscard]] static std::vector<DRV_CarControllerV3*> SpawnedCars();

  std::vector<std::string> parts_;
  std::set<std::string> received_;
  engine::EventToken retrieved_;
  engine::EventToken wheelsChanged_;
  engine::EventToken colorsChanged_;
};
