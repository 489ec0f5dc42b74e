#include "render/shaders.h"

namespace ps::shaders {

// Light that changes slowly over a surface (ambient, sun facing, highlight) is worked out per vertex;
// the shadow and the fog, which change fast, per pixel. The software renderer is fill-bound.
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
out vec3 v_world;
out vec4 v_light;
out vec3 v_ambient;
out float v_facing;
out float v_highlight;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 n = normalize(mat3(u_normal_matrix) * a_normal);
  vec3 view = normalize(u_eye - world.xyz);
  float h = max(dot(n, normalize(view + u_sun_dir)), 0.0);
  h *= h;
  h *= h;
  h *= h;
  float rim = 1.0 - max(dot(n, view), 0.0);
  v_world = world.xyz;
  v_light = u_light_view_proj * world;
  v_facing = max(dot(n, u_sun_dir), 0.0);
  v_highlight = h * h * 0.22;
  v_ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5) * 0.62 + u_sky * (rim * rim * rim * 0.12);
  gl_Position = u_view_proj * world;
}
)";

const char* const kLitFragment = R"(#version 300 es
precision mediump float;
precision highp sampler2DShadow;
in vec3 v_world;
in highp vec4 v_light;
in vec3 v_ambient;
in float v_facing;
in float v_highlight;
uniform vec3 u_colour;
uniform float u_emissive;
uniform highp vec3 u_eye;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;  // squared distances where fog starts and is complete
uniform sampler2DShadow u_shadow_map;
out vec4 o_colour;

// One linearly filtered compare: the hardware blends the four nearest texels into a soft edge.
float sunlight() {
  highp vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  highp float bias = mix(0.004, 0.0012, v_facing);
  return texture(u_shadow_map, vec3(p.xy, p.z - bias));
}

void main() {
  float lit = v_facing > 0.0 ? sunlight() : 0.0;
  vec3 c = u_colour * (v_ambient + vec3(0.85, 0.82, 0.75) * (v_facing * lit)) + v_highlight * lit;
  c = mix(c, u_colour, u_emissive);
  highp vec3 d = u_eye - v_world;
  float fog = clamp((dot(d, d) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
  o_colour = vec4(mix(c, u_fog_colour, fog), 1.0);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light_view_proj;
void main() { gl_Position = u_light_view_proj * u_model * vec4(a_position, 1.0); }
)";

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
uniform mat4 u_transform;
out vec2 v_corner;
void main() {
  v_corner = a_corner;
  gl_Position = u_transform * vec4(a_corner, 0.0, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
uniform vec4 u_colour_top;
uniform vec4 u_colour_bottom;
uniform vec2 u_size;
uniform float u_radius;
uniform float u_border;
uniform vec4 u_border_colour;
uniform bool u_textured;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 c = mix(u_colour_bottom, u_colour_top, v_corner.y);
  if (u_textured) c *= texture(u_texture, vec2(v_corner.x, 1.0 - v_corner.y));
  if (u_radius > 0.0 || u_border > 0.0) {
    vec2 half_size = u_size * 0.5;
    vec2 q = abs(v_corner * u_size - half_size) - half_size + vec2(u_radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
    if (u_border > 0.0) c = mix(c, u_border_colour, clamp(d + u_border + 0.5, 0.0, 1.0) * u_border_colour.a);
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (c.a <= 0.0) discard;
  o_colour = c;
}
)";

const char* const kBackdropFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
uniform vec4 u_colour_top;
uniform vec4 u_colour_bottom;
out vec4 o_colour;
void main() { o_colour = mix(u_colour_bottom, u_colour_top, v_corner.y); }
)";

}  // namespace ps::shaders
