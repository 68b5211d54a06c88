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

// A road piece raised or lowered is found at its new height: a static one
// once it says it moved (as static colliders must), any other by itself at
// the next step; and a piece far out or wider than the grid takes is found
// like any other.
TEST_F(PhysicsGroundQueryTest, SurfacesAreFoundWhereTheyAreNow) {
  const std::vector<Vector2> square = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  Surface("base", 0.0F, square);
  Collider& kept = Surface("static", 0.2F, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  kept.setIsStatic(true);
  Collider& free = Surface("moving", 0.2F, {{-10, -10}, {0, -10}, {0, 0}, {-10, 0}});
  Surface("field", 0.1F, {{-5000, 500}, {5000, 500}, {5000, 700}, {-5000, 700}});
  Surface("far", 0.1F, {{9e5F, 9e5F}, {9e5F + 10, 9e5F}, {9e5F + 10, 9e5F + 10}, {9e5F, 9e5F + 10}});
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(GroundAt({5, 1, 5}), "static");
  EXPECT_EQ(GroundAt({-5, 1, -5}), "moving");
  EXPECT_EQ(GroundAt({3000, 1, 600}), "field");
  EXPECT_EQ(GroundAt({9e5F + 5, 1, 9e5F + 5}), "far");

  kept.transform().setPosition({0, 2.0F, 0});
  kept.MarkMoved();
  free.transform().setPosition({0, 2.0F, 0});
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(GroundAt({5, 1, 5}), "base") << "the static piece is above the point now";
  EXPECT_EQ(GroundAt({-5, 1, -5}), "base") << "and so is the moving one";
  EXPECT_EQ(GroundAt({5, 3, 5}), "static");
  EXPECT_EQ(GroundAt({-5, 3, -5}), "moving");

  // Moved sideways: found where it went, not where it was.
  kept.transform().setPosition({-30, 2.0F, 0});
  kept.MarkMoved();
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(GroundAt({5, 3, 5}), "base");
  EXPECT_EQ(GroundAt({-25, 3, 5}), "static");
}

}  // namespace
}  // namespace engine::testing
