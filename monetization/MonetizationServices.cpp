/*
 * Looks up the services object by type in a given engine or the current one.
 */
#include "monetization/MonetizationServices.h"

#include "engine/Engine.h"

MonetizationServices& MonetizationServices::Of(engine::Engine& engine) { return engine.Get<MonetizationServices>(); }

MonetizationServices& MonetizationServices::Current() { return Of(engine::Engine::current()); }
