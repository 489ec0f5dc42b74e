// The game's sounds, synthesised deterministically for a phone's speaker (their weight in 300 Hz-4 kHz):
// the menu and race themes, seamless loops, a button click, the star pickup, the race's moments
// (knock-down, crown, finish, win, lose, a footstep) and a purchase in the store; every one-shot fades in and
// out.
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
