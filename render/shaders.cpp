/*
 * Holds the GLSL ES 3.00 sources for lit shapes, the shadow map, flat quads and a gradient
 * backdrop. The shadow pair fills the depth map that the lit pair compares against, so both must
 * place a vertex with the same model and light matrices. SUNLIT changes what passes between the
 * lit stages and has to be defined in both or neither; SOFT_SHADOWS matters to the fragment stage
 * alone. Both quad fragment shaders take v_corner from kQuadVertex.
 */
#include "render/shaders.h"

namespace ps::shaders {

// Everything but the shadow and the fog is worked out per vertex, the surface colour and emission
// included, so a pixel only blends its two colours by the shadow and fogs the result. The sun's
// projection is orthographic, so its coordinates interpolate without a divide. The software renderer is
// fill-bound: each instruction and each value interpolated per pixel counts.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
uniform vec3 u_sun_dir;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_eye;
uniform vec3 u_colour;
uniform float u_emissive;
out vec3 v_to_eye;
#if defined(SUNLIT)
out vec3 v_colour;  // where nothing stands between it and the sun
#else
out vec3 v_light;  // shadow map coordinates, the depth less its bias
out vec3 v_shade;  // the colour in the sun's shadow
out vec3 v_sunlit; // what the sun adds where it reaches
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(mat3(u_normal_matrix) * a_normal);
  vec3 to_eye = u_eye - world.xyz;
  vec3 view = normalize(to_eye);
  float facing = max(dot(n, u_sun_dir), 0.0);
  float h = max(dot(n, normalize(view + u_sun_dir)), 0.0);
  h *= h;
  h *= h;
  h *= h;
  float rim = 1.0 - max(dot(n, view), 0.0);
  vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5) * 0.62 + u_sky * (rim * rim * rim * 0.12);
  float own = 1.0 - u_emissive;
  vec3 shade = u_colour * (ambient * own + u_emissive);
  vec3 sunlit = facing > 0.0 ? (u_colour * vec3(0.85, 0.82, 0.75) * facing + h * h * 0.22) * own : vec3(0.0);
  v_to_eye = to_eye;
#if defined(SUNLIT)
  v_colour = shade + sunlit;
#else
  v_shade = shade;
  v_sunlit = sunlit;
  vec4 l = u_light_view_proj * world;
  v_light = vec3(l.xy * 0.5 + 0.5, l.z * 0.5 + 0.5 - mix(0.004, 0.0012, facing));
#endif
  gl_Position = u_view_proj * world;
}
)";

// Fog grows with squared distance, which saves a square root per pixel: with u_fog = (0.0001,
// -0.25) it is 0 up to distance 50 and 0.75 at 100. v_light.z arrives with the vertex stage's bias
// taken off, 0.0012 for a surface facing the sun, 0.0026 at half and 0.004 edge-on or turned away,
// so that a surface does not shadow itself. In sunlight(), a map x of 1.1 gives an edge of 0.6 and
// counts as lit without a lookup.
const char* const kLitFragment = R"(#version 300 es
precision mediump float;
precision highp sampler2DShadow;
in highp vec3 v_to_eye;
#if defined(SUNLIT)
in vec3 v_colour;
#else
in highp vec3 v_light;
in vec3 v_shade;
in vec3 v_sunlit;
#endif
uniform vec3 u_fog_colour;
uniform highp vec2 u_fog;  // the fog's share per squared distance, then at the eye (below 0)
uniform float u_alpha;
uniform sampler2DShadow u_shadow_map;
uniform highp vec2 u_half_texel;  // of the shadow map
out vec4 o_colour;

