// The scene tags the game looks objects up by and compares against.
#pragma once

#include <array>
#include <string_view>

namespace ps::tags {

inline constexpr std::string_view kPlayer = "Player";
// Opponents are always the first k of these, in this order.
inline constexpr std::array<std::string_view, 3> kOpponents{"oppoch1", "oppoch2", "oppoch3"};
inline constexpr std::string_view kObstacle = "opponentcar";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kCrown = "crown";
inline constexpr std::string_view kPlayerCrown = "crownplayer";
inline constexpr std::array<std::string_view, 3> kOpponentCrowns{"oppoch1crown", "oppoch2crown",
                                                                 "oppoch3crown"};
// Written on a taken crown pickup and on an obstacle the player touched.
inline constexpr std::string_view kUntagged = "Untagged";

}  // namespace ps::tags
