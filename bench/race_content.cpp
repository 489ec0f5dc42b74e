/*
 * Prepares the games the race benchmarks run on. One function boots a runtime over a content
 * folder and steps it into the race scene; the other writes a copy of the content with a longer
 * race scene, and the path it returns can be passed to the first. Both wipe their own named folder
 * under scratch first, so reusing a name discards what it held.
 */
#include "bench/race_content.h"

#include <fstream>

#include "app/runtime/content_files.h"
#include "bench/bench_env.h"
#include "engine/file_text.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "game/tags.h"

namespace ps::bench {

std::filesystem::path content_dir() {
  return env().source_dir / "content";
}

std::unique_ptr<Runtime> race_runtime(benchmark::State& state, const std::string& name, int level,
                                      const std::filesystem::path& content) {
  if (!std::filesystem::is_regular_file(content_files(content).settings)) {
    state.SkipWithError("no content/ yet");
    return nullptr;
  }
  RuntimeOptions ro;
  ro.content_dir = content;
  ro.data_dir = env().scratch / name;
  std::filesystem::remove_all(ro.data_dir);
  try {
    auto rt = std::make_unique<Runtime>(ro);
    rt->boot();
    rt->step();
    // Set before the steps below, because the scene reads the level as it starts.
    MenuStatics::CurrentLevel = level;
    rt->engine().load_scene(scenes::kRace.name);
    rt->step();  // the scene loads at the end of this frame
    rt->step();  // and starts in this one: the level is picked and shown
    return rt;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

std::filesystem::path scaled_content(int levels) {
  const auto dir = env().scratch / ("content_" + std::to_string(levels));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(content_dir(), dir, std::filesystem::copy_options::recursive);
  const FileText race = read_whole_file(dir / scenes::kRace.file);
  std::string text = race.text;
  std::string extra;
  // Each level adds 12 objects: its root, a track and ten obstacles at z 10 to 100, so 700 levels
  // add 8,400. The leading comma relies on the scene's list already holding an object.
  for (int l = 0; l < levels; ++l) {
    extra += ",{\"name\":\"extra_" + std::to_string(l) + "\",\"active\":false,\"children\":[" +
             "{\"name\":\"track\",\"position\":[0,0.01,60],\"scale\":[10,0.02,120],\"components\":[" +
             "{\"type\":\"MeshRenderer\",\"shape\":\"cube\"}]}";
    for (int o = 0; o < 10; ++o)
      extra += ",{\"name\":\"obstacle_" + std::to_string(o) + "\",\"tag\":\"" + std::string(tags::kObstacle) +
               "\",\"position\":[0,0.5," + std::to_string(10 + o * 10) + "],\"components\":[" +
               "{\"type\":\"Slider\",\"travel\":[3,0,0],\"period\":4}," +
               "{\"type\":\"Collider\",\"shape\":\"box\",\"trigger\":true,\"size\":[1,1,1]}," +
               "{\"type\":\"MeshRenderer\",\"shape\":\"cube\"}]}";
    extra += "]}";
  }
  // The scene's objects are its last member: the extra levels go at the end of that list.
  text.insert(text.rfind(']'), extra);
  // The temporary stream closes at the end of this statement, so the file is flushed before the
  // path is returned.
  std::ofstream(dir / scenes::kRace.file, std::ios::binary) << text;
  return dir;
}

}  // namespace ps::bench
