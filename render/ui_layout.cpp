#include "render/ui_layout.h"

#include <algorithm>

#include "engine/builtins.h"
#include "engine/engine.h"

namespace ps {

float ui_scale(Viewport v) {
  return std::min(static_cast<float>(v.width) / kReferenceWidth,
                  static_cast<float>(v.height) / kReferenceHeight);
}

ScreenRect layout(const UiRect& r, Viewport v) {
  float s = ui_scale(v);
  float w = r.size.x * s, h = r.size.y * s;
  float cx = r.anchor.x * static_cast<float>(v.width) + r.offset.x * s;
  float cy = r.anchor.y * static_cast<float>(v.height) + r.offset.y * s;
  return {cx - w / 2, cy - h / 2, w, h};
}

const UiRect* ui_rect_of(const GameObject& o) {
  if (!o.active_in_hierarchy() || o.destroyed()) return nullptr;
  const auto* r = o.get_component<UiRect>();
  return r && r->enabled() ? r : nullptr;
}

static bool catches_presses(const GameObject& o, const UiRect& r) {
  if (r.alpha > 0) return true;
  if (const auto* b = o.get_component<Button>(); b && b->enabled()) return true;
  const auto* img = o.get_component<Image>();
  return img && img->enabled() && img->alpha > 0;
}

Button* control_at(const Engine& e, Viewport v, float x, float y) {
  const auto& objects = e.objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const GameObject& o = **it;
    const UiRect* r = ui_rect_of(o);
    if (!r || !catches_presses(o, *r) || !layout(*r, v).contains(x, y)) continue;
    for (const GameObject* p = &o; p; p = p->parent())
      if (auto* b = p->get_component<Button>(); b && b->enabled()) return b;
    return nullptr;
  }
  return nullptr;
}

}  // namespace ps
