// The desktop window: opens it and runs the runtime's fixed frames under rendering and input until the end.
#pragma once

#include "app/window_options.h"

namespace ps {

class Runtime;

// Boots the runtime (a no-op when the command line already did), calls runtime.step() once per fixed frame
// (accumulator, render at display rate), feeds pointer, key and ad close input through
// runtime.pointer()/key()/close_ad(), installs runtime.set_screenshot_handler(), and returns
// runtime.exit_code() once runtime.finished() or the window closes (0 for a closed window); 2 when the
// window settings file is malformed. F11 and Alt+Enter toggle fullscreen. A frame that would look like the
// last one is not drawn again.
int run_window(Runtime& runtime, const WindowOptions& options);

}  // namespace ps
