// The game's icon, drawn at any square size: the hicolor icons and the window icon are made from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ps::gen {

// The sizes installed under share/icons/hicolor.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
// The page's icons: the tile as above (SIZE.png), and full bleed (full-SIZE.png): opaque to the edges with
// the chevrons inside the middle circle a launcher's mask always keeps (maskable; 180 is the home-screen
// icon a phone rounds itself).
inline constexpr int kPageTileSizes[] = {192, 512};
inline constexpr int kFullBleedSizes[] = {180, 192, 512};

enum class IconShape { Tile, FullBleed };

// size x size RGBA pixels, rows top first; the same bytes every run.
std::vector<std::uint8_t> icon_pixels(int size, IconShape shape = IconShape::Tile);

// A complete PNG file of the pixels; throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace ps::gen
