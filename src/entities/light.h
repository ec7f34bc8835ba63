// The kind of light a character carries.
#pragma once

namespace tarnwick {

enum LightSource : int {
  LightNone = 0,
  LightTorch = 1,
  LightLantern = 2,
};

}  // namespace tarnwick
