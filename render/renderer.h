// Draws one frame of the game: the 3D scene from its camera, the UI over it, the ads over everything.
// Reads the engine and the ad screen; changes neither.
#pragma once

#include <filesystem>
#include <memory>

#include "game/player_options.h"
#include "render/notice.h"
#include "render/quad_painter.h"
#include "render/scene_view.h"
#include "render/sprite_pictures.h"
#include "render/ui_layout.h"
#include "services/ad_types.h"
#include "services/video_backend.h"

namespace ps {

class ClipScreen;
class Engine;
class Multisample;
class SceneCopy;
class SceneRenderer;
class SpriteAtlas;
class TextCache;

// The bundled font, inside the content folder.
inline constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

class Renderer {
 public:
  // Needs a current GL ES 3 context; throws GlError when a shader or the font cannot be set up (the 3D
  // scene's on the first draw that shows it). Clips are shown through `clips`; without it a video player
  // shows its still picture. The 3D scene is drawn with `samples` per pixel where the driver offers them
  // (0: one), and then with softer shadow edges too.
  explicit Renderer(const std::filesystem::path& font_file, ClipOpener clips = nullptr, int samples = 0);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the frame as it stands (screenshots).
  void draw(const Engine& e, const AdScreenState& ads, Viewport v);
  // Draws only when the frame would differ from the one drawn last; false when it was left alone (the
  // window then keeps showing the last frame). Behind a dimming panel the scene may be up to a sixth of a
  // second of real time old, and a backdrop's up to its camera's redraw period.
  bool draw_if_changed(const Engine& e, const AdScreenState& ads, Viewport v);
  // Dims the frame just drawn and writes `text` over it: the game is held until the player taps.
  void draw_curtain(const std::string& text, Viewport v);
  // The player's options that change how frames look (larger text), from the next frame drawn.
  void set_options(const PlayerOptions& o) { options_ = o; }
  // A notice over everything until the game clock's real time reaches `until`.
  void show_notice(std::string text, double until) { notice_ = {std::move(text), until}; }
  // The pixels of the frame just drawn, rows top first.
  Picture read_pixels(Viewport v) const;

 private:
  std::unique_ptr<QuadPainter> quads_;
  std::unique_ptr<SpriteAtlas> sprites_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Multisample> multisample_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ClipScreen> clip_;
  std::unique_ptr<SceneCopy> copy_;
  Notice notice_;
  PlayerOptions options_;

  // What the last frame drew: the viewport, the scene (empty when the UI covered it), the UI's quads and
  // the clip's frame in its texture.
  struct Frame {
    Viewport viewport{0, 0};
    SceneView scene;
    QuadList ui;
    int clip_frame = -1;
  };
  // Behind a dimming panel (win, lose, pause) the scene is only glimpsed, and a menu's backdrop only idles:
  // it is drawn a few times a second of real time and shown from a copy in between, while the UI over it
  // keeps the display's rate.
  enum class ScenePass { Draw, DrawAndKeep, FromCopy };
  void gather(const Engine& e, const AdScreenState& ads, Viewport v, Frame& f);
  // For a frame from the copy, the frame's scene becomes the copy's, so that it compares as unchanged.
  ScenePass choose_pass(Frame& f, double now);
  // Behind the second frame of a covered screen (the splash), once: see render/warm_up.h.
  void warm_up_behind(const Frame& f);
  void paint(const Frame& f, ScenePass pass);
  Frame last_, next_;
  SceneView kept_scene_;  // what the copy shows
  double kept_at_ = 0;
  bool drawn_ = false;
  bool covered_before_ = false, warmed_ = false;
};

}  // namespace ps
