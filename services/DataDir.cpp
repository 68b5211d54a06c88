#include "services/DataDir.h"

#include <cstdlib>

#ifndef AUTODROMO_DATA_DIR_DEFAULT
#define AUTODROMO_DATA_DIR_DEFAULT "data"
#endif

namespace services {

std::filesystem::path DataDir() {
  // An installed game, a test or a player's mod points the game elsewhere
  // without a rebuild.
  const char* fromEnvironment = std::getenv("AUTODROMO_DATA_DIR");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return AUTODROMO_DATA_DIR_DEFAULT;
}

}  // namespace services
