#pragma once
// How the wheel catalogues find their shared asset: the first call of a run
// looks in the run's resources at the catalogue's path (an asset of another
// type there counts as none, with an error) and, when nothing is registered
// there, builds the asset from one list of data/wheels.json and registers
// it. The answer is kept for the rest of the run; a missing or damaged list
// is tried once and then gives no catalogue.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "kit/DRV_ChangableWheels.h"

template <class Catalogue>
class WheelShopCache {
 public:
  [[nodiscard]] static Catalogue* Instance(std::string_view path, std::string_view section) {
    State& state = engine::Engine::current().Get<State>();
    if (state.catalogue) return state.catalogue.get();
    if (engine::Assets::Has(path)) {
      // Load() logs an asset of another type; only a real catalogue is kept.
      if (engine::Assets::Load<Catalogue>(path) != nullptr)
        state.catalogue = engine::Assets::LoadShared<Catalogue>(path);
      return state.catalogue.get();
    }
    if (state.looked) return nullptr;
    state.looked = true;
    auto entries = DRV_ChangableWheels::LoadSection(section);
    if (entries.empty()) return nullptr;
    state.catalogue = std::make_shared<Catalogue>(std::move(entries));
    engine::Assets::Add(std::string(path), state.catalogue);
    return state.catalogue.get();
  }

 private:
  struct State {
    bool looked = false;
    std::shared_ptr<Catalogue> catalogue;
  };
};
