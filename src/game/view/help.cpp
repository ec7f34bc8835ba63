/*
 * Builds the help as one flat list of lines for a given width and shows it a page at a time.
 * HelpLines joins the how-to-play text, the keys, the legend and the closing paragraphs, and
 * renderHelp builds that list anew on each drawing, since the width decides the wrapping and so
 * the number of pages. The page number lives in play.help: handleHelpInput moves it without
 * knowing where the help ends, and renderHelp brings it back into range before using it. A legend
 * line carries its glyph apart from its text, so that it can have its own colour.
 */
#include "game/view/help.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/keymap.h"
#include "game/view/glyphs.h"
#include "game/view/howto.h"
#include "game/view/key_table.h"
#include "game/view/rendering_colors.h"
#include "game/view/wrap_words.h"
#include "ui/screen.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/plant.h"
#include "world/plant_data.h"
#include "world/tile.h"
#include "world/trinket.h"

namespace tarnwick {
namespace view {
namespace {

constexpr int KeyColumn = 16;  // key texts start this far in
constexpr int GlyphIndent = 2;
// Counted from the start of a line's text, as GlyphIndent is: the glyph stands at 2 and the text
// begins at 5, which leaves blanks between them.
constexpr int LegendTextColumn = 5;

std::string withoutBackticks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '`') out += c;
  }
  return out;
}

// Goes through the whole table once for each group, so the list of groups below sets the order of
// the sections and the table sets the order of the rows inside each. A group left out of that list
// would not be shown.
void addKeys(std::vector<HelpLine>& lines, int columns) {
  const auto& table = KeyTable();
  for (auto group : {KeyGroup::Anywhere, KeyGroup::Cave, KeyGroup::Dungeon, KeyGroup::Menus}) {
    lines.push_back(HelpLine{"Keys: " + std::string(KeyGroupHeading(group)), 0, 0, true});
    for (const KeyHelpRow& row : table) {
      if (row.group != group) continue;
      std::string text = withoutBackticks(row.text);
      // A key that acts only in one spot of its group says where.
      if (row.where != "anywhere" && row.where != "cave" && row.where != "dungeon" &&
          row.where != "menus") {
        text += " (" + std::string(row.where) + ")";
      }
      std::string keys = "  " + std::string(row.keys);
      // Pads to KeyColumn but leaves at least one blank after longer keys: 5 bytes of keys make 7
      // and are filled up to 16, while 18 make 20 and grow to 21, pushing their text to the right.
      keys.resize(std::max<std::size_t>(keys.size() + 1, KeyColumn), ' ');
      // Measured in columns and not taken from the size in bytes, so that continuation lines stand
      // under the first even when the keys hold characters of several bytes.
      const int indent = ColumnsOf(keys);
      // The floor of 10 keeps a usable width when the keys take nearly the whole line; such lines
      // may come out wider than columns, and renderHelp clips them.
      const std::vector<std::string> wrapped = WrapWords(text, std::max(columns - indent, 10));
      for (std::size_t i = 0; i < wrapped.size(); ++i) {
        lines.push_back(HelpLine{(i == 0 ? keys : std::string(indent, ' ')) + wrapped[i]});
      }
    }
  }
}

