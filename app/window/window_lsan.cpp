// The GL driver, X and font libraries keep allocations until exit; leaks of our own still show.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\n"
         "leak:libxcb\nleak:libdbus\nleak:libfontconfig\nleak:libSDL2\nleak:libglapi\nleak:libGLdispatch\n"
         "leak:libglib\nleak:libpulse\nleak:libsrt\nleak:ld-linux\nleak:_dlerror_run\n";
}

// The leak check at exit crashes now and then walking the dynamic TLS the GL driver's libraries leave on the
// main thread (a sanitizer fault with this C library), so thread-local storage is not scanned: what only
// TLS held shows as a leak, which is the safe side, and the libraries' own are suppressed above.
extern "C" const char* __lsan_default_options() {
  return "use_tls=0";
}
