/*
 * Looks the services up in the current engine on each call and keeps no copy here.
 */
#include "kit/CustomizerServices.h"

#include "engine/Engine.h"

CustomizerServices& CustomizerServices::Current() { return engine::Engine::current().Get<CustomizerServices>(); }
