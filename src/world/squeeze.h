// A small lossless packer for bytes that repeat themselves a lot, such as a
// level's rows of rock and floor written out cell by cell. Runs and repeats
// of earlier bytes become short back-references, so a level of some thirty
// kilobytes keeps in a few.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

std::string Squeeze(std::string_view bytes);
// The bytes Squeeze was given; nothing when `packed` is not its output.
std::optional<std::string> Unsqueeze(std::string_view packed);

}  // namespace tarnwick
