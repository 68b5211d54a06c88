/*
 * Sets a blur material's strength once, on waking, in proportion to the screen height.
 */
#include "appearance/BlurScaler.h"

#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

float BlurScaler::ScreenHeight::pixels() const { return engine::Canvas::kHeight; }

void BlurScaler::Wake() {
  const auto* image = sceneObject().Find<engine::Image>();
  engine::Material* material = image != nullptr ? image->material.get() : nullptr;
  // Also keeps the division below from dividing by zero.
  if (material == nullptr || baseHeight <= 0) return;
  const float height = engine::Engine::current().Get<ScreenHeight>().pixels();
  // Strength 2 at base height 500 becomes 4 at height 1000.
  material->SetFloat(kStrengthProperty, baseStrength * (height / baseHeight));
}
