// Finding scene objects by tag or name without walking the whole scene: lists per tag and per name in scene
// order, rebuilt after objects come, go or are renamed, and each tag's last answer (found or not), kept
// until any object's activation changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ps {

class GameObject;

class ObjectIndex {
 public:
  using Objects = std::vector<std::shared_ptr<GameObject>>;

  // An object was added, removed, renamed or retagged.
  void objects_changed() {
    dirty_ = true;
    ++epoch_;
  }
  // Some object became active or inactive.
  void activation_changed() { ++epoch_; }

  // First active, live object with the tag, in scene order; null when none.
  GameObject* first_active_with_tag(std::string_view tag, const Objects& objects);
  // Every object with the name, in scene order (destroyed ones included: the caller filters).
  const std::vector<GameObject*>& named(std::string_view name, const Objects& objects);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Lists = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;
  struct Answer {
    GameObject* found;
    std::uint64_t epoch;
  };

  void refresh(const Objects& objects);

  Lists by_tag_, by_name_;
  std::unordered_map<std::string, Answer, Hash, std::equal_to<>> answers_;
  bool dirty_ = true;
  std::uint64_t epoch_ = 0;
};

}  // namespace ps
