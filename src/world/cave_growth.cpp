// Sowing, watering, harvesting, and the growth pass that runs on every key press.
#include <cstddef>
#include <vector>

#include "world/cave.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

// The vents of the cave laid out as a flat grid with a margin as wide as a
// vent's reach, so the growth and watering passes (run on every key press over
// every plant) test a cell with one array read instead of two table lookups.
// The margin covers every cell those passes look at, so the answers are the
// same as asking the Irrigation layer.
class VentGrid {
 public:
  explicit VentGrid(const Cave& cave)
      : width_(cave.Width + 2 * VentEffectRadius),
        height_(cave.Height + 2 * VentEffectRadius),
        cells_(static_cast<std::size_t>(width_ > 0 && height_ > 0 ? width_ * height_ : 0), 0) {
    for (const auto& [y, row] : cave.Irrigation) {
      for (const auto& [x, present] : row) {
        if (present && Inside(x, y)) cells_[Index(x, y)] = 1;
      }
    }
  }

  bool At(int x, int y) const { return Inside(x, y) && cells_[Index(x, y)] != 0; }

 private:
  bool Inside(int x, int y) const {
    return x >= -VentEffectRadius && y >= -VentEffectRadius && x + VentEffectRadius < width_ &&
           y + VentEffectRadius < height_;
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>((y + VentEffectRadius) * width_ + x + VentEffectRadius);
  }

  int width_;
  int height_;
  std::vector<char> cells_;
};

// The growth factor a vent gives the plant at (x, y). The scan goes row by row
// and, at the first vent of a row, either settles the matter for an edible
// plant or skips the rest of that row for any other; so only edible plants
// ever profit from a vent, and other kinds keep 1.0 however many vents stand near.
double VentFactor(const VentGrid& vents, int x, int y, bool edible) {
  for (int py = y - VentEffectRadius; py <= y + VentEffectRadius; ++py) {
    for (int px = x - VentEffectRadius; px <= x + VentEffectRadius; ++px) {
      if (!vents.At(px, py)) continue;
      if (edible) return VentGrowthFactor;
      break;
    }
  }
  return 1.0;
}

bool NearWater(const Cave& cave, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const Tile* tile = cave.GetTile(x + dx, y + dy);
      if (tile != nullptr && tile->Type == TileWater) return true;
    }
  }
  return false;
}

bool VentInBlock(const VentGrid& vents, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (vents.At(x + dx, y + dy)) return true;
    }
  }
  return false;
}

}  // namespace

bool Cave::PlantSeed(int x, int y, PlantType plantType, std::int64_t currentTime) {
  Tile* tile = GetTile(x, y);
  if (tile == nullptr || tile->Plant.has_value()) return false;
  if (tile->Type != PlantData[plantType].RequiredTile) return false;
  tile->Plant = NewPlant(plantType, currentTime);
  return true;
}

void Cave::WaterPlant(int x, int y, std::int64_t currentTime) {
  Tile* tile = GetTile(x, y);
  if (tile != nullptr && tile->Plant.has_value()) tile->Plant->Water(currentTime);
}

HarvestResult Cave::Harvest(int x, int y) {
  Tile* tile = GetTile(x, y);
  if (tile == nullptr || !tile->Plant.has_value() || !tile->Plant->GrowthDone) return {};
  const PlantType type = tile->Plant->Type;
  tile->Plant.reset();
  return {type, PlantData[type].HarvestAmount, true};
}

void Cave::UpdatePlants(std::int64_t currentTime, double seasonModifier) {
  const VentGrid vents(*this);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      Tile* tile = GetTile(x, y);
      if (tile == nullptr || !tile->Plant.has_value()) continue;
      Plant& plant = *tile->Plant;
      const double factor = VentFactor(vents, x, y, PlantData[plant.Type].Edible);
      plant.Update(currentTime, factor * seasonModifier);
    }
  }
}

double Cave::VentFactorAt(int x, int y) const {
  const Tile* tile = GetTile(x, y);
  if (tile == nullptr || !tile->Plant.has_value()) return 1.0;
  return VentFactor(VentGrid(*this), x, y, PlantData[tile->Plant->Type].Edible);
}

void Cave::AutoWaterPlants(std::int64_t currentTime) {
  const VentGrid vents(*this);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      Tile* tile = GetTile(x, y);
      if (tile == nullptr || !tile->Plant.has_value()) continue;
      Plant& plant = *tile->Plant;
      if (plant.Watered || !PlantData[plant.Type].WaterNeeded) continue;
      // Water springs feed the player's can, not the soil: only open water
      // and the warm damp of a vent water plants on their own.
      if (NearWater(*this, x, y) || VentInBlock(vents, x, y)) plant.Water(currentTime);
    }
  }
}

}  // namespace tarnwick
