/*
 * Acts out the few Java calls a text share needs, on plain C++ objects. The caller creates an
 * intent, fills it through `call`, may wrap it with `createChooser`, then passes it to
 * `startActivity` on the activity taken from `currentActivity`. That last step logs the share and
 * hands it to the clipboard callback if one is set. Classes, fields and methods outside this set
 * end in a BridgeError.
 */
#include "services/desktop_android_bridge.h"

#include <map>

namespace ps {

namespace {

constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";

// Serves for plain intents and choosers alike; a non-null `target` is what marks a chooser.
struct IntentData : JavaObjectData {
  std::string action;
  std::string type;
  // std::less<> lets `find` take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> extras;
  std::shared_ptr<IntentData> target;  // set on a chooser: the intent it offers
  std::string title;
};

// Carries no data: its type alone lets `call` recognise the activity.
struct ActivityData : JavaObjectData {};

// Callers rely on this never returning: `call_static` dereferences its arguments right after the
// check that leads here.
[[noreturn]] void no_method(std::string_view cls, std::string_view method, std::size_t args) {
  throw BridgeError("no method " + std::string(cls) + "." + std::string(method) + " taking " +
                    std::to_string(args) + " argument(s) of those types");
}

// The pointer refers into `v` and lasts only as long as it does; null when `v` holds another type.
const std::string* as_string(const JavaValue& v) {
  return std::get_if<std::string>(&v);
}

// Null for a value that is no object, for a null object and for an object of another kind.
std::shared_ptr<IntentData> as_intent(const JavaValue& v) {
  auto* obj = std::get_if<JavaObject>(&v);
  return obj ? std::dynamic_pointer_cast<IntentData>(*obj) : nullptr;
}

// An extra that was never set reads as empty, so a share without a subject still goes through.
std::string extra(const IntentData& intent, std::string_view key) {
  auto it = intent.extras.find(key);
  return it == intent.extras.end() ? std::string() : it->second;
}

}  // namespace

JavaClass DesktopAndroidBridge::find_class(std::string_view name) {
  if (name != kIntentClass && name != kPlayerClass)
    throw BridgeError("class not found: " + std::string(name));
  return {std::string(name)};
}

// The activity can't be created here; it comes from `get_static`.
JavaObject DesktopAndroidBridge::new_object(const JavaClass& cls) {
  if (cls.name != kIntentClass) throw BridgeError("cannot create an object of " + cls.name + " here");
  return std::make_shared<IntentData>();
}

JavaValue DesktopAndroidBridge::get_static(const JavaClass& cls, std::string_view field) {
  if (cls.name == kIntentClass) {
    if (field == "ACTION_SEND") return std::string("android.intent.action.SEND");
    if (field == "EXTRA_SUBJECT") return std::string(kExtraSubject);
    if (field == "EXTRA_TEXT") return std::string(kExtraText);
  }
  if (cls.name == kPlayerClass && field == "currentActivity") {
    // Made on first request and kept, so later requests get the same object.
    if (!activity_) activity_ = std::make_shared<ActivityData>();
    return activity_;
  }
  throw BridgeError("no static field " + cls.name + "." + std::string(field));
}

JavaValue DesktopAndroidBridge::call(const JavaObject& target, std::string_view method,
                                     const std::vector<JavaValue>& args) {
  if (!target) throw BridgeError("call of " + std::string(method) + " on a null object");
  if (auto intent = std::dynamic_pointer_cast<IntentData>(target)) {
    // Null when the argument is absent or not a string, so a wrong type falls through to
    // `no_method` just like a wrong count.
    const std::string* a0 = args.size() >= 1 ? as_string(args[0]) : nullptr;
    const std::string* a1 = args.size() >= 2 ? as_string(args[1]) : nullptr;
    if (method == "setAction" && args.size() == 1 && a0) {
      intent->action = *a0;
    } else if (method == "setType" && args.size() == 1 && a0) {
      intent->type = *a0;
    } else if (method == "putExtra" && args.size() == 2 && a0 && a1) {
      intent->extras[*a0] = *a1;
    } else {
      no_method(kIntentClass, method, args.size());
    }
    return target;  // the intent's setters return the intent itself
  }
  if (std::dynamic_pointer_cast<ActivityData>(target)) {
    if (method != "startActivity" || args.size() != 1) no_method("android.app.Activity", method, args.size());
    start_activity(args[0]);
    return {};
  }
  throw BridgeError("call of " + std::string(method) + " on an object this bridge did not make");
}

JavaValue DesktopAndroidBridge::call_static(const JavaClass& cls, std::string_view method,
                                            const std::vector<JavaValue>& args) {
  // The count is tested before `args` is indexed below.
  if (cls.name != kIntentClass || method != "createChooser" || args.size() != 2) {
    no_method(cls.name, method, args.size());
  }
  auto target = as_intent(args[0]);
  const std::string* title = as_string(args[1]);
  if (!target || !title) no_method(cls.name, method, args.size());
  auto chooser = std::make_shared<IntentData>();
  chooser->action = "android.intent.action.CHOOSER";
  // Shared, not copied: extras put on the intent after this still show when the chooser starts.
  chooser->target = target;
  chooser->title = *title;
  return JavaObject(chooser);
}

void DesktopAndroidBridge::start_activity(const JavaValue& what) {
  auto chooser = as_intent(what);
  if (!chooser) throw BridgeError("startActivity needs an intent");
  // A chooser holds no subject or text of its own, so these are read from the intent it offers; a
  // plain intent is read directly.
  const IntentData& intent = chooser->target ? *chooser->target : *chooser;
  std::string subject = extra(intent, kExtraSubject);
  std::string body = extra(intent, kExtraText);
  std::string title = chooser->target ? chooser->title : "Share";
  // With title "Send", subject "Hi", text "Look" and no callback, this logs: Send: subject "Hi",
  // text "Look", no clipboard here.
  log_.info(title + ": subject \"" + subject + "\", text \"" + body + "\"" +
            (clipboard_ ? ", copied to the clipboard" : ", no clipboard here"));
  // Calling an empty std::function would throw, hence the test.
  if (clipboard_) clipboard_(subject, body);
}

}  // namespace ps
