// The generated scene files: each one's file name in content/ and its full text.
#pragma once

#include <string>
#include <vector>

namespace ps::gen {

struct SceneText {
  std::string file;  // name inside content/
  std::string text;
};

std::string splash_scene();
std::string menu_scene();
std::string race_scene();

// Every file the generator writes, in a fixed order.
std::vector<SceneText> all_scenes();

}  // namespace ps::gen
