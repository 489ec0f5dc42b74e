/*
 * Turns a JSON scene file into live objects in an Engine. build walks the parsed tree depth first
 * through create, which makes each object, records its path and queues its components; fill then
 * loads the queued components' fields, with BuilderResolver converting JSON values and looking up
 * references. The queue points into the tree, so the tree must stay alive and unchanged until
 * build returns. Errors leave as SceneError, worded from the context that create and fill keep
 * current.
 */
#include "engine/scene_loader.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/file_text.h"
#include "engine/physics_world.h"
#include "engine/type_registry.h"

namespace ps {

json::Value parse_scene_text(std::string_view text, const std::string& file_label) {
  try {
    return json::parse(text);
  } catch (const json::ParseError& e) {
    throw SceneError(file_label + ":" + std::to_string(e.line) + ": " + e.reason + " at column " +
                     std::to_string(e.column));
  }
}

json::Value parse_scene_file(const std::filesystem::path& file) {
  const FileText t = read_whole_file(file, kMaxSceneBytes);
  if (!t.ok()) throw SceneError(file.string() + ":0: cannot open the scene file (" + t.reason + ")");
  return parse_scene_text(t.text, file.string());
}

class BuilderResolver : public SceneResolver {
 public:
  explicit BuilderResolver(SceneBuilder& b) : b_(b) {}

  std::string string(const json::Value& v) override {
    if (v.is_string()) return v.as_string();
    if (auto value = setting(v)) return *value;
    b_.fail(v, "expected a string, found " + v.type_name());
  }
  // Unlike string and boolean, this takes no setting reference: {"setting": "x"} fails as not a
  // number.
  double number(const json::Value& v) override {
    if (!v.is_number()) fail(v, "expected a number, found " + v.type_name());
    return v.as_number();
  }
  bool boolean(const json::Value& v) override {
    if (v.is_bool()) return v.as_bool();
    if (auto value = setting(v)) {
      if (*value != "true" && *value != "false")
        fail(v, "setting '" + v.find("setting")->as_string() + "' is \"" + *value + "\", not true or false");
      return *value == "true";
    }
    b_.fail(v, "expected true or false, found " + v.type_name());
  }
  // {"setting": key}: the value of that deployment setting; nullopt for any other value.
  std::optional<std::string> setting(const json::Value& v) {
    if (!v.is_object()) return std::nullopt;
    const json::Value* key = v.find("setting");
    // Only an object whose sole member is "setting" with a string value is a reference; with an
    // extra member the caller reports a wrong type instead.
    if (!key || !key->is_string() || v.members().size() != 1) return std::nullopt;
    auto& lookup = b_.engine_.scenes().settings;
    // Calling an empty std::function would throw std::bad_function_call, so a missing lookup ends
    // in the "not set" error below.
    auto value = lookup ? lookup(key->as_string()) : std::nullopt;
    if (!value) fail(v, "setting '" + key->as_string() + "' is not set");
    return value;
  }

  Vec3 vec3(const json::Value& v) override {
    if (!v.is_array() || v.items().size() < 2 || v.items().size() > 3)
      fail(v, "expected [x, y] or [x, y, z], found " + v.type_name());
    auto& it = v.items();
    return {float(number(it[0])), float(number(it[1])), it.size() > 2 ? float(number(it[2])) : 0.0f};
  }
  // Null is a valid empty reference, which component passes on. Other values go through string, so
  // a path may come from a setting.
  GameObject* object(const json::Value& v) override {
    if (v.is_null()) return nullptr;
    std::string path = string(v);
    auto entry = b_.paths_.find(path);
    if (entry == b_.paths_.end()) fail(v, "no object '" + path + "' in this scene");
    if (entry->second.count > 1)
      fail(v,
           "object path '" + path + "' is ambiguous (" + std::to_string(entry->second.count) + " objects)");
    return entry->second.object;
  }
  Component* component(const json::Value& v, const TypeInfo& type) override {
    GameObject* o = object(v);
    if (!o) return nullptr;
    // Compares TypeInfo addresses, so the first component of exactly this type wins.
    for (auto& c : o->components())
      if (&c->type() == &type) return c.get();
    b_.fail(v, "object '" + o->path() + "' has no " + type.name);
  }
  const std::vector<json::Value>& list(const json::Value& v) override {
    if (!v.is_array()) fail(v, "expected a list, found " + v.type_name());
    return v.items();
  }
  [[noreturn]] void fail(const json::Value& v, const std::string& what) override { b_.fail(v, what); }

