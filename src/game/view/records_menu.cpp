/*
 * Turns the saved victories into a read-only menu. ReadSavedRecords finds and reads the file,
 * BuildRecordsMenu splits the runs into ordinary and debug ones, and AddRuns sorts each group and
 * adds its rows. Trouble with the file becomes rows of its own, so runs that were read still show.
 */
#include "game/view/records_menu.h"

#include <algorithm>
#include <vector>

#include "game/save/save.h"
#include "game/view/run_summary.h"

namespace tarnwick {
namespace {

std::string Label(const VictoryRecord& r) {
  return "  " + std::to_string(r.Turns) + " turns - " +
         (r.Seed ? "seed " + std::to_string(*r.Seed) : std::string("no seed")) + " - " +
         view::DateText(r.Date);
}

// Everything but the turns and the seed, which the label shows already.
std::string Detail(const VictoryRecord& r) {
  std::vector<std::string> items = view::SummaryItems(r);
  // Relies on SummaryItems putting turns and seed first, and giving two items even for a run
  // without a seed: erasing past the end is undefined.
  items.erase(items.begin(), items.begin() + 2);
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " · ") + item;
  return text;
}

void AddRuns(MenuState& menu, std::vector<VictoryRecord> runs) {
  // Fewest turns first; of two equal runs the earlier one leads.
  std::stable_sort(runs.begin(), runs.end(), [](const VictoryRecord& a, const VictoryRecord& b) {
    // Runs equal in turns and date keep the order they were read in, as the sort is stable.
    return a.Turns != b.Turns ? a.Turns < b.Turns : a.Date < b.Date;
  });
  for (const VictoryRecord& r : runs) {
    menu.AddItem(Label(r), {});
    menu.Items.back().Detail = Detail(r);
  }
}

}  // namespace

MenuState BuildRecordsMenu(const RecordsRead& read, int pageSize) {
  MenuState menu = NewMenuState("RECORDS", pageSize);
  menu.ReadOnly = true;  // a list to read: Enter chooses nothing here
  std::vector<VictoryRecord> normal;
  std::vector<VictoryRecord> debug;
  for (const VictoryRecord& r : read.records)
    (r.Start == RunStart::Debug ? debug : normal).push_back(r);

  if (!read.error.empty()) menu.AddItem("(the records file cannot be read)", {});
  // A failed read must not pass for an empty list, so this line also needs an empty error.
  if (normal.empty() && debug.empty() && read.error.empty()) {
    menu.AddItem("(no victories yet: reach dungeon level 100)", {});
  }
  if (!normal.empty()) {
    menu.AddItem("=== Victories, fewest turns first ===", {});
    AddRuns(menu, std::move(normal));
  }
  if (!debug.empty()) {
    menu.AddItem("=== Debug starts (listed apart) ===", {});
    AddRuns(menu, std::move(debug));
  }
  if (read.damagedLines > 0) {
    menu.AddItem("(" + std::to_string(read.damagedLines) + " damaged lines left out)", {});
  }
  if (read.cut) {
    // Shifting by 20 divides by 1048576, rounding down to whole MiB.
    menu.AddItem("(the file is too large: only its first " +
                     std::to_string(kMaxRecordsScanBytes >> 20) + " MiB were read)",
                 {});
  }
  return menu;
}

RecordsRead ReadSavedRecords() {
  const Loaded<std::string> dir = GetSaveDir();
  // A missing folder travels as a read error, which the menu shows as a row.
  if (!dir.ok()) return RecordsRead{{}, 0, false, dir.error};
  return ReadRecords(*dir.value + "/" + kRecordsFileName);
}

}  // namespace tarnwick
