#pragma once
// Where the game's catalogues live (cars, tracks, parts, translations).

#include <filesystem>

namespace services {

// The directory named by the environment variable AUTODROMO_DATA_DIR when it
// is set and not empty, otherwise the directory fixed at build time (the
// source tree's data/ for a game run from the build tree).
[[nodiscard]] std::filesystem::path DataDir();

}  // namespace services
