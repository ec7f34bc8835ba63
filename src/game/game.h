// The record of one game in progress: the world, the characters, the clocks,
// the input mode and the place of every menu. Everything reachable from it is
// saved with the game (the save codec walks the field list below).
//
// The methods are declared here and defined in the file of the topic that owns
// them (input.cpp the play keys, rendering.cpp the frame, levels.cpp the
// dungeon table, ...).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entities/goblin.h"
#include "entities/player.h"
#include "game/level_table.h"
#include "game/pagination.h"
#include "game/play_state.h"
#include "game/testconfig/testconfig.h"
#include "game/view_memo.h"
#include "world/cave.h"
#include "world/constants.h"
#include "world/record.h"

namespace tarnwick {

class Screen;
struct MouseEvent;
struct CaveSnapshot;
struct InventorySnapshot;
struct MenuState;
struct Tile;
struct TrinketInfo;
struct WildGoblinBirth;

// Picks both the key handler and the window drawn over the play view.
enum GameMode : int {
  ModeCave = 0,
  ModePlanting = 1,
  ModeInventory = 2,
  ModeDungeon = 3,
  ModeInstall = 4,
  ModeSaveMenu = 5,
  ModeWellMenu = 6,
  ModeMessageLog = 7,
  ModeTutorial = 8,
  ModeVictoryScreen = 9,
};

enum Location : int {
  LocationCave = 0,
  LocationDungeon = 1,
};

enum Season : int {
  SeasonSpring = 0,
  SeasonSummer = 1,
  SeasonFall = 2,
  SeasonWinter = 3,
};

// "Spring", "Summer", "Fall", "Winter"; "Unknown" for any other value.
std::string String(Season season);

// How the main loop ended: the player quit (neither set), reading a key
// failed (error), or a hangup or terminate signal arrived (signal, which wins
// over the error the interrupted read reports).
struct RunResult {
  std::optional<std::string> error;
  int signal = 0;
};

struct Game {
  ::tarnwick::Cave Cave;
  LevelTable Dungeons;
  int CurrentLevel = 0;
  ::tarnwick::Player Player;
  std::vector<std::unique_ptr<Goblin>> Goblins;
  std::map<int, std::vector<std::unique_ptr<Goblin>>> WildGoblins;
  ::tarnwick::Location Location = LocationCave;
  int Turn = 0;
  std::int64_t StartTime = 0;
  ::tarnwick::Season Season = SeasonSpring;
  GameMode Mode = ModeTutorial;
  PlantType SelectedPlant{};  // kept for the save file; nothing reads it
  int PlantMenuCursor = 0;
  int PlantMenuPageIndex = 0;
  bool Running = true;
  std::vector<std::string> Messages;  // oldest first, at most MaxMessageCount
  int CameraX = 0;
  int CameraY = 0;
  std::string SaveNameInput;
  int CaveUpgrades = 0;
  std::map<int, bool> VisitedLevels;
  int WellMenuCursor = 0;
  int WellMenuPageIndex = 0;
  bool needsFullClear = false;  // per frame, not saved
  // Why the quit key's autosave failed, or why the folder could not be
  // flushed after it, for the player once the terminal is back; not saved.
  std::optional<std::string> quitSaveError;
  std::optional<std::string> quitSaveUnsynced;
  // Travel, run, look and help between key presses; not saved.
  PlayState play;
  // What the view remembers of the frames it drew; not saved.
  ViewMemo viewMemo;
  std::vector<std::string> AvailableNames;
  int CompassLevel = 0;
  int BellowousHornLevel = 0;
  Pagination InventoryPagination = NewPagination(10);
  int InventoryCursor = 0;
  int InventoryActualPageSize = 0;
  int PlantMenuActualPageSize = 0;
  int InstallMenuCursor = 0;
  int InstallMenuPageIndex = 0;
  int InstallMenuActualPageSize = 0;
  int WellMenuActualPageSize = 0;
  int MessageLogActualPageSize = 0;
  std::vector<std::string> MessageLog;  // every message, never trimmed
  int MessageLogCursor = 0;
  int MessageLogPageIndex = 0;
  // The columns a message had in the log as last drawn, so key presses page
  // by the rows the messages really took; per frame, not saved.
  int MessageLogLabelColumns = 0;
  bool WellDiscovered = false;
  int LastRespawnTurn = 0;
  // The global preset at creation, kept with the save; scaling always reads
  // the global one.
  std::optional<::tarnwick::TestMode> TestMode;
  int TutorialPage = 0;
  bool HearthStoneActive = false;
  bool MycelialDrumActive = false;
  bool ChorusBellActive = false;
  bool ResonanceCrystalActive = false;
  bool CommunalPotActive = false;
  bool VictoryAchieved = false;
  int VictoryScreenCursor = 0;
  bool AdventurersBanished = false;
  // The number the world was made from (seeds.h); absent in a game saved
  // before worlds had one, which plays on as before.
  std::optional<std::int64_t> Seed;
  // Tells this game from every other, so that an autosave never replaces
  // the autosave of another game.
  std::uint64_t GameId = 0;
  // Wall-clock seconds spent in play, menus of the main menu and suspension
  // left out.
  std::int64_t PlayedSeconds = 0;
  // Begun by a debug option or a test preset: its victory is listed apart.
  bool DebugStart = false;
  // When the play clock last counted; per run, not saved.
  std::int64_t playClockMark = 0;
  // The time played when the victory's record was kept, so that the victory
  // screen shows the record's own figures however long it stays open; not saved.
  std::optional<std::int64_t> playedAtVictory;
  // The victory's record was not added: this game's victory is in the records
  // already (an earlier save of it won before); not saved.
  bool victoryRecordedBefore = false;
  // A checkpoint is wanted (a level reached, a season begun), and the time
  // played at the last one; per run, not saved.
  bool checkpointDue = false;
  std::int64_t checkpointPlayed = 0;

