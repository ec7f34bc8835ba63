/*
 * Words the wait for a growing plant and for an egg in its nest, both passing the seconds left
 * through one rounding helper.
 */
#include "game/view/time_left.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "world/plant_data.h"

namespace tarnwick {

std::string AboutSeconds(double seconds) {
  // Rounds up, with 1 as the least: 11.2 gives 12, while 0.3 or a negative wait gives 1.
  const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 1.0)));
  return "about " + std::to_string(whole) + " s";
}

std::string PlantTimeLeft(const Game& game, const Plant& plant, int x, int y) {
  if (plant.GrowthDone) return {};
  if (PlantData[plant.Type].WaterNeeded && !plant.Watered) return "needs water";
  const double left = static_cast<double>(plant.NeededGrowth()) - plant.GrowthAccumulated;
  const double pace = game.getSeasonModifier() * game.Cave.VentFactorAt(x, y);
  return AboutSeconds(left * pace);
}

std::string NestTimeLeft(const GoblinNest& nest, std::int64_t now) {
  // Tested before HasEgg, so a ready nest is named whatever HasEgg says.
  if (nest.ReadyToHatch) return "ready to hatch";
  if (!nest.HasEgg) return {};
  return "hatches in " + AboutSeconds(static_cast<double>(nest.HatchTime + nest.EggPlacedAt - now));
}

}  // namespace tarnwick
