// The game in a browser page: the canvas, its safe-area insets and the page's pointers, over the frame core
// the desktop window drives too; the browser owns the loop and calls refresh() once per display refresh.
#pragma once

#include <memory>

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

  // One display refresh at `at` (seconds on the page's clock): the events so far, the fixed frames due, a
  // drawing. False once the run has ended.
  bool refresh(double at);
  // A pointer from the page (CSS pixels on the canvas): a mouse button or a finger, down or up.
  void pointer(bool down, int id, bool mouse, double x, double y);
  // The page's safe-area insets in CSS pixels (env(safe-area-inset-*)).
  void set_insets(double left, double right, double bottom, double top);
  // pagehide and pageshow: the same freeze and save as a tab gone to the background, and back.
  void page_hidden(bool hidden);

 private:
  struct Parts;
  void finish();

  Runtime& rt_;
  PointerGate* gate_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace ps
