// GLSL ES 3.00 sources of every program the renderer uses; a phone build compiles them unchanged.
#pragma once

namespace ps::shaders {

// Lit, shadowed surfaces: hemisphere ambient, one sun with a shadow map, specular, distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Flat quads: UI panels, pictures, text and world billboards, with rounded corners and a gradient.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// An opaque gradient over the quad (the sky): it never discards, so the depth test can turn away covered
// pixels before they are shaded.
extern const char* const kBackdropFragment;

}  // namespace ps::shaders
