// The game in a browser page: the canvas, renderer, sound and input of the window, driven one display
// refresh at a time by the browser (it owns the loop), frozen while the page is hidden.
#pragma once

#include <memory>

#include "render/ui_layout.h"

namespace ps {

class PointerGate;
class Runtime;

class WebGame {
 public:
  // Opens the canvas; throws std::runtime_error when WebGL 2 or the renderer cannot be set up. A gate is
  // given in script mode (inputs performed by real pointers).
  WebGame(Runtime& rt, PointerGate* gate);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One display refresh: the events so far, the fixed frames due, a drawing. False once the run has ended.
  bool refresh();
  // A pointer from the page (CSS pixels on the canvas): a mouse button or a finger, down or up.
  void pointer(bool down, int id, bool mouse, double x, double y);
  // The page's safe-area insets in CSS pixels (env(safe-area-inset-*)).
  void set_insets(double left, double right, double bottom, double top);
  // pagehide and pageshow: the same freeze and save as a tab gone to the background, and back.
  void page_hidden(bool hidden);

 private:
  struct Parts;
  Viewport viewport() const;
  void sync_sound(bool frozen);
  void finish();

  Runtime& rt_;
  PointerGate* gate_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace ps
