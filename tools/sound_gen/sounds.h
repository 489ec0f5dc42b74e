// The game's sounds, synthesised deterministically: menu music, race loop, button click, pickup, and the
// race's moments (knock-down, crown, finish, win, lose), and a purchase in the store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ps {

struct SoundFile {
  std::string name;               // file name under content/sounds
  std::vector<std::uint8_t> wav;  // a complete 16-bit mono WAV file
};

std::vector<SoundFile> generate_sounds();

}  // namespace ps
