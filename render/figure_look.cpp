/*
 * Keeps a fixed table of outfits and maps any int onto a row of it. A negative number takes the
 * first row, and one past the end wraps within the crowd rows, so surplus figures never pass for a
 * runner or a rival.
 */
#include "render/figure_look.h"

#include <array>

namespace ps {

namespace {

// A row's position is its look number, so inserting one shifts every later look.
const std::array<FigureLook, 11> kLooks{{
    // The store's runners.
    {Headwear::Cap, {0.15f, 0.22f, 0.5f}, {0.14f, 0.16f, 0.3f}, {0.95f, 0.95f, 0.95f}, {0.96f, 0.78f, 0.64f}},
    {Headwear::Ponytail,
     {0.95f, 0.78f, 0.35f},
     {0.28f, 0.28f, 0.32f},
     {0.1f, 0.4f, 0.2f},
     {0.87f, 0.66f, 0.5f}},
    {Headwear::Helmet,
     {0.12f, 0.12f, 0.14f},
     {0.1f, 0.1f, 0.12f},
     {0.85f, 0.15f, 0.15f},
     {0.6f, 0.42f, 0.3f}},
    {Headwear::Bun, {0.08f, 0.07f, 0.07f}, {0.38f, 0.2f, 0.58f}, {0.95f, 0.75f, 0.2f}, {0.95f, 0.8f, 0.68f}},
    // The rivals.
    {Headwear::ShortHair,
     {0.1f, 0.08f, 0.06f},
     {0.85f, 0.85f, 0.88f},
     {0.15f, 0.3f, 0.8f},
     {0.75f, 0.55f, 0.4f}},
    {Headwear::Cap, {0.95f, 0.95f, 0.95f}, {0.12f, 0.1f, 0.14f}, {0.95f, 0.95f, 0.95f}, {0.96f, 0.8f, 0.68f}},
    {Headwear::Ponytail,
     {0.75f, 0.3f, 0.12f},
     {0.1f, 0.42f, 0.38f},
     {0.95f, 0.95f, 0.95f},
     {0.9f, 0.72f, 0.58f}},
    // The crowd.
    {Headwear::ShortHair,
     {0.4f, 0.25f, 0.12f},
     {0.25f, 0.25f, 0.3f},
     {0.2f, 0.2f, 0.2f},
     {0.9f, 0.7f, 0.55f}},
    {Headwear::Bun, {0.6f, 0.6f, 0.62f}, {0.3f, 0.22f, 0.15f}, {0.35f, 0.2f, 0.1f}, {0.65f, 0.45f, 0.32f}},
    {Headwear::Cap, {0.85f, 0.2f, 0.2f}, {0.2f, 0.3f, 0.5f}, {0.9f, 0.9f, 0.9f}, {0.96f, 0.78f, 0.64f}},
    {Headwear::ShortHair,
     {0.85f, 0.7f, 0.3f},
     {0.15f, 0.15f, 0.15f},
     {0.5f, 0.3f, 0.15f},
     {0.5f, 0.35f, 0.25f}},
}};
// Index of the first crowd row in kLooks; it has to move with any row added or removed before the
// crowd.
constexpr int kFirstCrowd = 7;

}  // namespace

const FigureLook& figure_look(int look) {
  if (look < 0) look = 0;
  const int n = static_cast<int>(kLooks.size());
  // With 11 rows the crowd has 4: look 11 gives 7 + 4 % 4 = 7, and look 14 gives 7 + 7 % 4 = 10.
  if (look >= n) look = kFirstCrowd + (look - kFirstCrowd) % (n - kFirstCrowd);
  return kLooks[static_cast<std::size_t>(look)];
}

}  // namespace ps