void addLegend(std::vector<HelpLine>& lines, int columns) {
  auto heading = [&](const std::string& text) {
    lines.push_back(HelpLine{"Map: " + text, 0, 0, true});
  };
  // Adds one legend entry. Only its first line carries the glyph; the lines it wraps onto hold 0,
  // which renderHelp takes as nothing to draw.
  auto entry = [&](char32_t glyph, int color, const std::string& text) {
    const std::string lead(LegendTextColumn, ' ');
    const std::vector<std::string> wrapped =
        WrapWords(text, std::max(columns - LegendTextColumn, 10));
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
      lines.push_back(HelpLine{lead + wrapped[i], i == 0 ? glyph : 0, color});
    }
  };

  heading("ground (grey where it lies in the dark)");
  const std::pair<TileType, const char*> grounds[] = {
      {TileStone, "stone floor"}, {TileDirt, "dirt"},          {TileWater, "water (walkable)"},
      {TileWall, "rock wall"},    {TileStairsUp, "stairs up"}, {TileStairsDown, "stairs down"}};
  for (const auto& [type, name] : grounds) {
    const Tile tile = NewTile(type);
    entry(tile.Rune(), tile.Color(), name);
  }
  // Drawn through the same colours as the map, so on a terminal with fewer
  // colours these show its own look of each light level.
  entry(NewTile(TileWall).Rune(), ColorWallLight, "any ground in dim light");
  entry(NewTile(TileWall).Rune(), ColorWallDark, "any ground in the dark, as remembered");

  heading("plants");
  // The kind is the index into PlantData, so a plant added to the table and its count gets an
  // entry without a change here.
  for (int kind = 0; kind < PlantTypeCount; ++kind) {
    const PlantInfo& info = PlantData[kind];
    std::string text = info.Name;
    if (info.LightRadius > 0) text += " (gives light)";
    entry(info.Rune, info.Color, text);
  }
  // The two looks of a growing plant, from the plant itself.
  Plant growing = NewPlant(PlantMushroom, 0);
  growing.Watered = true;
  entry(growing.Rune(), growing.Color(), "a growing plant");
  growing.Watered = false;
  entry(growing.Rune(), growing.Color(), "a growing plant that needs water");

  heading("structures");
  entry(RuneWell, ColorWater, "Goblin Well");
  entry(RuneShrine, ColorDragon, "Dragon Shrine");
  entry(RuneSpring, ColorWaterSpring, "water spring");
  entry(RuneSpring, ColorGeothermal, "geothermal vent");
  entry(RuneGlowstone, ColorGlowstone, "glowstone");
  entry(RuneNest, ColorNestEmpty, "goblin nest, empty");
  entry(RuneNest, ColorNestEgg, "goblin nest with an egg");
  entry(RuneNestReady, ColorNestReady, "goblin nest ready to hatch");
  entry(RuneBed, ColorBed, "goblin bed");
  entry(RuneNaturalLight, ColorWater, "natural light of the dungeon");

  heading("items");
  for (int kind = 0; kind < ItemTypeCount; ++kind) {
    if (IsGroupItem(static_cast<ItemType>(kind))) continue;
    const ItemInfo& info = ItemData[kind];
    if (kind == ItemWeapon) {
      entry(RuneWeapon, ColorWeapon, "a weapon");
    } else {
      entry(info.Rune, info.Color, info.Name);
    }
  }
  // The first kind serves as the sample for them all, so TrinketData must hold at least one.
  entry(TrinketData[0].Rune, TrinketData[0].Color, "a trinket (each kind has its own colour)");

  heading("group items (carried by a party of goblins)");
  // Each row pairs an item kind, used as the index into ItemData, with a number of goblins: 1
  // reads as needs 1 goblin, 3 as needs 3 goblins.
  for (const auto& [kind, goblins] : MinGoblinsRequired.Rows()) {
    const ItemInfo& info = ItemData[kind];
    entry(info.Rune, info.Color,
          info.Name + " (needs " + std::to_string(goblins) +
              (goblins == 1 ? " goblin)" : " goblins)"));
  }

  heading("enemies");
  for (int kind = 0; kind < EnemyTypeCount; ++kind) {
    const EnemyInfo& info = EnemyData[kind];
    entry(info.Rune, info.Color, info.Name);
  }

  heading("goblins and you");
  entry(RuneColonyGoblin, ColorGoblin, "your goblin, idle or walking");
  entry(RuneColonyGoblin, ColorGoblinWorking, "your goblin, working");
  entry(RuneColonyGoblin, ColorGoblinResting, "your goblin, resting");
  entry(RuneColonyGoblin, ColorGoblinPaused, "your goblin, paused");
  entry(RuneColonyGoblin, ColorGoblinContent, "your goblin, content with its trinket");
  entry(RuneColonyGoblin, ColorGoblinUnlit, "your goblin at home, where no light reaches");
  entry(RuneColonyGoblin, ColorSummonedGoblin, "your goblin, called and on its way");
  // Where colours are few these two are underlined and reversed, and the
  // recruit underlined, as the map draws them.
  entry(RuneColonyGoblin, ColorOrbitingGoblin, "your goblin, circling you");
  entry(RuneColonyGoblin, ColorScatteredGoblin, "your goblin, scattered: step onto it");
  entry(RuneWildGoblin, ColorWildGoblin, "a wild goblin");
  entry(RuneWildGoblin, ColorRecruitedGoblin, "a recruited goblin walking home");
  entry(RuneSeveral, EnemyData[0].Color,
        "several creatures on one cell, coloured as the one on top (x names them all)");
  entry(RunePlayer, ColorGoblin, "you");
}

