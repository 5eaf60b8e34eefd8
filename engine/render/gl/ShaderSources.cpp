#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {

// Fog, shared by the 3D fragment programs (placed before them): uFog = (mode, start, end,
// density), mode 0 none, 1 linear, 2 exponential, 3 exponential squared.
const char* const kFog = R"(
uniform vec4 uFog;
uniform vec3 uFogColor;
float FogKeep(float depth) {
  if (uFog.x < 0.5) return 1.0;
  float keep;
  if (uFog.x < 1.5) keep = (uFog.z - depth) / max(uFog.z - uFog.y, 1e-4);
  else if (uFog.x < 2.5) keep = exp(-uFog.w * depth);
  else keep = exp(-(uFog.w * depth) * (uFog.w * depth));
  return clamp(keep, 0.0, 1.0);
}
)";

// Each instance brings its own model-to-clip matrix (made on the CPU for the camera), the
// model's height row (for the reveal) and its normal matrix, so a vertex costs one matrix
// product. Light is worked out per vertex: the surfaces are low-poly, and the software
// renderer of test machines pays for every value passed on to the pixels. The depth in front
// of the camera is the clip position's w.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aClip0;
layout(location = 4) in vec4 aClip1;
layout(location = 5) in vec4 aClip2;
layout(location = 6) in vec4 aClip3;
layout(location = 7) in vec4 aHeightRow;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aParams;
uniform vec4 uUvTransform;
#ifdef LIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Double-sided surfaces are lit on whichever side faces the light.
uniform float uTwoSided;
#endif
#ifdef REVEAL
out float vHeight;
flat out float vProgress;
#endif
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  gl_Position = mat4(aClip0, aClip1, aClip2, aClip3) * position;
  vColor = aColor;
#ifdef LIT
  float facing = dot(normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal), -uLightDirection);
  float diffuse = uTwoSided > 0.5 ? abs(facing) : max(facing, 0.0);
  vColor.rgb *= uAmbient + uLightColor * diffuse;
#endif
#ifdef REVEAL
  vHeight = dot(aHeightRow, position);
  vProgress = aParams.x;
#endif
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vDepth = gl_Position.w;
}
)";

const char* const kMeshFragment = R"(
#ifdef REVEAL
in float vHeight;
flat in float vProgress;
#endif
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uBaseMap;
out vec4 fragColor;
void main() {
#ifdef REVEAL
  if (vHeight > vProgress) discard;
#endif
  vec4 color = texture(uBaseMap, vUv) * vColor;
  color.rgb = mix(uFogColor, color.rgb, FogKeep(vDepth));
  fragColor = color;
}
)";

const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorldToClip;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vDepth = dot(aPosition - uCameraPosition, uCameraForward);
  gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)";

// Added light fades to nothing in fog rather than to the fog's colour.
const char* const kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uBaseMap;
uniform vec4 uTint;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 color = texture(uBaseMap, vUv) * vColor * uTint;
  float keep = FogKeep(vDepth);
  color.rgb = mix(mix(uFogColor, color.rgb, keep), color.rgb * keep, uAdditive);
  fragColor = color;
}
)";

// One triangle that covers the screen; uv runs 0..1 over the visible part.
const char* const kFullScreenVertex = R"(
out vec2 vScreen;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vScreen = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vScreen;
uniform mat4 uClipToWorld;
uniform vec3 uCameraPosition;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform float uExponent;
out vec4 fragColor;
void main() {
  vec4 far = uClipToWorld * vec4(vScreen * 2.0 - 1.0, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  float height = direction.y;
  vec4 color = height >= 0.0 ? mix(uHorizonColor, uTopColor, pow(height, uExponent))
                             : mix(uHorizonColor, uBottomColor, pow(-height, uExponent));
  fragColor = vec4(color.rgb, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vScreen;
uniform sampler2D uBaseMap;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uBaseMap, vScreen) * uColor;
}
)";

}  // namespace engine::gl
