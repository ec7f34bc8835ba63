// Goblin names: a first name and a title, drawn without repetition from a
// shuffled pool of every combination. The title also tells what trinket the
// goblin longs for (desires.cpp).
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// The first names and titles in their fixed order; the pool is built from
// them first name by first name, title by title.
const std::vector<std::string>& goblinFirstNames();
const std::vector<std::string>& goblinTitles();

// Everything after the first ", " of a full name; empty without one. First
// names hold no comma, so titles with commas of their own come out whole.
std::string extractTitle(const std::string& name);

}  // namespace tarnwick
