#pragma once
// The world in 3D, through the scene's primary camera, with OpenGL 3.3 core:
// a sky that fades from the camera's background colour at the top to a pale
// haze at the horizon, the circuit (CircuitMesh), the cars (CarModel) and
// every other mesh renderer as its bounds in its material's colour, lit by
// one sun and fading into the haze with distance. Below the highest quality
// cars cast blob shadows; at the highest, everything casts its shadow
// through a shadow map (ShadowMap).
//
// Needs a current OpenGL 3.3 context for its whole life.

#include <cstddef>
#include <memory>

#include "app/window/CameraMatrices.h"
#include "app/window/ChunkedMesh.h"
#include "app/window/CircuitMesh.h"
#include "app/window/ShadowMap.h"
#include "engine/Math.h"

class WorldRenderer {
 public:
  // From this graphics quality level up the sun's shadows come from a shadow map.
  static constexpr int kShadowMapQuality = 2;
  static constexpr engine::Vector3 kTowardsSun{0.35F, 0.85F, 0.4F};
  // The showroom's studio.
  static constexpr float kTurntableRadius = 3.4F;
  static constexpr float kStudioFloor = 60.0F;  // metres either side of the car
  static constexpr engine::Color kTurntable{0.58F, 0.6F, 0.64F, 1};
  static constexpr engine::Color kTurntableRim{0.85F, 0.86F, 0.9F, 1};
  static constexpr engine::Color kStudioFloorColour{0.2F, 0.21F, 0.24F, 1};
  static constexpr engine::Color kStudioTop{0.07F, 0.08F, 0.1F, 1};
  static constexpr engine::Color kStudioHaze{0.16F, 0.17F, 0.2F, 1};


  // Fails (false, with `error`) when the context cannot compile the shaders.
  bool Init(std::string& error);
  ~WorldRenderer();

  // Draws the world into the bound framebuffer of `windowSize` pixels.
  void Draw(engine::Vector2 windowSize, int qualityLevel);

  [[nodiscard]] const CircuitMesh& circuit() const { return circuit_; }
  // Triangles drawn by the last Draw.
  [[nodiscard]] std::size_t triangles() const { return triangles_; }
  // The last Draw showed the garage's showroom.
  [[nodiscard]] bool studio() const { return studio_; }
  // The camera of the last Draw, when there was one.
  [[nodiscard]] const std::optional<CameraMatrices>& camera() const { return camera_; }

 private:
  struct Buffers;
  void Upload(unsigned vbo, const MeshBuilder& mesh, bool stream);
  void DrawMesh(unsigned vao, std::size_t vertexCount);
  // The cells of the circuit in view of a camera at `eye`.
  void DrawCircuit(const CameraMatrices::Matrix& viewProjection, engine::Vector3 eye);

  unsigned program_ = 0;
  unsigned shadowedProgram_ = 0;
  unsigned skyProgram_ = 0;
  ShadowMap shadowMap_;
  unsigned vao_[3] = {};
  unsigned vbo_[3] = {};  // circuit, moving things, shadows
  unsigned skyVao_ = 0;
  std::size_t triangles_ = 0;
  CircuitMesh circuit_;
  ChunkedMesh chunks_;
  MeshBuilder moving_;
  MeshBuilder shadows_;
  std::optional<CameraMatrices> camera_;
  bool studio_ = false;
};
