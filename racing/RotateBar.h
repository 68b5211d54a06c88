#pragma once
// A spinner: turns its object about the view axis at a steady rate.

#include "engine/Component.h"

class RotateBar : public engine::Component {
 public:
  float speed = 3.0F;  // degrees per second

  void Tick() override;
};
