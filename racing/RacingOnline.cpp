/*
 * Both lookups resolve through an engine, so two engines can hold different implementations.
 */
#include "racing/RacingOnline.h"

#include "engine/Engine.h"

RacingOnline& RacingOnline::Of(engine::Engine& engine) { return engine.Get<RacingOnline>(); }

RacingOnline& RacingOnline::Current() { return Of(engine::Engine::current()); }