#if defined(SUNLIT)
// Drawn only where the map holds its clear value under every texel the compare would read, where it
// would give 1: the compare is left out, and the colour comes whole from the vertices.
vec3 colour() { return v_colour; }
#else
#if defined(SOFT_SHADOWS)
// Four filtered compares a texel either way of where they land: over four by four texels, softer than
// the two below.
float shadow_compare() {
  highp vec2 d = 2.0 * u_half_texel;
  return 0.25 * (texture(u_shadow_map, v_light + vec3(-d.x, -d.y, 0.0)) +
                 texture(u_shadow_map, v_light + vec3(d.x, -d.y, 0.0)) +
                 texture(u_shadow_map, v_light + vec3(-d.x, d.y, 0.0)) +
                 texture(u_shadow_map, v_light + vec3(d.x, d.y, 0.0)));
}
#else
// Two filtered compares half a texel apart along a diagonal, each blending its four nearest texels: seven
// of the nine around between them, which smooths the map's stair steps along a shadow's edge at half the
// cost of the four.
float shadow_compare() {
  highp vec3 d = vec3(u_half_texel, 0.0);
  return 0.5 * (texture(u_shadow_map, v_light - d) + texture(u_shadow_map, v_light + d));
}
#endif

// Outside the map the sun reaches.
float sunlight() {
  highp vec2 edge = abs(v_light.xy - 0.5);
  return max(edge.x, edge.y) >= 0.5 || v_light.z >= 1.0 ? 1.0 : shadow_compare();
}

vec3 colour() { return v_shade + v_sunlit * sunlight(); }
#endif

void main() {
  float fog = clamp(dot(v_to_eye, v_to_eye) * u_fog.x + u_fog.y, 0.0, 1.0);
  o_colour = vec4(mix(colour(), u_fog_colour, fog), u_alpha);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light_view_proj;
void main() { gl_Position = u_light_view_proj * u_model * vec4(a_position, 1.0); }
)";

// Empty because only depth is wanted, which is written without it; an ES program still needs a
// fragment stage to link.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Corners are expected from 0 to 1, with y = 1 at the top: the gradients take their top colour
// there, and the textured quad flips y so that texture row 0 lands there.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
uniform mat4 u_transform;
out vec2 v_corner;
void main() {
  v_corner = a_corner;
  gl_Position = u_transform * vec4(a_corner, 0.0, 1.0);
}
)";

namespace {

// SHAPED finds d, the signed distance to a rounded rectangle's edge, below 0 inside. For size 100
// by 40 and radius 10, the centre gives q = (-40, -10) and d = -20; the middle of the right side
// gives q = (10, -10) and d = 0, where alpha is halved. The edge fades over one unit of u_size. A
// border lies inside the edge: at width 2 it is full from d = -1.5 outwards and gone by -2.5. Only
// alpha is scaled, not the colour, so blending has to multiply by alpha.
const char* const kQuadFragmentBody = R"(
precision mediump float;
in vec2 v_corner;
uniform vec4 u_colour_top;
uniform vec4 u_colour_bottom;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
#ifdef SHAPED
uniform vec2 u_size;
uniform float u_radius;
uniform float u_border;
uniform vec4 u_border_colour;
#endif
out vec4 o_colour;
void main() {
  vec4 c = mix(u_colour_bottom, u_colour_top, v_corner.y);
#ifdef TEXTURED
  c *= texture(u_texture, vec2(v_corner.x, 1.0 - v_corner.y));
#endif
#ifdef SHAPED
  vec2 half_size = u_size * 0.5;
  vec2 q = abs(v_corner * u_size - half_size) - half_size + vec2(u_radius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
  if (u_border > 0.0) c = mix(c, u_border_colour, clamp(d + u_border + 0.5, 0.0, 1.0) * u_border_colour.a);
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
  o_colour = c;
}
)";

}  // namespace

// The version line must come first and the defines before the body that tests them. Uniforms of a
// feature left out are not declared, so they have no location in that variant.
std::string quad_fragment(bool textured, bool shaped) {
  return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") +
         (shaped ? "#define SHAPED\n" : "") + kQuadFragmentBody;
}

// At v_corner.y = 0.25 the result is three quarters bottom colour and one quarter top, alpha
// included.
const char* const kBackdropFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
uniform vec4 u_colour_top;
uniform vec4 u_colour_bottom;
out vec4 o_colour;
void main() { o_colour = mix(u_colour_bottom, u_colour_top, v_corner.y); }
)";

}  // namespace ps::shaders