// The help box: the menus' look, as tall as the screen allows.
struct HelpBox {
  // The top left cell, the outer size and the rows left for lines of help. On a very low screen
  // rows can fall to zero or below, so renderHelp raises it to 1 before dividing by it.
  int x, y, width, height, rows;
};

// A small terminal gives the help its whole screen, so it keeps to fewer pages.
HelpBox helpBox(int width, int height) {
  HelpBox box{};
  // A screen of 80 by 24 gives a box of 72 by 20 at column 4, row 2, with 14 rows of help; one of
  // 40 by 12 is filled whole and has 6.
  box.height = height < 20 ? height : height - 4;
  box.width = width < 56 ? width : std::min(width - 8, 80);
  box.x = std::max((width - box.width) / 2, 0);
  box.y = std::max((height - box.height) / 2, 0);
  box.rows = box.height - 6;  // title and gap above, page and footer below
  return box;
}

// A heading and a paragraph wrapped under it.
void addParagraph(std::vector<HelpLine>& lines, const std::string& heading, const std::string& text,
                  int columns) {
  lines.push_back(HelpLine{heading, 0, 0, true});
  for (const std::string& line : WrapWords(text, std::max(columns - 2, 10))) {
    lines.push_back(HelpLine{"  " + line});
  }
}

// The closing paragraphs: the option for terminals that describe their
// colours wrongly, the seeds and records that make a world worth sharing, and
// when the game saves by itself.
struct Paragraph {
  const char* heading;
  const char* text;
};
// Shown in this order. Neighbouring literals join with nothing between them, so each piece that
// ends inside a sentence needs its own trailing space.
constexpr Paragraph kClosingParagraphs[] = {
    {"Colours",
     "The game shows as many colours as the terminal says it has (terminfo, COLORTERM), none "
     "when NO_COLOR is set. Start it with -colors 256, -colors 16, -colors 8 or -colors none "
     "to choose. -palette high-contrast sets the map's light levels further apart (lit ground "
     "underlined where colours are few) and brightens the hints."},
    {"Small terminals",
     "The game plays from 40 by 12. On a narrow terminal the status line continues on a second "
     "row, the tutorial shows a page in parts (space goes on, marked \u25BC more), the victory "
     "screen's story scrolls with the page keys and a menu shows its selected entry whole under "
     "the list. Below 40 by 12 the game waits for a larger "
     "terminal; Ctrl-C still saves and quits."},
    {"Mouse",
     "Where the terminal reports the mouse, a left click on the map travels there (on the stairs "
     "you stand on it climbs them), a right click names the cell, the wheel moves through lists, "
     "the log and this help, and a click chooses a menu row. Hold Shift to select text as usual; "
     "start with -mouse off to leave the mouse to the terminal."},
    {"Options file",
     "Settings and keys are read at start from ~/.config/tarnwick/options.txt, beside the saves "
     "(the game never writes it): name = value lines, # starting a comment line. colors, palette, "
     "mouse and travel.stop_for_wild_goblins (yes or no) are set there as on the command line, "
     "where a "
     "flag wins; key.<command> = <keys> binds a command to other keys, as the README lists them. "
     "-options FILE reads another file, -options none none. Each fault in the file is told in the "
     "messages, and the rest still applies."},
    {"Seeds and records",
     "Every game has a seed, shown in the inventory and on the victory screen; the same seed "
     "makes the same cave and levels. Start with -seed N to play a world again or to share it. "
     "Each first arrival at level 100 is kept in Records on the main menu, once for each game."},
    {"Saving",
     "The game keeps autosave.sav current by itself: on every arrival on a level or back in "
     "the cave (by the stairs or a well), at every change of season and after five minutes of "
     "play without either. Q, Ctrl-C and closing the terminal save too. A game open in one "
     "copy of Tarnwick cannot be loaded in another at the same time."},
};

}  // namespace

