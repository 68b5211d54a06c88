/*
 * Builds the loading screen alone, with its `inicial` flag set.
 */
#include "scenes/BootScene.h"

#include "scenes/LoadingScreenBuilder.h"

void BootScene::Build() { LoadingScreenBuilder::Build(true); }
