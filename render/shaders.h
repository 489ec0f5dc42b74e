// GLSL ES 3.00 sources of every program the renderer uses; a phone build compiles them unchanged.
#pragma once

#include <string>

namespace ps::shaders {

// Lit, shadowed surfaces: hemisphere ambient, one sun with a shadow map, specular, distance fog.
extern const char* const kLitVertex;
// Filters its shadows over three by three texels where SOFT_SHADOWS is defined (after the version line).
extern const char* const kLitFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Flat quads: UI panels, pictures, text and world billboards, with rounded corners and a gradient. The
// software renderer runs every branch of a program for every pixel, so each quad takes the fragment
// program that does only what it needs: a picture or none, rounded corners and a border or none.
// Transparent pixels blend to nothing, so none is discarded.
extern const char* const kQuadVertex;
std::string quad_fragment(bool textured, bool shaped);
// An opaque gradient over the quad (the sky): it never discards, so the depth test can turn away covered
// pixels before they are shaded.
extern const char* const kBackdropFragment;

}  // namespace ps::shaders