  TARNWICK_RECORD(Game, TARNWICK_FIELD(Cave), TARNWICK_FIELD(Dungeons),
                  TARNWICK_FIELD(CurrentLevel), TARNWICK_FIELD(Player), TARNWICK_FIELD(Goblins),
                  TARNWICK_FIELD(WildGoblins), TARNWICK_FIELD(Location), TARNWICK_FIELD(Turn),
                  TARNWICK_FIELD(StartTime), TARNWICK_FIELD(Season), TARNWICK_FIELD(Mode),
                  TARNWICK_FIELD(SelectedPlant), TARNWICK_FIELD(PlantMenuCursor),
                  TARNWICK_FIELD(PlantMenuPageIndex), TARNWICK_FIELD(Running),
                  TARNWICK_FIELD(Messages), TARNWICK_FIELD(CameraX), TARNWICK_FIELD(CameraY),
                  TARNWICK_FIELD(SaveNameInput), TARNWICK_FIELD(CaveUpgrades),
                  TARNWICK_FIELD(VisitedLevels), TARNWICK_FIELD(WellMenuCursor),
                  TARNWICK_FIELD(WellMenuPageIndex), TARNWICK_FIELD(AvailableNames),
                  TARNWICK_FIELD(CompassLevel), TARNWICK_FIELD(BellowousHornLevel),
                  TARNWICK_FIELD(InventoryPagination), TARNWICK_FIELD(InventoryCursor),
                  TARNWICK_FIELD(InventoryActualPageSize), TARNWICK_FIELD(PlantMenuActualPageSize),
                  TARNWICK_FIELD(InstallMenuCursor), TARNWICK_FIELD(InstallMenuPageIndex),
                  TARNWICK_FIELD(InstallMenuActualPageSize), TARNWICK_FIELD(WellMenuActualPageSize),
                  TARNWICK_FIELD(MessageLogActualPageSize), TARNWICK_FIELD(MessageLog),
                  TARNWICK_FIELD(MessageLogCursor), TARNWICK_FIELD(MessageLogPageIndex),
                  TARNWICK_FIELD(WellDiscovered), TARNWICK_FIELD(LastRespawnTurn),
                  TARNWICK_FIELD(TestMode), TARNWICK_FIELD(TutorialPage),
                  TARNWICK_FIELD(HearthStoneActive), TARNWICK_FIELD(MycelialDrumActive),
                  TARNWICK_FIELD(ChorusBellActive), TARNWICK_FIELD(ResonanceCrystalActive),
                  TARNWICK_FIELD(CommunalPotActive), TARNWICK_FIELD(VictoryAchieved),
                  TARNWICK_FIELD(VictoryScreenCursor), TARNWICK_FIELD(AdventurersBanished),
                  TARNWICK_FIELD(Seed), TARNWICK_FIELD(GameId), TARNWICK_FIELD(PlayedSeconds),
                  TARNWICK_FIELD(DebugStart))

  // --- Turn loop and small state changes (game.cpp, message.cpp) ---
  RunResult Run(Screen& screen);
  // One frame of the loop: a full clear when the terminal size differs from
  // lastSize (which is updated) or one was requested, then the view, shown.
  void drawFrame(Screen& screen, std::pair<int, int>& lastSize);
  void HandleInput(char32_t key);
  // Adds the wall-clock time since the last count to PlayedSeconds; a long
  // wait for one key counts only up to a limit (the player was away); Run
  // leaves out the time the game spent suspended.
  void countPlayTime();
  void AdvanceTurn();
  void UpdatePlants();
  double getSeasonModifier() const;
  void AddMessage(const std::string& text);
  void setMode(GameMode mode);
  void requestFullClear();
  void setLocation(::tarnwick::Location location);
  void setModeFromLocation();
  void setCurrentLevel(int level);
  // Drops the light worked out for dungeon levels: only the level on screen
  // needs one, and it is worked out again on the next frame.
  void releaseLevelLight();

