#include "render/scene_view.h"

#include <algorithm>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "game/run_cycle.h"
#include "game/tags.h"
#include "render/figure_pose.h"
#include "render/particles.h"
#include "render/sight_line.h"
#include "render/view_culling.h"

namespace ps {

namespace {

constexpr float kTipSeconds = 0.3f;
// The camera keeps this point of the runner in sight: its chest (figures are 1.8 tall, feet at the origin).
constexpr float kSightHeight = 1.1f;
const Vec3 kEyes{0.08f, 0.07f, 0.1f};
// A figure's reach round the line from its feet up to its head.
constexpr float kFigureHeight = 1.8f, kFigureRadius = 0.5f;
// Figure looks from this one on are the crowd's, drawn small: no face or shoes.
constexpr int kFirstCrowdLook = 7;

// The inverse transpose of rotation times scale is the same rotation times the inverse scale: at
// scale (2, 1, 1) a normal's x is halved before it is turned. A flattened axis (scale 0) gives 0,
// not infinity. The translation must stay zero, as the renderer also puts normals through
// transform_point.
Mat4 normal_matrix_of(Quat rotation, Vec3 scale) {
  auto inv = [](float s) { return s != 0 ? 1 / s : 0.0f; };
  return trs({}, rotation, {inv(scale.x), inv(scale.y), inv(scale.z)});
}

// The nearest enabled Animator wins, starting at the object itself; a disabled one is passed over
// and the climb goes on. Null when there is none up to the root.
const Animator* animator_for(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* a = p->get_component<Animator>(); a && a->enabled()) return a;
  return nullptr;
}

Vec3 part_colour(FigureRole role, const FigureLook& look, Vec3 shirt) {
  switch (role) {
    case FigureRole::Skin:
      return look.skin;
    case FigureRole::Trousers:
      return look.trousers;
    case FigureRole::Hair:
      return look.hair;
    case FigureRole::Eyes:
      return kEyes;
    case FigureRole::Shoes:
      return look.shoes;
    case FigureRole::Shirt:
      break;
  }
  return shirt;
}

// Figures are built from rotations and per-part scales only, so the columns give the normal matrix.
Mat4 figure_normals(Mat4 model) {
  model.at(0, 3) = model.at(1, 3) = model.at(2, 3) = 0;
  for (int c = 0; c < 3; ++c) {
    float len2 =
        model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) + model.at(2, c) * model.at(2, c);
    for (int r = 0; r < 3; ++r) model.at(r, c) = len2 > 0 ? model.at(r, c) / len2 : 0;
  }
  return model;
}

FigurePose figure_pose_of(const Engine& e, const GameObject& o) {
  const Animator* anim = animator_for(o);
  std::string controller = anim ? anim->controller : "runner";
  double now = e.clock().time();
  double since = anim ? now - anim->changed_at() : now;
  return pose_for(figure_state(controller, anim), since, now, run_phase(o));
}

Mat4 root_of(const GameObject& o) {
  return trs(o.transform().position(), o.transform().rotation(), o.transform().lossy_scale());
}

void add_figure(SceneView& view, const GameObject& o, const MeshRenderer& mr, const FigurePose& pose) {
  const Mat4 root = root_of(o);
  const FigureLook& look = figure_look(mr.look);
  for (const FigurePart& part : figure_parts(pose, look.headwear, mr.look < kFirstCrowdLook)) {
    Mat4 model = root * part.placement;
    view.items.push_back({part.shape, model, figure_normals(model), part_colour(part.role, look, mr.colour),
                          mr.alpha >= 1, 0, mr.alpha});
  }
}

// The figure a shape on this object is worn by: its parent's, when that draws one.
const GameObject* wearer_of(const GameObject& o) {
  const GameObject* p = o.parent();
  if (!p) return nullptr;
  const auto* mr = p->get_component<MeshRenderer>();
  return mr && mr->enabled() && mr->shape == "figure" ? p : nullptr;
}

void add_particles(SceneView& view, const GameObject& o, const ParticleEffect& fx) {
  Vec3 origin = o.transform().position();
  auto seed = static_cast<std::uint32_t>(o.order() * 7919 + static_cast<std::uint64_t>(fx.plays()));
  for (const Particle& p : particles_at(fx.effect, fx.elapsed(), fx.duration, seed)) {
    Quat spin = angle_axis(p.spin, normalized(Vec3{1, 0.6f, 0.3f}));
    Vec3 s =
        fx.effect == "confetti" ? Vec3{p.size, p.size * 0.1f, p.size * 0.6f} : Vec3{p.size, p.size, p.size};
    // Sparks glow; paper and dust are lit as they are.
    const float glow = fx.effect == "confetti" ? 0.25f : fx.effect == "dust" ? 0.1f : 0.7f;
    view.items.push_back({fx.effect == "confetti" ? "cube" : "sphere", trs(origin + p.offset, spin, s),
                          normal_matrix_of(spin, s), p.colour, false, glow});
  }
}

}  // namespace

