#pragma once
// The dealership's calls into the layers beside the garage (the race choice
// of the racing code, the cloud save, the paint and wheel shops), which are
// built on top of the kit like the garage and so cannot be called from here
// directly. The layer that owns the callee fills its hook when the game is
// put together (the scene list sets classeCarroChosen to write the race
// carrier; the cloud save sets setCarData); an empty hook does nothing, so
// the dealership runs the same without those layers. Tests set the hooks to
// record the calls.
//
// Everything runs on the main thread; set and clear the hooks there.

#include <functional>
#include <string>

class DRV_CarSelectionExample;
class DRV_HoodCamera;

namespace engine {
class Component;
}  // namespace engine

class GarageCalls {
 public:
  // The class letter of the car the next race uses ("D" .. "S").
  static inline std::function<void(const std::string& classe)> classeCarroChosen;
  // Uploads the car record of the cloud save (after a purchase).
  static inline std::function<void()> setCarData;
  // Whether the rental of the car with this key name runs, and its seconds
  // left (never negative). Empty hooks: no car is rented.
  static inline std::function<bool(const std::string& nomeCar)> isCarRented;
  static inline std::function<double(const std::string& nomeCar)> getRemainingTime;
  // The scene's paint shop, looked up when the dealership starts.
  static inline std::function<engine::Component*()> findPaintShop;
  // The paint shop's every-frame work on the dealership (the wheel-colour
  // mirror), run at the end of the dealership's frame.
  static inline std::function<void(DRV_CarSelectionExample&)> paintShopFrame;
  // Holds the shown car's hood camera where it is before the dealership
  // switches to another car.
  static inline std::function<void(DRV_HoodCamera&)> lockHoodCamera;

  static void ClasseCarroChosen(const std::string& classe);
  static void SetCarData();
  [[nodiscard]] static bool IsCarRented(const std::string& nomeCar);
  [[nodiscard]] static double GetRemainingTime(const std::string& nomeCar);
  [[nodiscard]] static engine::Component* FindPaintShop();
  static void PaintShopFrame(DRV_CarSelectionExample& dealership);
  static void LockHoodCamera(DRV_HoodCamera& hoodCamera);

  // Empties every hook.
  static void Clear();
};