  // --- Play commands (input.cpp) ---
  void handleCaveInput(char32_t key);
  // The quit key's work: the autosave, then the end of the loop.
  void saveAndQuit();
  bool isWalkable(int x, int y);
  // The tile under the player in the current location, nullptr off the grid.
  Tile* getCurrentTile();
  // One step of the player, as h, j, k or l take it: nothing when the cell is
  // not walkable (false), else the move, the turn and the checks that follow.
  bool walk(int dx, int dy);
  // What follows every step once the turn has passed: an encounter, a rally
  // and the warnings of enemies near.
  void checksAfterStep();
  // The keys that follow _, G, x and ? (play_keys.cpp); true when the key was
  // theirs.
  bool handlePlayOverlayInput(char32_t key);

  // --- The mouse (mouse.cpp) ---
  // A mouse report in play or in the window open; `screen` knows the rows of
  // the list it showed last.
  void handleMouse(const MouseEvent& event, const Screen& screen);
  void handleMapClick(const MouseEvent& event);

  // --- Travel and run (travel.cpp) ---
  // Starts a travel to the stairs up ('<'), down ('>') or the Goblin Well
  // ('W'), or says in one line why not.
  void startTravel(char32_t target);
  // Where travel to '<', '>' or 'W' would go; nothing, with the line that
  // says why, when there is no such place here.
  std::optional<std::pair<int, int>> travelTargetCell(char32_t target, std::string& whyNot);
  // Starts a travel to the cell chosen with the look cursor, or says why not.
  void startTravelToSpot(int x, int y);
  // < or > pressed off such stairs: travel to them, or "No stairs here" when
  // there are none to reach.
  void travelToStairs(TileType stairType);
  // Starts a run (dx, dy); a blocked first step is silent, like a walk.
  void startRun(int dx, int dy);
  // Starts exploring the level (explore.cpp), or says it is explored.
  void startExplore();
  bool travelling() const { return play.travelling; }
  // One step of the travel or run under way, which ends it when it should
  // stop; true when a step (and its turn) was taken. A stop without a step
  // leaves the world as the last frame showed it, so the line that says why
  // is drawn over the very creatures it names.
  bool stepTravel();
  void stopTravel();
  // The main loop's part between key presses while travelling: stop for a
  // key (which is dropped) or take the next step; true when a step was taken.
  bool continueTravel(Screen& screen);
  // Puts away whatever travel, run, look, help or question is under way in
  // play, as leaving the game does.
  void closePlayOverlays();

  // --- Debug start (debug.cpp) ---
  void ApplyDebugFlags(int level, int goblinCount, bool hasCrown, bool hasCompass, bool hasItems);

  // --- Play view (rendering.cpp, camera.cpp) ---
  void Render(Screen& screen);
  void updateCamera(Screen& screen);
  void renderPlantMenu(Screen& screen, int width, int height);
  void renderInventory(Screen& screen, int width, int height);
  void renderInstallMenu(Screen& screen, int width, int height);
  void renderSaveMenu(Screen& screen, int width, int height);
  void renderWellMenu(Screen& screen, int width, int height);
  void renderMessageLog(Screen& screen, int width, int height);
  void renderTutorial(Screen& screen, int width, int height);
  void renderVictoryScreen(Screen& screen, int width, int height);
  void renderHelp(Screen& screen, int width, int height);
  void handleHelpInput(char32_t key);
  void handleLookInput(char32_t key);
  // Moves the look cursor onto the creature it follows, wherever that has
  // wandered since the last frame; called before each frame is drawn.
  void keepLookOnItsCreature();
  // What the look cursor's cell shows, in words; only what the view shows.
  std::string describeLookCell();
  // The look cursor on the map and, on the bottom rows of the status area
  // (rows firstRow.. firstRow+rows-1), the look text or the question of _ or
  // G, wrapped: the message rows first, the rows above as a long text needs.
  void renderPlayPrompt(Screen& screen, int width, int mapRows, int firstRow, int rows);

  // --- Levels and stairs (levels.cpp) ---
  Dungeon& getDungeon(int level);
  void handleStairs(TileType stairType);
  void travelToLevel(int targetLevel);
  // Moves the player onto a level the way well travel arrives: on its Goblin
  // Well when it has one, otherwise on its stairs down.
  void arriveAtLevel(int level);
  // Where the first stairs of that kind on a level are, without making a
  // packed level whole (recruits walk home through levels nobody plays).
  std::pair<int, int> levelStairs(int level, TileType stairType);
  void respawnDungeonItems();

