/*
 * Numbers objects in creation order and gives each its life token.
 */
#include "engine/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), alive_(std::make_shared<const int>(0)) {}

Object::~Object() = default;

}  // namespace engine
