#include "render/sound_cues.h"

#include "engine/component.h"
#include "engine/engine.h"

namespace ps {

namespace {

bool sounding(const AudioSource& s) {
  return s.is_active_and_enabled() && s.is_playing();
}

}  // namespace

SoundCues::Changes SoundCues::look(Engine& e) {
  Changes out;
  std::vector<CompRef<AudioSource>> plays = e.take_sound_plays();
  if (!primed_) {
    // What started before anyone listened (the first scene's music) is found once by looking everywhere.
    primed_ = true;
    for (const auto& o : e.objects())
      if (!o->destroyed())
        for (const auto& c : o->components())
          if (c->type().key == type_key<AudioSource>())
            plays.emplace_back(static_cast<AudioSource*>(c.get()));
  }
  // Ended voices go first, so a source at a freed address begins afresh.
  end_silent(out);
  for (auto& [source, v] : voices_)
    if (source->volume != v.volume) out.volumes.push_back({v.id, v.volume = source->volume});
  for (const auto& ref : plays) start(ref, out);
  return out;
}

void SoundCues::end_silent(Changes& out) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const AudioSource* s = it->second.source.raw();
    if (s && sounding(*s)) {
      ++it;
      continue;
    }
    out.stops.push_back(it->second.id);
    it = voices_.erase(it);
  }
}

void SoundCues::start(const CompRef<AudioSource>& ref, Changes& out) {
  const AudioSource* s = ref.raw();
  if (!s || !sounding(*s)) return;
  auto [it, fresh] = voices_.try_emplace(s);
  Voice& v = it->second;
  // Several plays between two looks restart the voice once.
  if (!fresh && s->plays() <= v.plays_seen) return;
  if (!fresh) out.stops.push_back(v.id);
  v = Voice{ref, s->plays(), next_id_++, s->volume};
  out.starts.push_back(Start{v.id, s->clip, s->loop, s->volume});
}

}  // namespace ps
