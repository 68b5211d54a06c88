#include "engine/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A negative or NaN length is bad data: the clip then counts as silent.
AudioClip::AudioClip(std::string name, float lengthSeconds, std::string file)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0F, lengthSeconds) : 0.0F),
      file_(std::move(file)) {}

}  // namespace engine