std::vector<HelpLine> HelpLines(int columns) {
  std::vector<HelpLine> lines;
  AddHowToPlay(lines, columns);
  addKeys(lines, columns);
  addLegend(lines, columns);
  for (const Paragraph& paragraph : kClosingParagraphs) {
    addParagraph(lines, paragraph.heading, paragraph.text, columns);
  }
  return lines;
}

}  // namespace view

void Game::renderHelp(Screen& screen, int width, int height) {
  const view::HelpBox box = view::helpBox(width, height);
  // Leaves a margin of two columns on each side, matching the offset and the clipping of the text
  // below.
  const std::vector<view::HelpLine> lines = view::HelpLines(box.width - 4);
  const int rows = std::max(box.rows, 1);
  // Rounds up so that a part-filled last page counts: 45 lines on 14 rows make 58 / 14, which is 4
  // pages.
  const int pages = std::max((static_cast<int>(lines.size()) + rows - 1) / rows, 1);
  play.help.rowsPerPage = rows;
  // Catches a page pushed past the end by a key, and one left out of range when a larger window
  // makes fewer pages: 9 becomes 3 when there are 4.
  play.help.page = std::clamp(play.help.page, 0, pages - 1);

  screen.FillRect(box.x, box.y, box.width, box.height, ColorMenuText, 0);
  screen.DrawText(box.x + 2, box.y + 1, "=== HELP ===", ColorMenuText, 0);
  const int first = play.help.page * rows;
  for (int i = 0; i < rows && first + i < static_cast<int>(lines.size()); ++i) {
    const view::HelpLine& line = lines[static_cast<std::size_t>(first + i)];
    // Rows 0 to 2 of the box hold the edge, the title and a gap. In a box 20 high the 14 lines
    // take rows 3 to 16, the page number 17 and the footer 18.
    const int row = box.y + 3 + i;
    screen.DrawText(box.x + 2, row, view::ClipToColumns(line.text, box.width - 4),
                    line.heading ? ColorMenuSelected : ColorMenuText, 0);
    // Drawn after the text, whose blank lead runs across this cell.
    if (line.glyph != 0) {
      screen.DrawRune(box.x + 2 + view::GlyphIndent, row, line.glyph, line.glyphColor, 0);
    }
  }
  const std::string footer = WithKeys(
      pages < 2 ? "{help} or {menu_leave|ESC}:close"
                : "{menu_down}{menu_up}/{menu_previous_page}{menu_next_page}:page {help} or "
                  "{menu_leave|ESC}:close");
  screen.DrawText(box.x + 2, box.y + box.height - 2, footer, ColorHelpText, 0);
  if (pages > 1) {
    // Plain ASCII, so its size in bytes is also its width for centring.
    const std::string indicator =
        std::to_string(play.help.page + 1) + " of " + std::to_string(pages);
    screen.DrawText(box.x + (box.width - static_cast<int>(indicator.size())) / 2,
                    box.y + box.height - 3, indicator, ColorMenuSelected, 0);
  }
}

void Game::handleHelpInput(char32_t key) {
  // The help pages and closes with the menus' keys and its own.
  switch (CurrentKeys().Canonical(KeyPlace::Menu, key)) {
    case KeyEscape:
    case U'?':
      play.help.open = false;
      // Without this the help would open next time on the page it was left at.
      play.help.page = 0;
      requestFullClear();
      break;
    case U'j':
    case U's':
    case U'l':
    case 10:  // Enter and space, the menus' choose keys
      // The last page is found by the next drawing, which keeps the page in range.
      ++play.help.page;
      break;
    case U'k':
    case U'w':
    case U'h':
      // The lower end can be kept here, since it needs no count of lines.
      play.help.page = std::max(play.help.page - 1, 0);
      break;
    default:
      break;
  }
}

}  // namespace tarnwick
