#include "game/sight.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "game/game.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/light.h"

namespace tarnwick {
namespace {

std::uintptr_t cellId(int x, int y) {
  return (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(y)) << 32U) |
         static_cast<std::uint32_t>(x);
}

template <class T>
std::uintptr_t identity(const T& thing) {
  return reinterpret_cast<std::uintptr_t>(&thing);
}

// Calls `visit` with every creature of the current dungeon level that the map
// would draw where the light reaches; the goblins called to the player's side
// only when `withCalled`.
void forEachCreature(Game& game, bool withCalled,
                     const std::function<void(const Sighting&)>& visit) {
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  for (std::size_t i = 0; i < level.Enemies.size(); ++i) {
    const Enemy& enemy = level.Enemies[i];
    if (!enemy.IsDefeated) visit({SightKind::Enemy, i, enemy.X, enemy.Y});
  }
  if (const auto wild = game.WildGoblins.find(game.CurrentLevel); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      // A recruit walking home is the player's own already.
      if (!goblin->IsRecruited) {
        visit({SightKind::WildGoblin, identity(*goblin), goblin->X, goblin->Y});
      }
    }
  }
  for (const auto& goblin : game.Goblins) {
    const bool here = (withCalled && goblin->IsSummoned) || goblin->IsScatteredOn(level.Level);
    if (here) visit({SightKind::ColonyGoblin, identity(*goblin), goblin->X, goblin->Y});
  }
}

// Whether the map shows a cell of the current level lit.
std::function<bool(int, int)> litTest(Game& game) {
  const int radius = game.Player.Inventory.GetLightRadius();
  if (game.Location == LocationDungeon) {
    Dungeon& level = game.getDungeon(game.CurrentLevel);
    const bool compass = game.Player.Inventory.HasCompass;
    return [&game, &level, radius, compass](int x, int y) {
      return GetLightLevelWithCompass(level, x, y, game.Player.X, game.Player.Y, radius, compass) >
             0;
    };
  }
  std::vector<light::LightSource> goblinLights;
  for (const auto& goblin : game.Goblins) {
    if (const int r = goblin->GetLightRadius(); r > 0) {
      goblinLights.push_back(light::LightSource{goblin->X, goblin->Y, r});
    }
  }
  return [&game, radius, goblinLights](int x, int y) {
    return GetLightLevel(game.Cave, x, y, game.Player.X, game.Player.Y, radius, goblinLights) > 0;
  };
}

bool insideView(const SightView& view, int x, int y) {
  if (view.columns <= 0) return true;
  return x >= view.x && y >= view.y && x < view.x + view.columns && y < view.y + view.rows;
}

// The dungeon's items and trinkets on walkable ground, where the map shows them.
void addThingsLyingAbout(Game& game, const std::function<bool(int, int)>& lit,
                         std::vector<Sighting>& out) {
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  auto add = [&](int x, int y) {
    const Tile* tile = level.GetTile(x, y);
    if (tile != nullptr && tile->Walkable && lit(x, y)) {
      out.push_back({SightKind::Item, cellId(x, y), x, y});
    }
  };
  for (const auto& [y, row] : level.Items) {
    for (const auto& [x, item] : row) add(x, y);
  }
  for (const auto& [y, row] : level.Trinkets) {
    for (const auto& [x, trinket] : row) {
      if (level.GetItem(x, y) == nullptr) add(x, y);
    }
  }
}

std::string withArticle(const std::string& name) {
  if (name.starts_with("The ")) return name;
  // Kinds named in the plural ("Elven Sparklers") take no article.
  if (name.ends_with("s") && !name.ends_with("ss") && !name.ends_with("us")) return name;
  const char first = name.empty() ? 'x' : name.front();
  const bool vowel = first == 'A' || first == 'E' || first == 'I' || first == 'O' || first == 'U';
  return (vowel ? "an " : "a ") + name;
}

}  // namespace

std::vector<Sighting> CreaturesInSight(Game& game, const SightView& view) {
  std::vector<Sighting> seen;
  if (game.Location != LocationDungeon) return seen;
  const auto lit = litTest(game);
  // The goblins the horn called come to the player: no news when they show.
  forEachCreature(game, false, [&](const Sighting& s) {
    if (insideView(view, s.x, s.y) && lit(s.x, s.y)) seen.push_back(s);
  });
  return seen;
}

std::vector<Sighting> NoteSightings(Game& game) {
  SightMemory& memory = game.play.sightMemory;
  if (memory.level != game.CurrentLevel || memory.location != game.Location) {
    memory = SightMemory{game.CurrentLevel, game.Location, {}};
  }
  const SightView view{game.CameraX, game.CameraY, game.play.viewColumns, game.play.viewRows};
  std::vector<Sighting> news;
  const int reach = game.Player.Inventory.GetLightRadius();
  for (const Sighting& s : CreaturesInSight(game, view)) {
    // A wild goblin wandering in a light far off is no news yet: it harms no
    // one, and the player learns of it when it first comes within reach of
    // their own light.
    if (s.kind == SightKind::WildGoblin &&
        light::Distance(s.x, s.y, game.Player.X, game.Player.Y) > reach) {
      continue;
    }
    if (memory.seen.insert({static_cast<int>(s.kind), s.id}).second) news.push_back(s);
  }
  return news;
}

std::vector<Sighting> SightingsOf(Game& game, std::initializer_list<SightKind> kinds) {
  std::vector<Sighting> found;
  auto wanted = [&kinds](SightKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  const auto lit = litTest(game);
  if (game.Location == LocationDungeon) {
    if (wanted(SightKind::Item)) addThingsLyingAbout(game, lit, found);
    forEachCreature(game, true, [&](const Sighting& s) {
      if (wanted(s.kind) && lit(s.x, s.y)) found.push_back(s);
    });
  } else if (wanted(SightKind::ColonyGoblin)) {
    // The cave shows its goblins at home lit or not.
    for (const auto& goblin : game.Goblins) {
      if (!goblin->IsSummoned && !goblin->IsScattered) {
        found.push_back({SightKind::ColonyGoblin, identity(*goblin), goblin->X, goblin->Y});
      }
    }
  }
  const int px = game.Player.X;
  const int py = game.Player.Y;
  std::stable_sort(found.begin(), found.end(), [px, py](const Sighting& a, const Sighting& b) {
    const int da = std::abs(a.x - px) + std::abs(a.y - py);
    const int db = std::abs(b.x - px) + std::abs(b.y - py);
    if (da != db) return da < db;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return found;
}

std::string EnemyCalled(const Enemy& enemy) {
  return withArticle(EnemyData[enemy.Type].Name);
}

std::string SightingName(Game& game, const Sighting& sighting) {
  switch (sighting.kind) {
    case SightKind::Enemy: {
      const Dungeon& level = game.getDungeon(game.CurrentLevel);
      if (sighting.id < level.Enemies.size()) {
        return EnemyCalled(level.Enemies[sighting.id]);
      }
      return "an enemy";
    }
    case SightKind::WildGoblin:
      return "a wild goblin";
    case SightKind::ColonyGoblin:
      for (const auto& goblin : game.Goblins) {
        if (identity(*goblin) == sighting.id) {
          return goblin->ShortName() +
                 (goblin->IsScattered ? ", your scattered goblin" : ", your goblin");
        }
      }
      return "one of your goblins";
    case SightKind::Item:
      break;
  }
  return "something";
}

}  // namespace tarnwick
