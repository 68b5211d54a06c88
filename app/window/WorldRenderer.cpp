#include "app/window/WorldRenderer.h"

#include <cmath>
#include <string>

#include "app/window/CarAppearance.h"
#include "app/window/CarModel.h"
#include "app/window/GlHeaders.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPattern;
uniform mat4 uViewProjection;
uniform vec3 uSun;
out vec3 vWorld;
out vec4 vColor;
flat out int vPattern;
void main() {
  vWorld = aPosition;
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
constexpr const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
flat in int vPattern;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform float uHazeDensity;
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
  float haze = 1.0 - exp(-length(vWorld - uEye) * uHazeDensity);
  fragColor = vec4(mix(c, uHaze, haze), vColor.a);
}
)";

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

unsigned Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
  const unsigned v = Compile(GL_VERTEX_SHADER, vertex, error);
  const unsigned f = v != 0 ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (f == 0) {
    if (v != 0) glDeleteShader(v);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

Color Haze(Color sky) { return {0.55F + 0.35F * sky.r, 0.6F + 0.3F * sky.g, 0.65F + 0.3F * sky.b, 1}; }

}  // namespace

bool WorldRenderer::Init(std::string& error) {
  program_ = Link(kVertex, kFragment, error);
  if (program_ == 0) return false;
  skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
  if (skyProgram_ == 0) return false;
  glGenVertexArrays(3, vao_);
  glGenBuffers(3, vbo_);
  for (int i = 0; i < 3; ++i) {
    glBindVertexArray(vao_[i]);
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
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  return true;
}

WorldRenderer::~WorldRenderer() {
  if (program_ != 0) glDeleteProgram(program_);
  if (skyProgram_ != 0) glDeleteProgram(skyProgram_);
  if (vao_[0] != 0) glDeleteVertexArrays(3, vao_);
  if (vbo_[0] != 0) glDeleteBuffers(3, vbo_);
  if (skyVao_ != 0) glDeleteVertexArrays(1, &skyVao_);
}

void WorldRenderer::Upload(unsigned vbo, const MeshBuilder& mesh, bool stream) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().empty() ? nullptr : mesh.vertices().data(), stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

void WorldRenderer::DrawMesh(unsigned vao, std::size_t vertexCount) {
  if (vertexCount == 0) return;
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
  triangles_ += vertexCount / 3;
}

void WorldRenderer::DrawCircuit() {
  const std::vector<ChunkedMesh::Range> ranges = chunks_.Visible(camera_->viewProjection(), camera_->eye());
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
  triangles_ = 0;
  camera_.reset();
  glViewport(0, 0, static_cast<GLsizei>(windowSize.x), static_cast<GLsizei>(windowSize.y));
  const engine::Camera* camera = engine::Camera::primary();
  const Color sky = camera != nullptr ? camera->backgroundColor : Color{0.1F, 0.11F, 0.13F, 1};
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) return;
  camera_ = CameraMatrices::Of(*camera, windowSize);
  const Color haze = Haze(sky);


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
  Upload(vbo_[1], moving_, true);
  Upload(vbo_[2], shadows_, true);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, camera_->viewProjection().data());
  const Vector3 sun = Vector3{0.35F, 0.85F, 0.4F}.normalized();
  glUniform3f(glGetUniformLocation(program_, "uSun"), sun.x, sun.y, sun.z);
  const Vector3 eye = camera_->eye();
  glUniform3f(glGetUniformLocation(program_, "uEye"), eye.x, eye.y, eye.z);
  glUniform3f(glGetUniformLocation(program_, "uHaze"), haze.r, haze.g, haze.b);
  glUniform1f(glGetUniformLocation(program_, "uHazeDensity"), 0.0025F);
  // Near things first: the cars, then the circuit (its ground last, see
  // CircuitMesh), then the sky only where nothing was drawn.
  DrawMesh(vao_[1], moving_.vertices().size());
  DrawCircuit();
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  glUniform1f(glGetUniformLocation(skyProgram_, "uHorizon"), camera_->horizon());
  glUniform3f(glGetUniformLocation(skyProgram_, "uZenith"), sky.r, sky.g, sky.b);
  glUniform3f(glGetUniformLocation(skyProgram_, "uHaze"), haze.r, haze.g, haze.b);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glUseProgram(program_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMesh(vao_[2], shadows_.vertices().size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}