  // --- Goblin Well ---
  void handleWellInteraction();
  void handleCaveWellInteraction();
  std::vector<int> getSortedVisitedLevels() const;
  MenuState getWellMenu();
  void handleWellMenuInput(char32_t key);

  // --- Farming and building ---
  MenuState getPlantMenu();
  void handlePlantingInput(char32_t key);
  void handleWatering();
  void handleFertilizing();
  void handleHarvest();
  MenuState getInstallMenu();
  void handleInstallInput(char32_t key);

  // --- Goblin names and desires ---
  void initializeNamePool();
  std::string generateGoblinName();
  void onTrinketCollected(TrinketType t, const TrinketInfo& info);

  // --- Cave goblin work ---
  void updateGoblins(std::int64_t currentTime);
  void goblinAI(Goblin& goblin, std::int64_t currentTime);
  // Views of the live cave and stock that the goblins decide by.
  CaveSnapshot getCaveSnapshot() const;
  InventorySnapshot getInventorySnapshot() const;
  void autoAssignBed(Goblin& goblin);
  void toggleGoblinPause();

  // --- Wild goblins, recruitment and eggs ---
  // Wild goblins for a new level, drawn from the current generator; or
  // those already drawn, named from the colony's pool.
  void spawnWildGoblins(int level);
  void spawnWildGoblins(int level, const std::vector<WildGoblinBirth>& births);
  void updateWildGoblins();
  bool advanceRecruitedGoblin(int level, int i);
  void roamWildGoblin(Goblin& goblin, int level);
  void pickNewWanderTarget(Goblin& goblin, Dungeon& dungeon);
  void handleRecruitGoblin();
  void handleEggNestInteraction();
  void OnGoblinJoined();
  void DistributeLightSources();
  void DistributeWeapons();
  void applyHearthStoneToGoblins();

  // --- Summoning and orbiting ---
  void handleSummonGoblins();
  void moveSummonedGoblin(Goblin& goblin);
  void updateOrbitingGoblin(Goblin& goblin);

  // --- Pick-ups ---
  void handleGetItem();
  void applyGroupItemBuff(ItemType itemType);

  // --- Enemies and encounters ---
  void checkEncounterAtPlayerPos();
  void checkRallyScatteredGoblin();
  void checkEnemyProximityWarning();
  std::vector<std::string> scatterGoblins(Dungeon& dungeon, int count);

  // --- Dragon Shrine and victory ---
  void handleShrineOffering();
  void handleVictoryScreenInput(char32_t key);
  void banishAdventurers();
  // Writes this run's record of victory beside the saves; tells the player
  // when it could not be kept.
  void recordVictory();

  // --- Command and tile hints (hints.cpp) ---
  std::vector<std::string> GetHintLines(int width);
  std::string GetTileHint();

  // --- Menus: inventory, message log, tutorial ---
  // Goblin names take a wider column where rows have `textColumns` columns.
  MenuState getInventoryMenu(int textColumns = 0);
  void handleInventoryInput(char32_t key);
  MenuState getMessageLogMenu();
  void handleMessageLogInput(char32_t key);
  void handleTutorialInput(char32_t key);

  // --- Saved games ---
  void handleSaveMenuInput(char32_t key);
  // Writes "autosave.sav"; true when it was written. Used by the quit key and
  // by the orderly exit on a hangup or terminate signal.
  bool autosave();
  // Checkpoints (checkpoint_play.cpp): asks for one at the next pass of the
  // loop; starts the one due (or five minutes of play after the last) and
  // tells the player when one failed.
  void markCheckpoint() { checkpointDue = true; }
  void checkpointIfDue();
  // Writes the game as the save file `name` (".sav" added unless present; an
  // empty name gives "save_<now>.sav"). Gives the error's text, or nothing
  // when the file is in place; `unsynced`, when given, learns why the folder
  // could not be flushed after it (the save is there, but a power cut could
  // still lose it).
  std::optional<std::string> Save(const std::string& name, std::string* unsynced = nullptr) const;
};

// A new game: a fresh cave sized by the test preset, the player at its
// centre, and the tutorial open. Its world is made from `seed`, or from a
// seed drawn at random when none is given.
Game NewGame(std::optional<std::int64_t> seed = std::nullopt);

// Draws the level of the Bellowous Horn from the preset's crown range.
int computeBellowousHornLevel();
// The level whose record serves `level`: the level itself, or under a capped
// test preset the deepest level the preset generates.
int ServedDungeonLevel(int level);
// The size of newly generated dungeon levels.
int GetDungeonWidth();
int GetDungeonHeight();

// Gives a newly made goblin the desire its title implies.
void setGoblinDesire(Goblin& goblin);

}  // namespace tarnwick
