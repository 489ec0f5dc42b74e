// The one place the renderer takes OpenGL ES 3.0 from, so a phone build swaps nothing else.
#pragma once

#include <GLES3/gl3.h>
