// The bridge to Android classes and objects: the few class, field and method operations the game uses.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ps {

// An object on the other side of the bridge; only the bridge that made it knows what it holds.
class JavaObjectData {
 public:
  virtual ~JavaObjectData() = default;
};

using JavaObject = std::shared_ptr<JavaObjectData>;

struct JavaClass {
  std::string name;
};

// What goes across as an argument or comes back: nothing, a string, or an object.
using JavaValue = std::variant<std::monostate, std::string, JavaObject>;

// A failure on the other side: no such class, field or method, or arguments it does not take.
class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual JavaClass find_class(std::string_view name) = 0;
  virtual JavaObject new_object(const JavaClass& cls) = 0;
  virtual JavaValue get_static(const JavaClass& cls, std::string_view field) = 0;
  virtual JavaValue call(const JavaObject& target, std::string_view method,
                         const std::vector<JavaValue>& args) = 0;
  virtual JavaValue call_static(const JavaClass& cls, std::string_view method,
                                const std::vector<JavaValue>& args) = 0;
};

// The engine's player class on Android; its static "currentActivity" is the running activity.
inline constexpr std::string_view kPlayerClass = "org.pathsprint.engine.Player";

}  // namespace ps
