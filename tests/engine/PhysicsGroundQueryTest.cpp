// The ground query straight from the broad phase: which of several surfaces
// whose boxes hold a point is the ground there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "tests/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class PhysicsGroundQueryTest : public EngineTest {
 protected:
  Collider& Surface(const std::string& name, float height, std::vector<Vector2> outline) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().setPosition({0, height, 0});
    PolygonCollider& polygon = object.Add<PolygonCollider>();
    polygon.setPoints(std::move(outline));
    polygon.setIsSurface(true);
    return polygon;
  }
  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
  std::string GroundAt(Vector3 p, float maxDrop = 10) {
    const GroundHit hit = world().QueryGround(p, maxDrop);
    return hit.grounded ? hit.collider->sceneObject().name() : "none";
  }
};

TEST_F(PhysicsGroundQueryTest, TheHighestSurfaceHoldingThePointWinsTheLaterMadeOfEqualOnes) {
  const std::vector<Vector2> square = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  Surface("low", 0.0F, square);
  Surface("first", 0.1F, square);
  Surface("second", 0.1F, square);
  // A triangle whose box holds (5, 5) but whose area does not.
  Surface("triangle", 0.5F, {{-10, -10}, {10, -10}, {-10, 10}});
  Surface("high", 0.3F, {{-10, -10}, {0, -10}, {0, 10}, {-10, 10}});
  struct Case {
    Vector3 from;
    float maxDrop;
    std::string ground;
  };
  const Case cases[] = {
      {{5, 1, 5}, 10, "second"},       // equal heights: the later made
      {{-5, 1, -5}, 10, "triangle"},   // inside the triangle, above the rest
      {{-2, 1, 8}, 10, "high"},        // in the triangle's box, not in its area
      {{5, 0.1F, 5}, 10, "second"},    // a top exactly at the point counts
      {{5, 0.05F, 5}, 10, "low"},      // one above the point does not
      {{5, 0.6F, 5}, 0.5F, "second"},  // exactly the drop asked is still reached
      {{5, 0.6F, 5}, 0.4F, "none"},    // further down than asked is not
      {{30, 1, 5}, 10, "none"},        // beside every surface
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " drop " << c.maxDrop);
    EXPECT_EQ(GroundAt(c.from, c.maxDrop), c.ground);
  }
}

}  // namespace
}  // namespace engine::testing