SceneView collect_scene(const Engine& e) {
  SceneView view;
  bool have_camera = false;
  std::vector<std::size_t> shapes;  // items that are neither figure parts nor particles
  struct Figure {
    std::size_t first, end;  // its parts among the items
    Vec3 feet;
  };
  std::vector<Figure> figures;
  for (const auto& ptr : e.objects()) {
    const GameObject& o = *ptr;
    if (!o.active_in_hierarchy() || o.destroyed()) continue;
    if (!have_camera)
      if (const auto* cam = o.get_component<Camera>(); cam && cam->enabled()) {
        have_camera = true;
        view.camera = {o.transform().position(),
                       o.transform().rotation(),
                       cam->fov,
                       cam->near_plane,
                       cam->far_plane,
                       cam->background,
                       cam->tall_fov,
                       cam->tall_tilt,
                       cam->tall_yaw,
                       cam->redraw_period};
        if (cam->shot) {
          view.camera.eye = cam->shot->eye;
          view.camera.rotation = cam->shot->rotation;
        }
      }
    if (const auto* fx = o.get_component<ParticleEffect>(); fx && fx->enabled() && fx->is_playing())
      add_particles(view, o, *fx);
    if (const auto* img = o.get_component<Image>(); img && img->enabled() && !o.get_component<UiRect>()) {
      Vec3 s = o.transform().lossy_scale();
      view.billboards.push_back(
          {img->sprite, o.transform().position(), std::max(s.x, s.y), img->colour, img->alpha});
    }
    Vec3 pos = o.transform().position();
    Quat rot = o.transform().rotation();
    Vec3 scale = o.transform().lossy_scale();
    if (const auto* band = o.get_component<StripRenderer>(); band && band->enabled()) {
      shapes.push_back(view.items.size());
      // It lies on the ground: its shadow could fall only under it.
      view.items.push_back({std::string(kStripShape), trs(pos, rot, scale), normal_matrix_of(rot, scale),
                            band->colour, false, 0, 1, band->points, band->width});
    }
    const auto* mr = o.get_component<MeshRenderer>();
    if (!mr || !mr->enabled()) continue;
    if (mr->shape == "figure") {
      const std::size_t first = view.items.size();
      add_figure(view, o, *mr, figure_pose_of(e, o));
      figures.push_back({first, view.items.size(), pos});
      continue;
    }
    // A crown set over a runner's head stays on it through a fall and a jump.
    if (const GameObject* wearer = wearer_of(o)) {
      const Transform& t = o.transform();
      Mat4 model = root_of(*wearer) * worn_on_head(figure_pose_of(e, *wearer)) *
                   trs(t.local_position(), t.local_rotation(), t.local_scale());
      view.items.push_back({mr->shape, model, figure_normals(model), mr->colour});
      continue;
    }
    // A prop whose "fall" is set tips over about its own X axis.
    if (const Animator* anim = o.get_component<Animator>(); anim && anim->controller == "prop") {
      float k =
          std::clamp(static_cast<float>(e.clock().time() - anim->changed_at()) / kTipSeconds, 0.0f, 1.0f);
      float angle = anim->get_integer("fall") == 1 ? 80 * k : 80 * (1 - k);
      if (anim->changed_at() > 0 || anim->get_integer("fall") == 1) rot = rot * angle_axis(angle, {1, 0, 0});
    }
    shapes.push_back(view.items.size());
    view.items.push_back({mr->shape, trs(pos, rot, scale), normal_matrix_of(rot, scale), mr->colour,
                          mr->alpha >= 1, 0, mr->alpha});
  }
  // A runner or a fan right before the lens would fill a corner of the view.
  for (const Figure& f : have_camera ? figures : std::vector<Figure>{}) {
    const Vec3 eye = view.camera.eye;
    const float up = std::clamp(eye.y - f.feet.y, 0.0f, kFigureHeight);
    const float a = near_eye_alpha(length(eye - (f.feet + Vec3{0, up, 0})) - kFigureRadius);
    for (std::size_t i = f.first; i < f.end; ++i) view.items[i].alpha = std::min(view.items[i].alpha, a);
  }
  if (ObjRef runner = e.find_with_tag(tags::kPlayer); have_camera && runner) {
    const Vec3 feet = runner->transform().position();
    const Vec3 target = feet + Vec3{0, kSightHeight, 0};
    for (std::size_t i : shapes) {
      DrawItem& item = view.items[i];
      const Solid solid = solid_of(item);
      item.alpha =
          std::min(item.alpha, sight_alpha(solid.shape, solid.model, view.camera.eye, target, feet.y));
    }
  }
  return view;
}

}  // namespace ps
