// The cloud save played in the game's own menu on the embedded backend:
// every record round-trips a full garage; every step of the logout and
// first-login chains failing in turn; two devices; absent, short and
// tampered records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "monetization/MonetizationServices.h"
#include "racing/RacingOnline.h"
#include "services/CredentialStore.h"
#include "tests/TestFolder.h"
#include "tests/app/CloudSaveFixture.h"

namespace {

using cloud_testing::Device;
using cloud_testing::Differences;
using cloud_testing::Snap;
using cloud_testing::Snapshot;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using R = CloudSaveRules;

std::string AllLog() {
  std::string all;
  for (const engine::LogLine& line : engine::Log::Lines()) all += line.message + "\n";
  return all;
}

void Upload(UserProfile& profile, std::string_view key) {
  if (key == R::kProfileData) profile.SetUserData();
  if (key == R::kCarData) profile.SetCarData();
  if (key == R::kMapData) profile.SetMapData();
  if (key == R::kCustomizationData) profile.SetCustomizationData();
  if (key == R::kWheelData) profile.SetWheelData();
  if (key == R::kColorData) profile.SetColorData();
  if (key == R::kLapTimeData) profile.SetLapTimeData();
  if (key == R::kMoneyData) profile.SetMoneyData();
  if (key == R::kConquistaData) profile.SetConquistaData();
}

class CloudRecordRoundTrip : public ::testing::TestWithParam<std::string_view> {};

// Each record, built from a full garage, stored by the backend and read
// back into an empty store, writes every key it carries with the very
// value and type the garage had.
TEST_P(CloudRecordRoundTrip, AFullGarageComesBackBitForBit) {
  const std::string key(GetParam());
  Device device;
  device.Register();
  device.FillFullGarage();
  const Snapshot garage = Snap(device.prefs());
  Upload(device.profile(), key);
  device.Run("backend wait");
  const std::string text = device.CloudRecord(key);
  ASSERT_FALSE(text.empty());
  ::testing::Test::RecordProperty("bytes", static_cast<int>(text.size()));
  std::printf("%s: %zu bytes for a full garage\n", key.c_str(), text.size());

  device.prefs().DeleteAll();
  device.profile().UserDataRetrieved(key, text);
  device.profile().ApplyDownloaded(key);
  const Snapshot restored = Snap(device.prefs());
  EXPECT_GT(restored.size(), 0U);
  EXPECT_THAT(Differences(restored, garage), IsEmpty());
  // What the record carries is built again from the restored store.
  Upload(device.profile(), key);
  device.Run("backend wait");
  EXPECT_EQ(device.CloudRecord(key), text);
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, CloudRecordRoundTrip, ::testing::ValuesIn(R::kRecordNames),
                         [](const auto& p) { return std::string(p.param); });

TEST(CloudSaveTest, TwoDevicesHoldTheSameSaveKeyForKey) {
  const std::filesystem::path root = TestFolder("cloud");
  std::filesystem::remove_all(root);
  const std::filesystem::path database = root / "server" / "backend.db";
  Snapshot made;
  {
    Device a(root / "a", database);
    a.Register();
    a.FillFullGarage();
    made = Snap(a.prefs());
    a.Logout();
    a.Reloaded();
    EXPECT_FALSE(a.client().loggedIn());
    EXPECT_FALSE(a.prefs().HasKey(SaveKeys::kEmail));
    EXPECT_NE(a.prefs().GetInt(SaveKeys::kQtdDinheiro), 123456);
  }
  Snapshot restoredOnB;
  {
    Device b(root / "b", database);
    b.Login();
    b.Reloaded();
    restoredOnB = Snap(b.prefs());
  }
  // Everything the first device had comes back but what is not the cloud's
  // to carry: the car on show (the menu puts car 0 back) and the kit's
  // tuning the player cannot change in the garage.
  for (const std::string& key : Differences(made, restoredOnB)) {
    EXPECT_TRUE(key == SaveKeys::kSelectedIndexCar || key == SaveKeys::kSelectedDRVVehicle2 ||
                key.ends_with(SaveKeys::kDrivetrainModeSuffix))
        << key << " was not restored";
  }
  EXPECT_EQ(restoredOnB.at(std::string(SaveKeys::kQtdDinheiro)).value, "123456");
  {
    // The first device logs in again and restores the same save.
    Device a(root / "a", database);
    a.Login();
    a.Reloaded();
    const Snapshot restoredOnA = Snap(a.prefs());
    EXPECT_EQ(restoredOnA.size(), restoredOnB.size());
    EXPECT_THAT(Differences(restoredOnA, restoredOnB), IsEmpty());
    EXPECT_THAT(Differences(restoredOnB, restoredOnA), IsEmpty());
  }
  std::filesystem::remove_all(root);
}

// The embedded backend, with every record call written down as
// "set KEY" or "get KEY".
class RecordingTransport : public services::BackendTransport {
 public:
  explicit RecordingTransport(std::vector<std::string>& calls) : calls_(calls) {
    std::string error;
    inner_ = services::EmbeddedTransport::Open(":memory:", error);
  }
  void Send(backend::ApiRequest request, Done done) override {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (request.path == "/v1/data/set") {
      for (const auto& [key, value] : body["records"].items()) calls_.push_back("set " + key);
    }
    if (request.path == "/v1/data/get") {
      for (const auto& key : body["keys"]) calls_.push_back("get " + key.get<std::string>());
    }
    inner_->Send(std::move(request), std::move(done));
  }
  void Deliver() override { inner_->Deliver(); }
  [[nodiscard]] int pending() const override { return inner_->pending(); }
  [[nodiscard]] std::string where() const override { return inner_->where(); }