 private:
  SceneBuilder& b_;
};

void SceneBuilder::fail(const json::Value& at, const std::string& what) const {
  std::string where;
  if (context_.object) {
    where = "object '" + context_.object->path() + "'";
    if (context_.type) where += ", " + context_.type->name;
    if (!context_.field.empty()) (where += ".") += context_.field;
    where += ": ";
  }
  throw SceneError(file_ + ":" + std::to_string(at.line()) + ": " + where + what);
}

void SceneBuilder::build(const json::Value& doc) {
  if (!doc.is_object()) fail(doc, "a scene file holds one object with \"objects\"");
  for (auto& [k, v] : doc.members())
    if (k != "objects" && k != "scene") fail(v, "unknown scene key '" + k + "'");
  const json::Value* objects = doc.find("objects");
  if (!objects || !objects->is_array()) fail(doc, "a scene needs a list \"objects\"");
  for (auto& o : objects->items()) create(o, nullptr);
  // Starts once every object exists, so paths_ is complete and an ambiguous path shows its final
  // count. Use a new builder for each document, because pending_, paths_ and colliders_ carry
  // over.
  for (auto& p : pending_) fill(p);
}

void SceneBuilder::create(const json::Value& obj, GameObject* parent) {
  // Until the new object exists, an error must not name the one handled before it; that includes a
  // bad "active", which is read before create_object runs.
  context_ = {};
  if (!obj.is_object()) fail(obj, "expected an object, found " + obj.type_name());
  const json::Value* name = obj.find("name");
  if (!name || !name->is_string() || name->as_string().empty()) fail(obj, "every object needs a \"name\"");
  if (name->as_string().find('/') != std::string::npos) fail(*name, "an object name may not contain '/'");
  BuilderResolver r(*this);
  const json::Value* active = obj.find("active");
  GameObject& o = engine_.create_object(name->as_string(), parent, active ? r.boolean(*active) : true);
  context_ = {&o};
  // Two objects may share a path: count becomes 2, and only a reference to that path fails.
  PathEntry& entry = paths_[o.path()];
  entry.object = &o;
  ++entry.count;

  for (auto& [k, v] : obj.members()) {
    // Components and children wait until this loop ends, so the tag and placement are set before
    // them whatever the key order in the file.
    if (k == "name" || k == "active" || k == "components" || k == "children") continue;
    if (k == "tag")
      o.set_tag(r.string(v));
    else if (k == "position")
      o.transform().set_local_position(r.vec3(v));
    else if (k == "rotation")
      o.transform().set_local_euler_angles(r.vec3(v));
    else if (k == "scale")
      o.transform().set_local_scale(r.vec3(v));
    else if (k == "survive")
      o.survive_ = r.boolean(v);
    else
      fail(v, "unknown object key '" + k + "'");
  }
  if (const json::Value* comps = obj.find("components")) {
    for (auto& c : r.list(*comps)) {
      if (!c.is_object()) fail(c, "a component is an object with \"type\"");
      const json::Value* type = c.find("type");
      if (!type || !type->is_string()) fail(c, "a component needs a \"type\"");
      const TypeInfo* info = types().find(type->as_string());
      if (!info) fail(*type, "unknown component type '" + type->as_string() + "'");
      if (!info->make) fail(*type, "'" + info->name + "' cannot be placed in a scene");
      // The count runs over the whole scene, not per object, and rises only for colliders because
      // && stops early for other types.
      if (info->key == type_key<Collider>() && ++colliders_ > kMaxSceneColliders)
        fail(*type, "more than " + std::to_string(kMaxSceneColliders) + " colliders in one scene");
      Component& comp = o.add_component(info->make(), *info);
      if (const json::Value* en = c.find("enabled")) comp.enabled_ = r.boolean(*en);
      pending_.push_back({&comp, &c});
    }
  }
  if (const json::Value* children = obj.find("children"))
    for (auto& ch : r.list(*children)) create(ch, &o);
}

void SceneBuilder::fill(const Pending& p) {
  const TypeInfo& info = p.component->type();
  context_ = {&p.component->game_object(), &info};
  BuilderResolver r(*this);
  for (auto& [k, v] : p.desc->members()) {
    // create has already used these two keys.
    if (k == "type" || k == "enabled") continue;
    const FieldInfo* f = info.field(k);
    if (!f) fail(v, "'" + info.name + "' has no field '" + k + "'");
    if (!f->scene_set) fail(v, "field '" + k + "' of '" + info.name + "' is set by the game, not the scene");
    // Set before load, so a value rejected there is reported under this field's name.
    context_.field = k;
    f->load(*p.component, v, r);
  }
}

}  // namespace ps
