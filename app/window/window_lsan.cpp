// The GL driver, X and font libraries keep allocations until exit; leaks of our own still show.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\n"
         "leak:libxcb\nleak:libdbus\nleak:libfontconfig\nleak:libSDL2\nleak:libglapi\nleak:libGLdispatch\n";
}
