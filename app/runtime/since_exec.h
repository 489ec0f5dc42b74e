// How long ago the process started, for the window's first-frame figure (PATHSPRINT_WINDOW_STATS).
#pragma once

namespace ps {

// Seconds since the process started, to the kernel's clock tick (10 ms on most systems); -1 when the
// system cannot tell.
double seconds_since_exec();

}  // namespace ps
