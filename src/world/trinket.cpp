/*
 * Holds the fixed table of trinket names, glyphs and colours. TrinketData keeps only the address
 * of the function below, so the table can be built at run time while TrinketData itself stays a
 * compile-time constant. Every caller shares the one table, and nothing can change it once it is
 * built.
 */
#include "world/trinket.h"

namespace tarnwick {

// The first call builds the rows and later calls return the same vector, so use during another
// file's static initialisation still finds a complete table.
const std::vector<TrinketInfo>& trinketRows() {
  // Position ties a row to its kind, and the trailing comments are the only labels: a row inserted
  // before the beetle would move it from index 1 to 2 and shift all those after it. Values fill
  // Name, Rune and Color in that order; swapping the last two would still compile, since both are
  // integer constants that fit either type. Colours may repeat: the beetle and the pine cone both
  // use 130, so only the name tells those two apart.
  static const std::vector<TrinketInfo> rows{
      {"a pale blue snail shell", TrinketRune, 111},                     // TrinketPaleBlueShelll
      {"a beetle with copper-spotted wing cases", TrinketRune, 130},     // TrinketCopperBeetle
      {"a smooth grey river pebble", TrinketRune, 248},                  // TrinketSmoothPebble
      {"a coil of shed snakeskin", TrinketRune, 143},                    // TrinketShedSnakeskin
      {"a piece of bark shaped like a sleeping face", TrinketRune, 94},  // TrinketBarkFace
      {"a dried moth with both wings intact", TrinketRune, 187},         // TrinketDriedMoth
      {"a seed pod with exactly twelve chambers", TrinketRune, 58},      // TrinketSeedPod
      {"a tuft of white fur, origin unclear", TrinketRune, 255},         // TrinketWhiteFur
      {"a splinter of very old bone", TrinketRune, 230},                 // TrinketOldBone
      {"a small bird skull", TrinketRune, 223},                          // TrinketBirdSkull
      {"an empty wasp nest, papery and intact", TrinketRune, 179},       // TrinketWaspNest
      {"a hag stone with a natural hole", TrinketRune, 102},             // TrinketHagStone
      {"a twig bent at an exact right angle", TrinketRune, 136},         // TrinketRightAngleTwig
      {"a mushroom cap, dried and perfectly dark", TrinketRune, 95},     // TrinketDriedMushroom
      {"a fragment of a robin's egg", TrinketRune, 74},                  // TrinketRobinEgg
      {"a pine cone sealed shut with its own resin", TrinketRune, 130},  // TrinketSealedPineCone
      {"a piece of amber with something inside", TrinketRune, 172},      // TrinketAmber
      {"a flat stone with a perfect oval hollow", TrinketRune, 244},     // TrinketOvalStone
      {"a dried frog", TrinketRune, 64},                                 // TrinketDriedFrog
      {"a feather from a black bird", TrinketRune, 238},                 // TrinketBlackFeather
      {"a tooth of uncertain origin", TrinketRune, 252},                 // TrinketUnknownTooth
      {"a small lump of rust-red iron ore", TrinketRune, 124},           // TrinketIronOre
      {"a piece of pale fossilized coral", TrinketRune, 188},            // TrinketFossilizedCoral
      {"a collection of mismatched buttons", TrinketRune, 219},          // TrinketMismatchedButtons
      {"a small tarnished spoon", TrinketRune, 246},                     // TrinketTarnishedSpoon
      {"a wax tablet describing a seven-year flood", TrinketRune, 60},   // TrinketFloodTablet
      {"a clay disc inscribed with a song that ends wrong", TrinketRune,
       131},  // TrinketWrongSongDisc
      {"a scroll cataloguing forty sounds heard underground", TrinketRune,
       67},                                                               // TrinketSoundsScroll
      {"a drawing of a door that opens onto nothing", TrinketRune, 239},  // TrinketDoorDrawing
      {"a sealed jar that makes a sound when shaken", TrinketRune, 109},  // TrinketSealedJar
      {"a letter written to no one in particular", TrinketRune, 103},     // TrinketLetterToNoOne
      {"a list of things that went missing in the autumn", TrinketRune,
       137},  // TrinketMissingThingsList
      {"a small portrait of an unremarkable hill", TrinketRune,
       65},  // TrinketUnremarkableHillPortrait
  };
  // The reference outlives the call because the vector is static, so callers can read a row
  // without copying its string.
  return rows;
}

}  // namespace tarnwick
