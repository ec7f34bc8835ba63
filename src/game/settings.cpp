/*
 * Holds one program-wide settings value, created with defaults on first use; UseSettings
 * overwrites it in place.
 */
#include "game/settings.h"

namespace tarnwick {
namespace {

PlaySettings& current() {
  static PlaySettings settings;
  return settings;
}

}  // namespace

const PlaySettings& CurrentSettings() {
  return current();
}

void UseSettings(const PlaySettings& settings) {
  current() = settings;
}

}  // namespace tarnwick
