#pragma once
// Puts a replacement in one of an engine's services for as long as it lives,
// then gives the engine back what it had. Tests install their fakes of a port
// with it, so no fake outlives its test.
//
//   auto uploads = std::make_shared<RecordingUploads>();
//   engine::ScopedService<RacingOnline> fake(engine, uploads);

#include <memory>
#include <utility>

#include "engine/Engine.h"

namespace engine {

template <class T>
class ScopedService {
 public:
  ScopedService(Engine& engine, std::shared_ptr<T> replacement)
      : engine_(engine), previous_(engine.Provide<T>(std::move(replacement))) {}
  ~ScopedService() { engine_.Provide<T>(std::move(previous_)); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Engine& engine_;
  std::shared_ptr<T> previous_;
};

}  // namespace engine
