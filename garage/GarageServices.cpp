/*
 * Looks the services up in an engine; Current() is Of() on the current engine.
 */
#include "garage/GarageServices.h"

#include "engine/Engine.h"

GarageServices& GarageServices::Of(engine::Engine& engine) { return engine.Get<GarageServices>(); }

GarageServices& GarageServices::Current() { return Of(engine::Engine::current()); }
