/*
 * Answers tag and name lookups from per-key pointer lists that refresh() rebuilds when the index
 * is dirty. Each tag's last answer is kept with its epoch; a change notice raises the epoch, so
 * older answers are searched again.
 */
#include "engine/object_index.h"

#include "engine/game_object.h"

namespace ps {

void ObjectIndex::refresh(const Objects& objects) {
  if (!dirty_) return;
  dirty_ = false;
  by_tag_.clear();
  by_name_.clear();
  for (const auto& o : objects) {
    by_tag_[o->tag()].push_back(o.get());
    by_name_[o->name()].push_back(o.get());
  }
}

GameObject* ObjectIndex::first_active_with_tag(std::string_view tag, const Objects& objects) {
  refresh(objects);
  auto known = answers_.find(tag);
  // A stored null counts as an answer, so a tag without an active object is not searched again
  // within the epoch.
  if (known != answers_.end() && known->second.epoch == epoch_) return known->second.found;
  GameObject* found = nullptr;
  if (auto it = by_tag_.find(tag); it != by_tag_.end())
    for (GameObject* o : it->second)
      if (o->active_in_hierarchy() && !o->destroyed()) {
        found = o;
        break;
      }
  if (known != answers_.end())
    known->second = {found, epoch_};
  else
    answers_.emplace(std::string(tag), Answer{found, epoch_});
  return found;
}

const std::vector<GameObject*>& ObjectIndex::named(std::string_view name, const Objects& objects) {
  static const std::vector<GameObject*> none;
  refresh(objects);
  auto it = by_name_.find(name);
  return it == by_name_.end() ? none : it->second;
}

}  // namespace ps
