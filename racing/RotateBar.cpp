/*
 * Scales the turn by frame time: at speed 3, a 0.5-second step turns 1.5 degrees.
 */
#include "racing/RotateBar.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void RotateBar::Tick() { transform().Rotate(engine::Vector3{0.0F, 0.0F, speed * engine::Time::delta()}); }
