#pragma once
// Marks a wheel copy that fitting put under a car's wheel model, and names
// the model it came from. The next fit on that wheel replaces it.

#include <string>

#include "engine/Component.h"

class FittedWheel : public engine::Component {
 public:
  std::string modelName;
};
