// The test-script parser: any text parses whole or is refused with file:line.
#include "app/script/script.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kFile = "fuzz.script";
  try {
    ps::parse_script(ps::fuzz::as_text(data, size), std::string(kFile));
  } catch (const ps::ScriptError& e) {
    ps::fuzz::expect_names_file(e.what(), kFile);
  }
  return 0;
}
