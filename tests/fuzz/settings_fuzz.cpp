// The settings loader: any text is read into keys or refused with a SettingsError naming the file.
#include "engine/settings.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kFile = "settings.json";
  try {
    const ps::Settings s = ps::Settings::from_text(ps::fuzz::as_text(data, size), std::string(kFile));
    for (const std::string& key : s.keys())
      if (!s.get(key)) ps::fuzz::finding("listed key reads as absent: " + key);
  } catch (const ps::SettingsError& e) {
    ps::fuzz::expect_names_file(e.what(), kFile);
  }
  return 0;
}