 private:
  std::vector<std::string>& calls_;
  std::unique_ptr<services::EmbeddedTransport> inner_;
};

TEST(CloudSaveTest, TheLogoutAndTheFirstLoginWalkTheRecordsInTheirOrder) {
  std::vector<std::string> calls;
  Device device(std::make_unique<RecordingTransport>(calls));
  device.Register();
  calls.clear();
  device.Logout();
  device.Reloaded();
  EXPECT_EQ(calls, (std::vector<std::string>{"set MoneyData", "set ProfileData", "set MoneyData", "set CarData",
                                             "set MoneyData", "set MapData", "set MoneyData", "set CustomizationData",
                                             "set MoneyData", "set WheelData", "set MoneyData", "set ColorData",
                                             "set LapTimeData", "set ConquistaData"}));
  EXPECT_THAT(AllLog(), HasSubstr("Successful SetData including Conquistas!"));
  calls.clear();
  device.Login();
  device.Reloaded();
  EXPECT_EQ(calls, (std::vector<std::string>{"get ProfileData", "get CarData", "get MapData", "get CustomizationData",
                                             "get WheelData", "get ColorData", "get LapTimeData", "get MoneyData",
                                             "get ConquistaData"}));
}

// The embedded backend whose wallet answers are held back until released,
// as a slow connection may bring them after the answers of later records.
class LateWalletTransport : public services::BackendTransport {
 public:
  LateWalletTransport() {
    std::string error;
    inner_ = services::EmbeddedTransport::Open(":memory:", error);
  }
  void Send(backend::ApiRequest request, Done done) override {
    const bool wallet = request.path == "/v1/data/set" && request.body.find("\"MoneyData\"") != std::string::npos;
    if (!wallet || !holding) {
      inner_->Send(std::move(request), std::move(done));
      return;
    }
    inner_->Send(std::move(request),
                 [this, done](const backend::ApiResponse& answer) { held_.emplace_back(done, answer); });
  }
  void Deliver() override { inner_->Deliver(); }
  [[nodiscard]] int pending() const override { return inner_->pending(); }
  [[nodiscard]] std::string where() const override { return inner_->where(); }
  [[nodiscard]] std::size_t held() const { return held_.size(); }
  // Hands the held answers over; with `fail`, the last one as an error.
  void Release(bool fail) {
    std::vector<std::pair<Done, backend::ApiResponse>> due;
    due.swap(held_);
    if (fail && !due.empty()) {
      due.back().second = {.status = 503, .body = R"({"error":"ServiceUnavailable","message":"late wallet"})"};
    }
    for (auto& [done, answer] : due) done(answer);
  }
  bool holding = false;

