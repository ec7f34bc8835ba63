/*
 * Holds the catalogue of dungeon creatures and picks which warning a creature sounds at a given
 * cell. The rows sit in one vector, built on the first call and read through EnemyData, which uses
 * a row's position as its index, so the order of the rows is part of the data. A caller fetches a
 * row by kind and asks it for a warning with a cell's coordinates; the choice is plain arithmetic
 * on those two numbers, with no random draw and no stored state. A kind outside the table reads as
 * a zero row, whose empty warning list leads to an empty string.
 */
#include "world/enemy.h"

#include <cstdint>

namespace tarnwick {

// Folds the cell into one number, drops its sign and uses the remainder by the number of warnings
// as the index. With three warnings, cell (4, 7) gives 124 + 119 = 243, remainder 0, the first
// warning; its neighbour (5, 7) gives 274, remainder 1, the second; and (4, 8) gives 260,
// remainder 2, the third. Changing either multiplier changes which warning belongs to which cell,
// for all kinds at once.
std::string EnemyInfo::GetProximityWarning(int x, int y) const {
  // The count is made signed and 64 bits wide to match h, so the remainder below is taken in one
  // signed type, with no silent conversion of h to unsigned.
  const auto n = static_cast<std::int64_t>(ProximityWarnings.size());
  // This must come before the remainder, since dividing by a count of zero is undefined. It is
  // reached in practice through EnemyData: a stray kind yields the zero row, which has no
  // warnings.
  if (n == 0) return {};
  // The casts come before the multiplications, so the products are formed in 64 bits: an x of
  // 100000000 already gives 3100000000, more than a 32-bit int can hold. With three warnings, a
  // step in x moves the choice on by one and a step in y by two, because 31 and 17 leave
  // remainders 1 and 2. A diagonal step adds 48, a multiple of three, so the warning stays the
  // same along that diagonal while h keeps its sign.
  std::int64_t h = 31 * static_cast<std::int64_t>(x) + 17 * static_cast<std::int64_t>(y);
  // In C++ the remainder of a negative number is not positive: -31 % 3 is -1, which would become a
  // huge index after the cast below. Cell (-1, 0) therefore goes from -31 to 31 and picks the
  // second warning. The negation cannot overflow, as two 32-bit coordinates times 31 and 17 stay
  // far inside the 64-bit range.
  if (h < 0) h = -h;
  // The remainder lies between 0 and n - 1, so the unchecked index is always within the list. The
  // string is returned as a copy, which the caller may keep or change without touching the table.
  // Adding a fourth warning to a kind reshuffles its cells: 243 % 3 is 0, but 243 % 4 is 3.
  return ProximityWarnings[static_cast<std::size_t>(h % n)];
}

// A row's place in the list must equal the number of the kind named above it, because EnemyData
// looks rows up by position. Inserting or moving a row shifts every later kind onto its
// neighbour's data. The fields are filled in declaration order, and several neighbours are plain
// ints, so swapped numbers still compile: the crab's 166, 3, 0 are colour, fearfulness and scatter
// count. Commas matter in the warnings too, since adjacent literals join into one string: a lost
// comma merges two warnings into one, and a stray comma splits one into two.
const std::vector<EnemyInfo>& enemyRows() {
  // Name, description, rune, colour, fearfulness, scatter count, loot, amount,
  // and the three warnings.
  static const std::vector<EnemyInfo> rows{
      // EnemyCaveCrab
      {"Cave Crab",
       "Scuttles sideways. Baffled by the geometry of your party's advance.",
       0x0063 /* c */,
       166,
       3,
       0,
       ItemGold,
       2,
       {"A sidelong scraping sound echoes from the nearby galleries.",
        "Something scuttles in the dark ahead. Laterally. With conviction.",
        "The distinct sound of something navigating sideways, just around the corner."}},
      // EnemyGloomBat
      {"Gloom-Bat",
       "A colony of ceiling-dwellers, profoundly uneasy about your presence.",
       0x0062 /* b */,
       240,
       2,
       0,
       ItemTwigs,
       3,
       {"The ceiling shifts uneasily somewhere in the dark above.",
        "A dry rustling from the ceiling. Many small wings, folded and waiting.",
        "A high, thin sound at the edge of hearing. Above. Not the structure settling."}},
      // EnemyStoneWalker
      {"Grumbling Stone-Walker",
       "Sits in one location. Guards something valuable beneath it.",
       0x0057 /* W */,
       243,
       6,
       0,
       ItemRareSeed,
       1,
       {"A low grinding resonance suggests something large occupies the nearby gallery.",
        "The floor vibrates. Slowly. Something enormous, not moving, but present.",
        "A grinding of stone on stone with the patience of something that does not need to "
        "hurry."}},
      // EnemyPaleMoth
      {"Pale Moth Swarm",
       "A congregation of pale moths, deeply invested in your light source and entirely resistant "
       "to alternative arrangements.",
       0x006D /* m */,
       252,
       1,
       0,
       ItemFiber,
       2,
       {"Something flutters against the ceiling in the passage ahead.",
        "A dusty, papery smell. Many small wings, moving in the dark.",
        "The torchlight seems to attract something from the passage ahead."}},
      // EnemyAquiferWorm
      {"Aquifer Worm",
       "A long pale worm from the water table. It predates your cave. It has no strong feelings "
       "about you specifically, which is somehow worse.",
       0x0061 /* a */,
       28,
       2,
       0,
       ItemTwigs,
       2,
       {"A low, rhythmic dragging from somewhere beneath the floor.",
        "The ground shifts slightly. Something long moves below the stone.",
        "A damp, vegetable smell rises from cracks in the stone ahead."}},
      // EnemyDustBeetle
      {"Dust Beetle Chorus",
       "A synchronized delegation of dust beetles that has assessed your party, rendered a "
       "verdict, and is now implementing it.",
       0x0078 /* x */,
       94,
       1,
       0,
       ItemGold,
       1,
       {"A dry chittering from somewhere in the walls. Many small things.",
        "The floor ahead glitters faintly. That is not mineral.",
        "An organized sound, like small decisions being made all at once, nearby."}},
      // EnemyBlindFish
      {"Blind Pool-Fish",
       "A large eyeless fish, navigating by pressure-sense. Your pressure, specifically. It has "
       "formed an opinion.",
       0x0029 /* ) */,
       51,
       3,
       0,
       ItemGold,
       2,
       {"Something large moves in the underground water ahead. It knows you're there.",
        "A slow displacement in the pool ahead. Patient. Territorial.",
        "The water in the passage ahead is very still. Unnervingly still."}},
      // EnemyCaveFox
      {"Cave Fox",
       "A long-adapted fox, fur gone white, diet uncertain, dignity entirely intact despite "
       "circumstances.",
       0x0056 /* V */,
       202,
       3,
       0,
       ItemFiber,
       3,
       {"A sharp, narrow silence descends. Listening silence. Ahead.",
        "Something moves in the dark. Too smooth, too deliberate to be accidental.",
        "The subtle but unmistakable sense of being assessed from the next corridor."}},
      // EnemyTunnelRat
      {"Tunnel Rat",
       "A rat of considerable personal scale, apparently under the impression this dungeon is a "
       "private residence. Technically, it has a point.",
       0x0072 /* r */,
       130,
       4,
       0,
       ItemSticks,
       4,
       {"A purposeful gnawing sound from the walls of the next corridor.",
        "Something large and unimpressed moves through the walls ahead.",
        "The vibration of something heavy and confident, somewhere very close."}},
      // EnemySporeCloud
      {"Drifting Spore-Cloud",
       "A semi-autonomous fungal colony maintaining territory through chemical deterrence and the "
       "threat of extensive sneezing.",
       0x002A /* asterisk */,
       141,
       3,
       0,
       ItemRareSeed,
       1,
       {"An unusual sweetness in the air. Wrong, somehow. Ahead.",
        "The smell of fungi, concentrated, and apparently moving.",
        "A faint haze at the far edge of torchlight. It drifts against the air currents."}},
      // EnemyStoneMillipede
      {"Stone Millipede",
       "A stone-grey millipede of considerable length. Each segment appears to hold an individual "
       "grievance.",
       0x003D /* = */,
       244,
       4,
       0,
       ItemFertilizer,
       2,
       {"A deliberate, segmented sound on the floor of the passage ahead.",
        "The precise, rhythmic approach of something with more legs than seems necessary.",
        "A dry scraping against stone, coming closer in a very organized way."}},
      // EnemyShriekingFungus
      {"Shrieking Fungus",
       "A colonial fungal organism that has developed mobility, territory, and an acoustic defense "
       "that rewards thoughtful advance planning.",
       0x0055 /* U */,
       177,
       5,
       0,
       ItemFertilizer,
       3,
       {"A faint, high-pitched tone from the walls. Growing louder. Almost intentional.",
        "The air ahead vibrates. Not wind. Something building toward a decision.",
        "A sound like a held breath, about to become something much louder, somewhere ahead."}},
      // EnemyAncientSalamander
      {"Ancient Salamander",
       "A pale salamander of enormous age, moving with the unhurried certainty of something that "
       "has outlasted many previous problems.",
       0x0073 /* s */,
       64,
       5,
       0,
       ItemRareSeed,
       1,
       {"The air ahead is distinctly colder. Something old occupies that space.",
        "A slow, deliberate movement somewhere in the dark. Ancient. Unhurried.",
        "The faint sound of something that has waited a very long time, now noticing you."}},
      // EnemyHollowStag
      {"Hollow Stag",
       "An eyeless stag of considerable dimensions, entirely white, treating all intrusions as "
       "violations of an ancient and private ceremony.",
       0x0059 /* Y */,
       255,
       7,
       0,
       ItemGold,
       5,
       {"Hoofbeats on stone. Slow. Unhurried. Enormous. Ahead.",
        "A rack of antlers at the far end of the corridor. Then gone.",
        "The smell of cold stone and something that was never quite alive in the ordinary sense."}},
      // EnemyDeepLeviathan
      {"Deep Leviathan",
       "Something vast, moving through the rock. It should not exist. You should not be here. Both "
       "circumstances are now each other's problem.",
       0x004C /* L */,
       33,
       9,
       0,
       ItemGold,
       8,
       {"The entire passage vibrates. Not an earthquake. A preference.",
        "A low resonance settles in your chest. Not sound. Something larger than sound.",
        "The walls flex, slightly. Something vast passes through them, incidentally."}},
      // EnemyLoneStabber
      {"Wandering Stabber",
       "A human warrior who has been descending for some time and has run out of reasons to stop. "
       "Carrying significantly more equipment than the situation warrants.",
       0x0048 /* H */,
       180,
       4,
       2,
       ItemGold,
       3,
       {"Single set of confident footsteps, somewhere ahead. Someone who is certain they belong "
        "here.",
        "The sound of equipment shifting — too much equipment for a casual visit.",
        "A muttered inventory count, and the soft rasp of a blade being checked. Very close."}},
      // EnemyElvenSparklers
      {"Elven Sparklers",
       "Two elven mages on an independent research expedition into what they call the 'deep "
       "mineral substrate.' They are here to collect specimens. They consider goblins a category "
       "of specimen.",
       0x0045 /* E */,
       82,
       6,
       3,
       ItemRareSeed,
       2,
       {"A quiet shimmer of arcane light in the passage ahead, moving with deliberate purpose.",
        "The smell of something expensive — reagents, from the surface — carried in the next "
        "corridor.",
        "Two voices, discussing this location. One is taking measurements. The other is drawing "
        "conclusions."}},
      // EnemyOrcishPunchers
      {"Orcish Punchers",
       "An orcish warband making what they describe as a routine survey. They have been in the "
       "dungeon for several days. They are no longer the ones being surveyed.",
       0x004F /* O */,
       34,
       7,
       5,
       ItemGold,
       5,
       {"Heavy footsteps. Multiple. Moving with the rhythm of things that have done this before.",
        "A low sound from the next gallery — not quite words. More a collective posture "
        "communicated through breathing.",
        "The smell of surface-iron and something that has been in dungeons for a long time. Very "
        "close now."}},
      // EnemyDwarvenExpedition
      {"Dwarven Expedition",
       "A professional dwarven survey team. They have clipboards. They are measuring things. One "
       "of them is taking notes. They regard your cave as a potential expansion corridor.",
       0x0044 /* D */,
       130,
       8,
       5,
       ItemGold,
       6,
       {"The precise, unhurried sound of someone consulting a document. Nearby. About this "
        "corridor.",
        "A methodical tapping — something being assessed with a professional opinion.",
        "The clink of survey equipment, and a voice quietly annotating observations. Very close."}},
      // EnemyAdventuringParty
      {"The Adventuring Party",
       "A full mixed party: one stabber, one puncher, two sparklers, and whatever the fifth one "
       "is. They have a cart. They are in a dungeon with a cart. This is not their first cart.",
       0x0041 /* A */,
       220,
       9,
       8,
       ItemGold,
       10,
       {"Multiple footsteps moving in rough formation. Someone near the front appears to be in "
        "charge of pace.",
        "The unmistakable sound of a party that has coordinated before. They are discussing "
        "something. It may be this area.",
        "A cart. The sound of a cart on stone, ahead. Someone has brought a cart into a dungeon. "
        "With purpose."}},
  };
  // The reference stays valid until the program's statics are destroyed, because the vector is a
  // static local that is filled once and is const from then on. EnemyData calls this function on
  // each read, so returning by value would copy all the text every time and leave its references
  // dangling. There are twenty rows, so kinds 0 to 19 have data, while -1 or 20 gets the zero row.
  return rows;
}

}  // namespace tarnwick
