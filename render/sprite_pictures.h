// The pictures an Image can name, drawn by code: icons for the controls, coins, the lock, emojis.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ps {

// Rows top to bottom, 4 bytes (RGBA, straight alpha) a pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Names: circle, star, coin (or cash), lock, marker_star, marker_disc, marker_diamond, marker_triangle,
// props_runner_N (a store card with N + 1 stars), video, ad_picture, sound_on, sound_off, arrow_left,
// arrow_right, play, pause, home, restart, next, close, check, crown, runner (a silhouette), hand,
// press_ring, emoji_dizzy, emoji_angry, emoji_sad, emoji_shock, emoji_happy. Anything else is nullopt and
// draws as a flat rectangle.
std::optional<Picture> draw_picture(std::string_view name, int size = 128);

}  // namespace ps
