/*
 * Draws the scene in 3D with OpenGL 3.3: the circuit, cars and other meshes, lit and hazed, with
 * the sky behind. Init compiles the programs and lays out three vertex buffers: 0 holds the
 * circuit, 1 what is rebuilt each frame, 2 the blob shadows. Draw then picks the camera, refills
 * the buffers, renders the shadow map when the quality asks for one, and paints the picture from
 * the same buffers. Init has to succeed first, and all of it, the destructor included, needs the
 * GL context to be current.
 */
#include "app/window/WorldRenderer.h"

#include <cmath>
#include <string>

#include "app/window/CarAppearance.h"
#include "app/window/CarModel.h"
#include "app/window/DriverHud.h"
#include "app/window/GlHeaders.h"
#include "app/window/ShaderProgram.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/ShowroomCamera.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// No version line here: Init puts one in front, with SHADOWED defined for the second build. The
// locations 0 to 3 match the attributes set up there. The light runs from 0.5 for a face edge-on
// to the sun to 1.05 for one square to it.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPattern;
uniform mat4 uViewProjection;
uniform vec3 uSun;
out vec3 vWorld;
out vec4 vColor;
flat out int vPattern;
#ifdef SHADOWED
uniform mat4 uLight;
out vec4 vLight;
#endif
void main() {
  vWorld = aPosition;
#ifdef SHADOWED
  // Looked up a little off the surface on its sunny side: a face turned to
  // the sun is not shaded by itself, one turned away is shaded by what is
  // behind it (the faces are not wound one way, so the side is the sun's).
  vec3 n = normalize(aNormal);
  if (dot(n, uSun) < 0.0) n = -n;
  vLight = uLight * vec4(aPosition + n * 0.1, 1.0);
#endif
  // Every face is flat, so its light is the same at each corner: lit here,
  // once a vertex, rather than once a pixel. The sun lights either face (the
  // meshes are not wound one way).
  float light = 0.5 + 0.55 * abs(dot(normalize(aNormal), uSun));
  vColor = vec4(aColor.rgb * light, aColor.a);
  vPattern = int(aPattern + 0.5);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The ground's patterns added, and hazed with distance.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec4 vColor;
flat in int vPattern;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform float uHazeDensity;
#ifdef SHADOWED
in vec4 vLight;
uniform sampler2DShadow uShadow;
#endif
out vec4 fragColor;
// A hash of a cell without sines: a software renderer spends many
// instructions on each sine, and this runs for most of the screen.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
void main() {
  vec3 c = vColor.rgb;
  if (vPattern == 1) {          // asphalt: fine grain and patches
    c *= 0.93 + 0.14 * hash(floor(vWorld.xz * 3.0)) + 0.05 * hash(floor(vWorld.xz * 0.25));
  } else if (vPattern == 2) {   // grass: mown stripes and tufts
    float stripe = mod(floor((vWorld.x + vWorld.z) / 5.0), 2.0);
    c *= 0.93 + 0.1 * stripe + 0.06 * hash(floor(vWorld.xz * 1.5));
  } else if (vPattern == 3) {   // gravel: coarse grain
    c *= 0.8 + 0.35 * hash(floor(vWorld.xz * 6.0));
  }
#ifdef SHADOWED
  vec3 l = vLight.xyz * 0.5 + 0.5;
  c *= mix(0.62, 1.0, texture(uShadow, l));
#endif
  float haze = 1.0 - exp(-length(vWorld - uEye) * uHazeDensity);
  fragColor = vec4(mix(c, uHaze, haze), vColor.a);
}
)";

// One triangle larger than the window, made from the vertex number alone: 0, 1 and 2 give (-1,
// -1), (3, -1) and (-1, 3), which covers the screen from -1 to 1 without a buffer.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vScreen = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vScreen;
uniform float uHorizon;
uniform vec3 uZenith;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  float t = clamp((vScreen.y - uHorizon) * 1.4, 0.0, 1.0);
  fragColor = vec4(mix(uHaze, uZenith, sqrt(t)), 1.0);
}
)";

// The studio's key light: above and a little to the right of the viewer.
Vector3 StudioLight(const CameraMatrices& camera) {
  const Vector3 back = camera.forward() * -1.0F;
  const Vector3 right = Vector3::Cross(Vector3::up(), back).normalized();
  return (back * 0.55F + right * 0.35F + Vector3::up() * 0.75F).normalized();
}

// Pales the sky's colour: black gives (0.55, 0.6, 0.65) and white (0.9, 0.9, 0.95).
Color Haze(Color sky) { return {0.55F + 0.35F * sky.r, 0.6F + 0.3F * sky.g, 0.65F + 0.3F * sky.b, 1}; }

}  // namespace

