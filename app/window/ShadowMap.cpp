/*
 * Renders depth as seen from the sun into a square texture and keeps the matrix that maps world
 * points onto it. Init must succeed first. In each pass Begin aims the light, binds the target and
 * makes the depth program current, the caller draws its casters, and End gives the window's
 * framebuffer back. The depth pass uses the very matrix that is stored, so later lookups line up
 * with the depths.
 */
#include "app/window/ShadowMap.h"

#include <cmath>

#include "app/window/GlHeaders.h"
#include "app/window/ShaderProgram.h"

using engine::Vector3;

namespace {

// Casters must supply world positions in attribute 0, as no model matrix is applied.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without any fragment output.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

// After a failure, objects already made stay in the members for the destructor to delete.
bool ShadowMap::Init(std::string& error) {
  depthProgram_ = ShaderProgram::Link(kDepthVertex, kDepthFragment, error);
  if (depthProgram_ == 0) return false;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Beyond the square nothing is in shadow.
  const float white[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
  // Compared in the lookup: the hardware's filtered comparison softens the edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment; with a draw or read buffer still selected, GL 3.3 would call
  // the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow map's depth target is not supported";
    return false;
  }
  return true;
}

ShadowMap::~ShadowMap() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (depthProgram_ != 0) glDeleteProgram(depthProgram_);
}

CameraMatrices::Matrix ShadowMap::Orthographic(Vector3 eye, Vector3 forward, float halfExtent, float depth) {
  const Vector3 f = forward.normalized();
  // Within about 18 degrees of vertical the y axis is nearly parallel to f and their cross product
  // shrinks towards zero, so z takes its place.
  const Vector3 helper = std::fabs(f.y) > 0.95F ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 r = Vector3::Cross(f, helper).normalized();
  const Vector3 u = Vector3::Cross(r, f);
  // Rows of the view (right, up, back), scaled into the box, depth to -1..1.
  const float sx = 1 / halfExtent;
  const float sz = -2 / depth;
  CameraMatrices::Matrix m{};
  m[0] = r.x * sx;
  m[4] = r.y * sx;
  m[8] = r.z * sx;
  m[12] = -Vector3::Dot(r, eye) * sx;
  m[1] = u.x * sx;
  m[5] = u.y * sx;
  m[9] = u.z * sx;
  m[13] = -Vector3::Dot(u, eye) * sx;
  // z_view = dot(-f, p - eye) is negative ahead; map -depth..0 to 1..-1.
  m[2] = -f.x * sz;
  m[6] = -f.y * sz;
  m[10] = -f.z * sz;
  // A point d ahead of the eye gets depth 2d / depth - 1: with a depth of 600, 0 gives -1, 300
  // gives 0 and 600 gives 1.
  m[14] = Vector3::Dot(f, eye) * sz - 1;
  m[3] = 0;
  m[7] = 0;
  m[11] = 0;
  m[15] = 1;
  return m;
}

void ShadowMap::Begin(Vector3 towardsSun, Vector3 focus) {
  // Whole texels of the light's view: the shadows do not crawl as the focus moves.
  const float texel = 2 * kHalfExtent / static_cast<float>(kSize);
  // A texel is 100 / 1024, about 0.098 m, so a focus x of 10 becomes 102 texels, about 9.96.
  const Vector3 snapped{std::round(focus.x / texel) * texel, focus.y, std::round(focus.z / texel) * texel};
  sunEye_ = snapped + towardsSun * kSunDistance;
  // Twice the sun's distance puts the focus in the middle of the depth range, with 300 m on either
  // side.
  light_ = Orthographic(sunEye_, towardsSun * -1.0F, kHalfExtent, 2 * kSunDistance);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves through rounding.
  glPolygonOffset(1.5F, 2.0F);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(glGetUniformLocation(depthProgram_, "uViewProjection"), 1, GL_FALSE, light_.data());
}

// Only the offset, framebuffer and viewport are reset; the depth test settings and the depth
// program stay as Begin left them.
void ShadowMap::End(engine::Vector2 windowSize) const {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(windowSize.x), static_cast<GLsizei>(windowSize.y));
}
