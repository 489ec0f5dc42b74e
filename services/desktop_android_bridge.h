// The desktop stand-in for the Android bridge: just enough intent and activity for a text share.
#pragma once

#include <functional>
#include <string>

#include "engine/log.h"
#include "services/android_bridge.h"

namespace ps {

// A desktop has no system share chooser: a share ends by handing subject and body to a clipboard callback.
class DesktopAndroidBridge : public AndroidBridge {
 public:
  using Clipboard = std::function<void(const std::string& subject, const std::string& body)>;

  explicit DesktopAndroidBridge(Log& log) : log_(log) {}

  // Unset (headless) the share only writes its log line.
  void set_clipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }

  JavaClass find_class(std::string_view name) override;
  JavaObject new_object(const JavaClass& cls) override;
  JavaValue get_static(const JavaClass& cls, std::string_view field) override;
  JavaValue call(const JavaObject& target, std::string_view method,
                 const std::vector<JavaValue>& args) override;
  JavaValue call_static(const JavaClass& cls, std::string_view method,
                        const std::vector<JavaValue>& args) override;

 private:
  void start_activity(const JavaValue& chooser);

  Log& log_;
  Clipboard clipboard_;
  JavaObject activity_;
};

}  // namespace ps
