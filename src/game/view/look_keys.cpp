// The keys of the look cursor: moving a cell at a time, jumping to the stairs,
// the well and the next enemy, item or goblin in sight; and, when _ opened it,
// Enter to travel to the cell under it.
#include "game/view/look_keys.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/sight.h"
#include "ui/screen.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

// The kind a jump key looks for, and what the line says when none is in sight.
struct JumpKind {
  SightKind kind;
  const char* none;
};

std::optional<JumpKind> jumpKind(char32_t key) {
  switch (key) {
    case U'e':
      return JumpKind{SightKind::Enemy, "No enemy in sight"};
    case U'i':
      return JumpKind{SightKind::Item, "No item in sight"};
    case U'g':
      return JumpKind{SightKind::ColonyGoblin, "No goblin in sight"};
    default:
      return std::nullopt;
  }
}

// The one after the cursor in the order nearest first, round to the first.
std::optional<Sighting> nextAfterCursor(const std::vector<Sighting>& found, int x, int y) {
  if (found.empty()) return std::nullopt;
  const auto here = std::find_if(found.begin(), found.end(),
                                 [x, y](const Sighting& s) { return s.x == x && s.y == y; });
  if (here == found.end() || here + 1 == found.end()) return found.front();
  return *(here + 1);
}

// Every creature the map shows lit, nearest first.
std::vector<Sighting> creaturesShown(Game& game) {
  return SightingsOf(game, {SightKind::Enemy, SightKind::WildGoblin, SightKind::ColonyGoblin});
}

SightKey keyOf(const Sighting& sighting) {
  return {static_cast<int>(sighting.kind), sighting.id};
}

// The creature the cursor now stands on, for it to follow; none on an empty cell.
std::optional<SightKey> creatureAt(Game& game, int x, int y) {
  for (const Sighting& s : creaturesShown(game)) {
    if (s.x == x && s.y == y) return keyOf(s);
  }
  return std::nullopt;
}

}  // namespace

void Game::keepLookOnItsCreature() {
  LookState& look = play.look;
  if (!look.active || !look.follow) return;
  for (const Sighting& s : creaturesShown(*this)) {
    if (keyOf(s) == *look.follow) {
      look.x = s.x;
      look.y = s.y;
      return;
    }
  }
  // Gone from sight: the cursor stays on the cell where it was last seen.
  look.follow.reset();
}

std::string LookKeysLine(bool travel) {
  const std::string keys =
      "({walk_left}{walk_down}{walk_up}{walk_right} move, {stairs_up} {stairs_down} {well} stairs "
      "and well, {look_enemy} {look_item} {look_goblin} next enemy, item, goblin, ";
  return WithKeys(keys +
                  (travel ? "{menu_choose|Enter} travels there, {look} cancels)" : "{look} ends)"));
}

void Game::handleLookInput(char32_t key) {
  key = CurrentKeys().Canonical(KeyPlace::Look, key);
  LookState& look = play.look;
  look.note.clear();
  int dx = 0;
  int dy = 0;
  switch (key) {
    case 10:
    case 13:
      if (look.travel) {
        const int x = look.x;
        const int y = look.y;
        look = LookState{};
        requestFullClear();
        startTravelToSpot(x, y);
        return;
      }
      [[fallthrough]];
    case KeyEscape:
    case U'x':
      look = LookState{};
      // Its text leaves the message rows; the next frame starts afresh.
      requestFullClear();
      return;
    case U'h':
      dx = -1;
      break;
    case U'j':
      dy = 1;
      break;
    case U'k':
      dy = -1;
      break;
    case U'l':
      dx = 1;
      break;
    case U'<':
    case U'>':
    case U'W': {
      std::string whyNot;
      if (const auto cell = travelTargetCell(key, whyNot)) {
        look.x = cell->first;
        look.y = cell->second;
        look.follow = creatureAt(*this, look.x, look.y);
      } else {
        look.note = whyNot;
      }
      return;
    }
    default:
      if (const auto jump = jumpKind(key)) {
        // The goblin key finds wild goblins and the colony's alike.
        const std::vector<Sighting> found =
            jump->kind == SightKind::ColonyGoblin
                ? SightingsOf(*this, {SightKind::ColonyGoblin, SightKind::WildGoblin})
                : SightingsOf(*this, {jump->kind});
        if (const auto next = nextAfterCursor(found, look.x, look.y)) {
          look.x = next->x;
          look.y = next->y;
          look.follow = creatureAt(*this, look.x, look.y);
        } else {
          look.note = jump->none;
        }
      }
      return;
  }
  const int width = Location == LocationDungeon ? getDungeon(CurrentLevel).Width : Cave.Width;
  const int height = Location == LocationDungeon ? getDungeon(CurrentLevel).Height : Cave.Height;
  look.x = std::clamp(look.x + dx, 0, std::max(width - 1, 0));
  look.y = std::clamp(look.y + dy, 0, std::max(height - 1, 0));
  look.follow = creatureAt(*this, look.x, look.y);
}

}  // namespace tarnwick