// Stops at the first program or map that fails, with the reason in error; the destructor skips the
// ids still 0.
bool WorldRenderer::Init(std::string& error) {
  const std::string plain = "#version 330 core\n";
  const std::string shadowed = plain + "#define SHADOWED\n";
  program_ = ShaderProgram::Link((plain + kVertex).c_str(), (plain + kFragment).c_str(), error);
  if (program_ == 0) return false;
  shadowedProgram_ = ShaderProgram::Link((shadowed + kVertex).c_str(), (shadowed + kFragment).c_str(), error);
  if (shadowedProgram_ == 0) return false;
  if (!shadowMap_.Init(error)) return false;
  skyProgram_ = ShaderProgram::Link(kSkyVertex, kSkyFragment, error);
  if (skyProgram_ == 0) return false;
  glGenVertexArrays(3, vao_);
  glGenBuffers(3, vbo_);
  for (int i = 0; i < 3; ++i) {
    glBindVertexArray(vao_[i]);
    // The attribute pointers below record the buffer bound at the time, so each array needs its
    // own buffer bound first. Later uploads refill the same buffer and leave this layout valid.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, pattern)));
  }
  // It has no attributes, but the core profile draws nothing without a vertex array bound.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  return true;
}

WorldRenderer::~WorldRenderer() {
  if (program_ != 0) glDeleteProgram(program_);
  if (shadowedProgram_ != 0) glDeleteProgram(shadowedProgram_);
  if (skyProgram_ != 0) glDeleteProgram(skyProgram_);
  if (vao_[0] != 0) glDeleteVertexArrays(3, vao_);
  if (vbo_[0] != 0) glDeleteBuffers(3, vbo_);
  if (skyVao_ != 0) glDeleteVertexArrays(1, &skyVao_);
}

void WorldRenderer::Upload(unsigned vbo, const MeshBuilder& mesh, bool stream) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Replaces the whole contents, and an empty mesh leaves an empty buffer, so nothing of the last
  // frame remains.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().empty() ? nullptr : mesh.vertices().data(), stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

void WorldRenderer::DrawMesh(unsigned vao, std::size_t vertexCount) {
  if (vertexCount == 0) return;
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
  triangles_ += vertexCount / 3;
}

// Draws the chunks that the given view can see, in the order the list gives them, in one call. The
// ranges (0, 300) and (900, 150) become first {0, 900} and count {300, 150} and add 150 triangles.
void WorldRenderer::DrawCircuit(const CameraMatrices::Matrix& viewProjection, Vector3 eye) {
  const std::vector<ChunkedMesh::Range> ranges = chunks_.Visible(viewProjection, eye);
  if (ranges.empty()) return;
  std::vector<GLint> first;
  std::vector<GLsizei> count;
  first.reserve(ranges.size());
  count.reserve(ranges.size());
  for (const ChunkedMesh::Range& r : ranges) {
    first.push_back(static_cast<GLint>(r.first));
    count.push_back(static_cast<GLsizei>(r.count));
    triangles_ += r.count / 3;
  }
  glBindVertexArray(vao_[0]);
  glMultiDrawArrays(GL_TRIANGLES, first.data(), count.data(), static_cast<GLsizei>(ranges.size()));
}