 private:
  std::unique_ptr<services::EmbeddedTransport> inner_;
  std::vector<std::pair<Done, backend::ApiResponse>> held_;
};

TEST(CloudSaveTest, TheDeviceSaveIsErasedOnlyOnceEveryWalletUploadIsConfirmed) {
  for (const bool fail : {true, false}) {
    auto owned = std::make_unique<LateWalletTransport>();
    LateWalletTransport& transport = *owned;
    Device device(std::move(owned));
    device.Register();
    device.prefs().SetInt(SaveKeys::kQtdDinheiro, 777);
    transport.holding = true;
    device.Script({"tap btnConta", "tap btnSairConta", "frames 30"});
    // Every record is confirmed, the achievements last; the wallet is not.
    ASSERT_EQ(transport.held(), 6U);
    EXPECT_TRUE(device.prefs().HasKey(SaveKeys::kEmail)) << "erased before the wallet was safe";
    EXPECT_TRUE(device.loadingShown());
    transport.Release(fail);
    device.Run("frames 60");
    EXPECT_FALSE(device.loadingShown());
    EXPECT_EQ(device.prefs().HasKey(SaveKeys::kEmail), fail) << (fail ? "a failed wallet" : "a confirmed wallet");
    EXPECT_EQ(device.prefs().GetInt(SaveKeys::kQtdDinheiro), fail ? 777 : 3000);
  }
}

// ---- every step of the logout failing in turn

struct LogoutFault {
  const char* name;
  std::string_view key;  // the record whose upload fails; empty: the login lapses
  int passing = 0;       // uploads of it let through first
};

void PrintTo(const LogoutFault& fault, std::ostream* out) { *out << fault.name; }

class LogoutFailure : public ::testing::TestWithParam<LogoutFault> {};

TEST_P(LogoutFailure, KeepsTheDeviceSaveHidesTheLoadingScreenAndTheNextLogoutWorks) {
  const LogoutFault fault = GetParam();
  Device device;
  device.Register();
  device.FillFullGarage();
  const Snapshot before = Snap(device.prefs());
  if (fault.key.empty()) {
    device.client().LogOut();  // the login lapsed while the menu was open
  } else {
    device.faults().FailNextUpload(std::string(fault.key), fault.passing);
  }
  device.Logout();
  EXPECT_FALSE(device.loadingShown());
  EXPECT_FALSE(device.manager().deslogarLoading);
  EXPECT_THAT(Differences(before, Snap(device.prefs())), IsEmpty()) << "the device save changed";
  EXPECT_TRUE(device.prefs().HasKey(SaveKeys::kEmail));
  EXPECT_TRUE(services::CredentialStore::Of(device.engine()).Read(std::string(SaveKeys::kPassword)));
  EXPECT_EQ(device.Run("text messageText"),
            std::vector<std::string>{"Não foi possível salvar na nuvem. Seu progresso continua neste aparelho."});

  if (fault.key.empty()) device.Login();  // the same account: nothing is downloaded
  device.Logout();
  device.Reloaded();
  EXPECT_FALSE(device.client().loggedIn());
  EXPECT_FALSE(device.prefs().HasKey(SaveKeys::kEmail));
  EXPECT_FALSE(device.loadingShown());
  device.Login();
  device.Reloaded();
  EXPECT_EQ(device.prefs().GetInt(SaveKeys::kQtdDinheiro), 123456);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, LogoutFailure,
    ::testing::Values(LogoutFault{"ProfileData", R::kProfileData}, LogoutFault{"CarData", R::kCarData},
                      LogoutFault{"MapData", R::kMapData}, LogoutFault{"CustomizationData", R::kCustomizationData},
                      LogoutFault{"WheelData", R::kWheelData}, LogoutFault{"ColorData", R::kColorData},
                      LogoutFault{"LapTimeData", R::kLapTimeData}, LogoutFault{"ConquistaData", R::kConquistaData},
                      LogoutFault{"FirstMoneyData", R::kMoneyData, 0}, LogoutFault{"LastMoneyData", R::kMoneyData, 5},
                      LogoutFault{"LapsedLogin", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- every step of the first-login download failing in turn

class DownloadFailure : public ::testing::TestWithParam<std::string_view> {};

TEST_P(DownloadFailure, ForgetsTheLoginHidesTheLoadingScreenAndTheNextLoginRestoresAll) {
  Device device;
  device.Register();
  device.FillFullGarage();
  const Snapshot made = Snap(device.prefs());
  device.Logout();
  device.Reloaded();
  device.faults().FailNextDownload(std::string(GetParam()));
  device.Login();
  EXPECT_FALSE(device.loadingShown());
  EXPECT_FALSE(device.manager().carregarDadosLogin);
  EXPECT_FALSE(device.client().loggedIn());
  // Without "Email" the next login is a first login again, so the partial
  // save is never uploaded over the cloud copy.
  EXPECT_FALSE(device.prefs().HasKey(SaveKeys::kEmail));
  EXPECT_FALSE(device.prefs().HasKey(SaveKeys::kNuvemId));
  EXPECT_FALSE(services::CredentialStore::Of(device.engine()).Read(std::string(SaveKeys::kPassword)));
  EXPECT_EQ(device.Run("active btnSalvarProgresso"), std::vector<std::string>{"true"});

  device.Login();
  device.Reloaded();
  EXPECT_TRUE(device.client().loggedIn());
  const Snapshot restored = Snap(device.prefs());
  for (const std::string& key : Differences(made, restored)) {
    EXPECT_TRUE(key == SaveKeys::kSelectedIndexCar || key == SaveKeys::kSelectedDRVVehicle2 ||
                key.ends_with(SaveKeys::kDrivetrainModeSuffix))
        << key << " was not restored";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, DownloadFailure, ::testing::ValuesIn(R::kRecordNames),
                         [](const auto& p) { return std::string(p.param); });

// ---- what the cloud may hold

TEST(CloudSaveTest, AbsentRecordsAreSkippedAndTheDownloadStillEnds) {
  Device device;
  // An account whose only record is a profile, as an interrupted
  // registration on another device may leave it.
  device.client().Register("bia@example.com", "segredo2", "Bia", nullptr, nullptr);
  device.Run("backend wait");
  device.Run("backend put ProfileData {\"setQualityPF\":0}");
  device.Run("backend wait");
  device.client().LogOut();
  device.prefs().SetInt(SaveKeys::kQtdDinheiro, 4321);
  device.Script({"tap btnConta", "tap btnSalvarProgresso", "type emailInput bia@example.com",
                 "type passwordInput segredo2", "tap btnLogin", "backend wait"});
  device.Reloaded();
  device.Run("frames 10");
  EXPECT_TRUE(device.client().loggedIn());
  EXPECT_FALSE(device.loadingShown());
  EXPECT_FALSE(device.manager().carregarDadosLogin);
  EXPECT_EQ(device.prefs().GetInt(SaveKeys::kQuality), 0);
  EXPECT_EQ(device.prefs().GetInt(SaveKeys::kQtdDinheiro), 4321) << "an absent wallet must not become 0";
  EXPECT_THAT(AllLog(), HasSubstr("the cloud holds no MoneyData"));
}

TEST(CloudSaveTest, ShortArraysForeignKeysAndBadColoursWriteOnlyWhatIsSound) {
  Device device;
  device.Register();
  const std::string celta = "Celta(Clone)";
  const std::string clio = "Clio(Clone)";
  device.Script({
      // Two cars in the car arrays, and one of them shorter still.
      "backend put CarData {\"potenciaPF\":[11,22],\"torquePF\":[1.5],\"pesoPF\":[],\"isUnlockedPF\":[true,true]}",
      // Wheel lists and their nested per-car arrays cut short.
      "backend put WheelData {\"rodaPersonalizadaNuvem\":[{\"isComprouRodaPersonalizada\":[true]}],"
      "\"indexSelecionarRoda\":[2,1],\"indexRodaPersonalizada\":[5]}",
      // Colours that are not numbers, and too few parts.
      "backend put ColorData {\"materialCarroPF\":[\"RGBA(a, b, c, d)\",\"RGBA(0.5, 1)\"],"
      "\"materialPincaFreioPF\":[\"RGBA(0.500, 0.250, 1.000, 1.000)\"]}",
      // Minutes for every slot of a track but seconds for three.
      "backend put LapTimeData {\"MapsLapTime\":[{\"BestMinutosTxtPF\":[\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\"],"
      "\"BestSegundosTxtPF\":[\"10.000\",\"--. ---\",\"1,234.5\"]}]}",
      // Achievement entries that name the wallet and the account.
      "backend put ConquistaData {\"entries\":[{\"key\":\"QtdDinheiro\",\"value\":999999},{\"key\":\"Email\","
      "\"value\":1},{\"key\":\"Tarefa_barueri_D_1_1\",\"value\":1}]}",
      "backend wait",
  });
  // This device forgets the account, so the next login restores it.
  device.prefs().DeleteKey(SaveKeys::kEmail);
  device.client().LogOut();
  device.Script({"load Menu", "frames 2"});
  const int wallet = device.prefs().GetInt(SaveKeys::kQtdDinheiro);
  device.Login();
  device.Reloaded();
  engine::Prefs& p = device.prefs();
  EXPECT_EQ(p.GetInt("celtapotencia"), 11);
  EXPECT_EQ(p.GetInt("cliopotencia"), 22);
  EXPECT_EQ(p.GetFloat("celtatorque"), 1.5F);
  EXPECT_FALSE(p.HasKey("cliotorque"));
  EXPECT_FALSE(p.HasKey("golpotencia"));
  EXPECT_EQ(p.GetInt(celta + "indexSelecionarRoda"), 2);
  EXPECT_EQ(p.GetInt(celta + "SelectedRoda2"), 5);
  EXPECT_FALSE(p.HasKey(clio + "SelectedRoda2"));
  EXPECT_FALSE(p.HasKey(celta + "rodaComprada2"));
  EXPECT_FALSE(p.HasKey(celta + "ColorCar")) << "a colour of no numbers is stored";
  EXPECT_EQ(PrefsExtension::GetColor(clio + "ColorCar"), engine::Color::black());
  EXPECT_EQ(PrefsExtension::GetColor(celta + "ColorPincaFreio"), (engine::Color{0.5F, 0.25F, 1, 1}));
  EXPECT_EQ(p.GetString("BestTimeMinutosbarueriD11"), "1");
  EXPECT_EQ(p.GetFloat("BestTimeSegundosFloatbarueriD11"), 10.0F);
  EXPECT_EQ(p.GetFloat("BestTimeSegundosFloatbarueriD21"), 99.0F);
  EXPECT_EQ(p.GetFloat("BestTimeSegundosFloatbarueriD12"), 1234.5F);
  EXPECT_EQ(p.GetInt("Tarefa_barueri_D_1_1"), 1);
  EXPECT_EQ(p.GetString(SaveKeys::kEmail), "ana@example.com");
  EXPECT_EQ(p.GetInt(SaveKeys::kQtdDinheiro), wallet) << "an achievement entry reached the wallet";
  EXPECT_THAT(AllLog(), HasSubstr("Invalid saved color string."));
  EXPECT_FALSE(device.loadingShown());
}

TEST(CloudSaveTest, TheSensitivityTravelsWholeAndComesBackAsTheFloatTheSettingsRead) {
  Device device;
  device.Register();
  device.prefs().SetFloat(SaveKeys::kSensitivity, 2.6F);
  device.profile().SetUserData();
  device.Run("backend wait");
  EXPECT_THAT(device.CloudRecord(R::kProfileData), HasSubstr("\"setSensitivityPF\":3,"));
  device.prefs().DeleteKey(SaveKeys::kSensitivity);
  device.profile().UserDataRetrieved(std::string(R::kProfileData), device.CloudRecord(R::kProfileData));
  device.profile().ApplyDownloaded(R::kProfileData);
  EXPECT_EQ(device.prefs().GetType(SaveKeys::kSensitivity), engine::PrefType::Float);
  EXPECT_EQ(device.prefs().GetFloat(SaveKeys::kSensitivity), 3.0F);
}

TEST(CloudSaveTest, TheShopsRewardsAndLapTimerUploadTheirRecordsOnlyWhileLoggedIn) {
  Device device;
  const Snapshot before = Snap(device.prefs());
  for (std::string_view key : R::kRecordNames) Upload(device.profile(), key);
  EXPECT_EQ(device.client().transport().pending(), 0) << "sent while nobody is logged in";
  EXPECT_THAT(Differences(before, Snap(device.prefs())), IsEmpty());
  EXPECT_THAT(Differences(Snap(device.prefs()), before), IsEmpty());

  device.Register();
  device.prefs().SetInt(SaveKeys::kQtdDinheiro, 50000);
  device.Script({"tap btnLojaCarros", "tap btnProximo", "tap btnProximo", "tap btnProximo", "frames 2",
                 "tap pnlLojaCarros/btnComprar", "backend wait"});
  EXPECT_THAT(device.CloudRecord(R::kCarData), HasSubstr("\"isUnlockedPF\":[true,true,true,true,false"));
  EXPECT_EQ(device.CloudRecord(R::kMoneyData), "{\"qntDinheiroPF\":46500}");
  // The lap timer's and the rewards' ports.
  device.prefs().SetInt("Tarefa_barueri_D_1_1", 1);
  RacingOnline::Of(device.engine()).SetConquistaData();
  device.prefs().SetInt(SaveKeys::kYoutube, 1);
  MonetizationServices::Of(device.engine()).SetUserData();
  device.Run("backend wait");
  EXPECT_THAT(device.CloudRecord(R::kConquistaData), HasSubstr("{\"key\":\"Tarefa_barueri_D_1_1\",\"value\":1}"));
  EXPECT_THAT(device.CloudRecord(R::kProfileData), HasSubstr("\"recompensaYoutubePF\":true"));
}

}  // namespace
