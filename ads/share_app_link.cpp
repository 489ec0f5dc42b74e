/*
 * Builds an Android send intent of type text/plain from subject and body, wraps it in a chooser
 * and starts that from the player's current activity, each step being a call through the bridge.
 */
#include "ads/share_app_link.h"

#include "services/services.h"

namespace ps {

void ShareAppLink::shareText() {
  AndroidBridge& bridge = android_bridge();
  JavaClass intent_class = bridge.find_class("android.content.Intent");
  JavaObject intent = bridge.new_object(intent_class);
  bridge.call(intent, "setAction", {bridge.get_static(intent_class, "ACTION_SEND")});
  bridge.call(intent, "setType", {std::string("text/plain")});
  bridge.call(intent, "putExtra", {bridge.get_static(intent_class, "EXTRA_SUBJECT"), subject});
  bridge.call(intent, "putExtra", {bridge.get_static(intent_class, "EXTRA_TEXT"), body});
  JavaClass player_class = bridge.find_class(kPlayerClass);
  JavaValue current_activity = bridge.get_static(player_class, "currentActivity");
  JavaValue chooser = bridge.call_static(intent_class, "createChooser", {intent, std::string("Share Via")});
  // The bridge returns a variant, so the value must prove to be an object before startActivity is
  // called on it.
  auto* activity = std::get_if<JavaObject>(&current_activity);
  if (!activity) throw BridgeError("currentActivity is not an object");
  bridge.call(*activity, "startActivity", {chooser});
}

}  // namespace ps
