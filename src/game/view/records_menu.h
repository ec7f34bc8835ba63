// The main menu's list of victories: the ordinary runs fewest turns first,
// then, apart, the runs begun with a debug option or a test preset.
#pragma once

#include <string>

#include "game/save/records.h"
#include "game/view/menu.h"

namespace tarnwick {

// The list of what `read` holds, with a line for what could not be read.
MenuState BuildRecordsMenu(const RecordsRead& read, int pageSize);

// The records file of the save folder, read as far as it reads.
RecordsRead ReadSavedRecords();

}  // namespace tarnwick
