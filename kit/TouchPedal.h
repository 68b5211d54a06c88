#pragma once
// A pedal of the touch controls that gives a graded input: the higher the
// finger rests on it, the more gas (or brake), from `minimumInput` at the
// bottom edge to 1 at the top. Sliding the finger changes the input; lifting
// it gives 0.

#include "kit/TouchDrag.h"

class TouchPedal : public TouchDrag {
 public:
  // What the very bottom of the pedal gives: a light touch moves the car.
  float minimumInput = 0.1F;

  [[nodiscard]] float input() const { return pressing() ? input_ : 0.0F; }

 protected:
  void Grabbed(engine::Vector2 position) override { Follow(position); }
  void Moved(engine::Vector2 position) override { Follow(position); }

 private:
  void Follow(engine::Vector2 pointer);

  float input_ = 0;
};
