/*
 * Checks what ShareAppLink hands to Android, from the subject and body in a scene to the calls on
 * the bridge. Some tests use the simulated services and read the clipboard callback and the
 * service log; others copy the simulated handles, change the android pointer and install that set
 * through a ScopedServices before sharing.
 */
#include "ads/share_app_link.h"

#include <gtest/gtest.h>

#include "tests/ads/sim_world.h"

namespace ps::test {
namespace {

class ShareTest : public SimWorld {
 protected:
  // The fields text is spliced in directly after the type's value, so anything but an empty string
  // must begin with a comma. An empty string leaves the component with its default texts.
  ShareAppLink& load_share(const std::string& fields) {
    engine.load_scene_text(
        R"({"objects":[{"name":"share","components":[{"type":"ShareAppLink")" + fields + "}]}]}",
        "share.json");
    return engine.find("share")->require_component<ShareAppLink>();
  }
};

TEST_F(ShareTest, HandsSubjectAndBodyToTheChooserOncePerCall) {
  std::vector<std::pair<std::string, std::string>> clipboard;
  // The callback holds a reference to the local vector, which therefore has to outlive every
  // shareText call below.
  sim.android().set_clipboard(
      [&](const std::string& s, const std::string& b) { clipboard.emplace_back(s, b); });
  ShareAppLink& share = load_share(R"(,"subject":"Race with me","body":"https://example.org/app")");
  share.shareText();
  share.shareText();
  ASSERT_EQ(clipboard.size(), 2u);
  EXPECT_EQ(clipboard[0],
            std::make_pair(std::string("Race with me"), std::string("https://example.org/app")));
  EXPECT_EQ(
      service_log.count(
          "Share Via: subject \"Race with me\", text \"https://example.org/app\", copied to the clipboard"),
      2u);
}

TEST_F(ShareTest, EmptyTextsPassUnchangedAndTheDefaultsArePlaceholders) {
  ShareAppLink& fresh = load_share("");
  EXPECT_EQ(fresh.subject, "eg. subject");
  EXPECT_EQ(fresh.body, "eg. body text");
  ShareAppLink& empty = load_share(R"(,"subject":"","body":"")");
  empty.shareText();
  // No clipboard was set in this test, so the log line ends in "no clipboard here" instead of
  // "copied to the clipboard".
  EXPECT_EQ(service_log.count("Share Via: subject \"\", text \"\", no clipboard here"), 1u);
}

// Records the bridge calls, to hold the share to the sequence a phone's bridge expects.
class RecordingBridge : public AndroidBridge {
 public:
  std::vector<std::string> calls;
  JavaClass find_class(std::string_view name) override {
    calls.push_back("class " + std::string(name));
    return {std::string(name)};
  }
  JavaObject new_object(const JavaClass& cls) override {
    calls.push_back("new " + cls.name);
    return std::make_shared<JavaObjectData>();
  }
  // The activity comes back as an object. Any other field comes back as "F:" plus its name, so the
  // log shows that the value read was passed on: reading ACTION_SEND leads to "call setAction
  // F:ACTION_SEND".
  JavaValue get_static(const JavaClass& cls, std::string_view field) override {
    calls.push_back("static " + cls.name + "." + std::string(field));
    if (field == "currentActivity") return std::make_shared<JavaObjectData>();
    return "F:" + std::string(field);
  }
  JavaValue call(const JavaObject&, std::string_view method, const std::vector<JavaValue>& args) override {
    calls.push_back("call " + std::string(method) + describe(args));
    return {};
  }
  // Returns an object, so that the chooser passed to startActivity is logged as "obj".
  JavaValue call_static(const JavaClass& cls, std::string_view method,
                        const std::vector<JavaValue>& args) override {
    calls.push_back("call_static " + cls.name + "." + std::string(method) + describe(args));
    return std::make_shared<JavaObjectData>();
  }
  // Puts a space before each argument and writes anything that is not a string as "obj":
  // F:EXTRA_TEXT and B become " F:EXTRA_TEXT B".
  static std::string describe(const std::vector<JavaValue>& args) {
    std::string s;
    for (const auto& a : args)
      s += " " + (std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "obj");
    return s;
  }
};

TEST_F(ShareTest, BuildsATextPlainSendIntentAndStartsTheChooser) {
  // Declared before the ScopedServices, so it is destroyed after it and the installed pointer
  // stays valid.
  RecordingBridge bridge;
  Services set = sim.handles();
  set.android = &bridge;
  ScopedServices phone(set);
  load_share(R"(,"subject":"S","body":"B")").shareText();
  // Compares the whole list in order, so an extra, absent or moved call fails.
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                              "class android.content.Intent",
                              "new android.content.Intent",
                              "static android.content.Intent.ACTION_SEND",
                              "call setAction F:ACTION_SEND",
                              "call setType text/plain",
                              "static android.content.Intent.EXTRA_SUBJECT",
                              "call putExtra F:EXTRA_SUBJECT S",
                              "static android.content.Intent.EXTRA_TEXT",
                              "call putExtra F:EXTRA_TEXT B",
                              "class org.pathsprint.engine.Player",
                              "static org.pathsprint.engine.Player.currentActivity",
                              "call_static android.content.Intent.createChooser obj Share Via",
                              "call startActivity obj",
                          }));
}

TEST_F(ShareTest, ABridgeFailureReachesTheCaller) {
  Services set = sim.handles();
  set.android = nullptr;
  ScopedServices none(set);
  EXPECT_THROW(load_share("").shareText(), MissingReference);
}

}  // namespace
}  // namespace ps::test
