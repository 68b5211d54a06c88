#pragma once
// Asks the network for adverts of one kind and hears its answers: an advert
// ready to show, or why there is none. Answers come during a later frame.

#include <memory>
#include <string>

#include "engine/Event.h"
#include "services/Advert.h"

namespace services {

class AdLoader {
 public:
  explicit AdLoader(AdKind kind) : kind_(kind) {}
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  [[nodiscard]] AdKind kind() const { return kind_; }

  engine::Event<std::shared_ptr<Advert>> onLoaded;
  engine::Event<std::string> onLoadFailed;  // why

 private:
  AdKind kind_;
};

}  // namespace services