void WorldRenderer::Draw(Vector2 windowSize, int qualityLevel) {
  // The count covers the whole frame, so with a shadow map the moving meshes are counted twice,
  // once per pass.
  triangles_ = 0;
  // Stays empty when the scene has no camera; the frame is then just the cleared window.
  camera_.reset();
  glViewport(0, 0, static_cast<GLsizei>(windowSize.x), static_cast<GLsizei>(windowSize.y));
  const engine::Camera* camera = engine::Camera::primary();
  Color sky = camera != nullptr ? camera->backgroundColor : Color{0.1F, 0.11F, 0.13F, 1};
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) return;
  camera_ = CameraMatrices::Of(*camera, windowSize);
  // The garage's showroom: the car on a turntable in a studio, lit from
  // over the viewer's shoulder, so the car turns under the lamps as the
  // showroom camera circles it.
  const ShowroomCamera* showroom = camera->sceneObject().Find<ShowroomCamera>();
  const DRV_Camera* kitCamera = camera->sceneObject().Find<DRV_Camera>();
  const engine::SceneObject* shown = kitCamera != nullptr ? kitCamera->target() : nullptr;
  // The later uses of shown depend on this flag, which is true only when shown is not null.
  studio_ = showroom != nullptr && showroom->isLive() && shown != nullptr;
  const Color haze = studio_ ? kStudioHaze : Haze(sky);
  if (studio_) sky = kStudioTop;


  // The circuit is sorted and uploaded only when Update reports a change; the other buffers are
  // refilled each frame.
  if (circuit_.Update(qualityLevel)) {
    chunks_.Sort(circuit_.mesh());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(chunks_.vertices().size() * sizeof(MeshVertex)),
                 chunks_.vertices().empty() ? nullptr : chunks_.vertices().data(), GL_STATIC_DRAW);
  }
  moving_.Clear();
  shadows_.Clear();
  const int segments = qualityLevel <= 0 ? 8 : (qualityLevel == 1 ? 12 : 18);
  for (const DRV_CarControllerV3* car : engine::FindAllInScene<DRV_CarControllerV3>()) {
    if (!car->sceneObject().isActiveInTree()) continue;
    CarModel::Build(*car, CarAppearance::Of(*car), segments, moving_, shadows_);
  }
  for (const engine::ShapeRenderer* r : engine::FindAllInScene<engine::ShapeRenderer>()) {
    if (!r->hasMesh() || !r->enabled() || !r->sceneObject().isActiveInTree()) continue;
    if (r->sceneObject().FindAbove<DRV_CarControllerV3>() != nullptr) continue;  // part of a car's look
    const Color c = r->ResolvedColor(0, engine::Material::kColorProperty);
    if (c.a <= 0) continue;
    const engine::Transform& t = r->transform();
    moving_.Box({[&t](Vector3 p) { return t.ToWorldPoint(p); }, {}}, r->meshBounds.center, r->meshBounds.size, c);
  }
  if (studio_) {
    // The turntable under the car and the studio's floor round it.
    const Vector3 at = shown->transform().position();
    // The mapping swaps x and y, which stands the cylinder's x axis upright, so the centre is
    // given swapped as well: for a car at (2, 0, 5) the centre (-0.06, 2, 5) lands at (2, -0.06,
    // 5).
    moving_.Cylinder({[](Vector3 q) { return Vector3{q.y, q.x, q.z}; }, {}}, {at.y - 0.06F, at.x, at.z},
                     kTurntableRadius, 0.1F, 48, kTurntableRim, kTurntable, kTurntable);
    const float f = kStudioFloor;
    moving_.Quad({at.x - f, at.y - 0.12F, at.z - f}, {at.x + f, at.y - 0.12F, at.z - f},
                 {at.x + f, at.y - 0.12F, at.z + f}, {at.x - f, at.y - 0.12F, at.z + f}, kStudioFloorColour);
  }
  Upload(vbo_[1], moving_, true);
  Upload(vbo_[2], shadows_, true);

  // The faces are not wound one way, so culling would drop some that should show.
  glDisable(GL_CULL_FACE);
  const Vector3 sun = studio_ ? StudioLight(*camera_) : kTowardsSun.normalized();
  const bool mapped = qualityLevel >= kShadowMapQuality;
  if (mapped) {
    // The sun's view of what is round the car followed (else what the camera looks at).
    const DRV_CarControllerV3* followed = DriverHud::DrivenCar();
    const Vector3 focus = followed != nullptr ? followed->transform().position()
                          : studio_           ? shown->transform().position()
                                              : camera_->eye() + camera_->forward() * 30.0F;
    shadowMap_.Begin(sun, focus);
    DrawMesh(vao_[1], moving_.vertices().size());
    // The chunks are picked afresh for the sun's view, since one that the camera does not see can
    // still throw a shadow into the picture.
    DrawCircuit(shadowMap_.lightMatrix(), shadowMap_.sunEye());
    shadowMap_.End(windowSize);
  }
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the value the buffer is cleared to, so a plain less-than test would
  // reject it.
  glDepthFunc(GL_LEQUAL);
  const unsigned program = mapped ? shadowedProgram_ : program_;
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, camera_->viewProjection().data());
  glUniform3f(glGetUniformLocation(program, "uSun"), sun.x, sun.y, sun.z);
  const Vector3 eye = camera_->eye();
  glUniform3f(glGetUniformLocation(program, "uEye"), eye.x, eye.y, eye.z);
  glUniform3f(glGetUniformLocation(program, "uHaze"), haze.r, haze.g, haze.b);
  // Haze by distance: at 100 metres 1 - exp(-0.25) hides about 22 percent outdoors, while the
  // studio's floor fades much sooner.
  glUniform1f(glGetUniformLocation(program, "uHazeDensity"), studio_ ? 0.012F : 0.0025F);
  if (mapped) {
    glUniformMatrix4fv(glGetUniformLocation(program, "uLight"), 1, GL_FALSE, shadowMap_.lightMatrix().data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glUniform1i(glGetUniformLocation(program, "uShadow"), 0);
  }
  // Near things first: the cars, then the circuit (its ground last, see
  // CircuitMesh), then the sky only where nothing was drawn.
  DrawMesh(vao_[1], moving_.vertices().size());
  DrawCircuit(camera_->viewProjection(), camera_->eye());
  // The sky and the blobs are tested against depth but do not write it.
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  glUniform1f(glGetUniformLocation(skyProgram_, "uHorizon"), camera_->horizon());
  glUniform3f(glGetUniformLocation(skyProgram_, "uZenith"), sky.r, sky.g, sky.b);
  glUniform3f(glGetUniformLocation(skyProgram_, "uHaze"), haze.r, haze.g, haze.b);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (mapped) glBindTexture(GL_TEXTURE_2D, 0);
  if (!mapped) {
    // Below the shadow map's level, a blob under each car.
    glUseProgram(program_);
    // The program bound here is the one used above in this case, so the uniforms set there still
    // hold. The blobs are blended over the picture, hence after the opaque meshes and the sky.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMesh(vao_[2], shadows_.vertices().size());
  }
  // Has to be on again before the next frame, because glClear leaves the depth buffer alone while
  // writing is off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}
