// Where the rows of the play view go: the map on top, then the status area
// (debug line under a test preset, status line, command hints, messages).
#pragma once

#include <algorithm>

namespace tarnwick::view {

// The map keeps at least this many rows; command hints give way first.
inline constexpr int MinMapRows = 10;
// Rows under the map besides the hints: the status line and three for messages.
// A status line that takes more rows on a narrow terminal takes them from the
// map as well.
inline constexpr int StatusRowsBesideHints = 4;

struct StatusLayout {
  int mapRows = 0;  // map rows 0..mapRows-1
  int statsY = 0;   // first row below the map
  bool hasDebugLine = false;
  int debugRow = 0;
  int statusRow = 0;  // the first of statusRows
  int statusRows = 1;
  int firstHintRow = 0;
  int numHintLines = 0;  // hints actually drawn
  int firstMessageRow = 0;
  int messageRows = 0;  // rows left for messages above the bottom of the screen
};

inline StatusLayout ComputeStatusLayout(int height, int hintLines, bool debugLine,
                                        int statusRows = 1) {
  StatusLayout layout;
  layout.statusRows = std::max(statusRows, 1);
  const int beside = StatusRowsBesideHints + layout.statusRows - 1;
  layout.numHintLines = hintLines;
  if (height - hintLines - beside < MinMapRows) {
    layout.numHintLines = std::max(0, std::min(hintLines, height - MinMapRows - beside));
  }
  layout.statsY = height - layout.numHintLines - beside;
  layout.mapRows = std::max(layout.statsY, 0);
  int row = layout.statsY;
  if (debugLine) {
    layout.hasDebugLine = true;
    layout.debugRow = row++;
  }
  layout.statusRow = row;
  row += layout.statusRows;
  layout.firstHintRow = row;
  row += layout.numHintLines;
  layout.firstMessageRow = row;
  layout.messageRows = std::max(height - std::max(row, 0), 0);
  return layout;
}

}  // namespace tarnwick::view
