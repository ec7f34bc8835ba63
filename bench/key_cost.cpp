// What one movement key costs the game as a player meets it: the real binary
// in a pseudo-terminal whose every byte is read, and the processor time (user
// plus system) the kernel accounts to the game's own process, not wall time.
//
// Each figure compares two runs that start the same way: one that then takes
// N steps and one that takes none. Both are ended at once by SIGKILL (no save
// is written) and reaped with wait4, whose accounting is exact to the
// microsecond; the difference divided by N is the cost of a key. The machine
// is shared, so each figure is the median of several such pairs, and the
// scenes take turns pair by pair, so that their figures are comparable.
//
//   key_cost_bench [keys per run, default 400] [pairs per figure, default 5]
//                  [only the scenes whose name and size contain this text]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

struct Scene {
  const char* name;
  std::vector<std::string> args;
  int cols;
  int rows;
};

// The map part of the screen: everything above the status line.
std::string MapText(Session& session) {
  const int status = StatusRow(session);
  std::string text;
  for (int row = 0; row < status; ++row) text += session.Row(row) + "\n";
  return text;
}

// Into play: past the tutorial when a new game shows it.
bool ReachPlay(Session& session) {
  if (!session.WaitForStill()) return false;
  if (session.ScreenText().find(kTutorialFirstLine) != std::string::npos) {
    if (!session.Press(keys::kEscape)) return false;
  }
  return session.WaitForText(kStatusMarker) && session.WaitForStill();
}

// A pair of opposite keys whose first one moves the player from where the
// game starts (the map changes), found by trying; the probe is the same in
// every run of a scene, so it cancels out.
std::optional<std::pair<std::string, std::string>> StepKeys(Session& session) {
  const std::pair<std::string, std::string> pairs[] = {
      {"l", "h"}, {"h", "l"}, {"j", "k"}, {"k", "j"}};
  for (const auto& keys : pairs) {
    const std::string before = MapText(session);
    if (!session.Press(keys.first, Millis(0))) return std::nullopt;
    const bool moved = MapText(session) != before;
    if (!session.Press(keys.second, Millis(0))) return std::nullopt;
    if (moved) return keys;
  }
  return std::nullopt;
}

// User plus system seconds of one run that takes `steps` steps, or nothing
// when the game could not be driven.
std::optional<double> RunOnce(const Scene& scene, int steps) {
  SessionOptions options;
  options.args = scene.args;
  options.cols = scene.cols;
  options.rows = scene.rows;
  Session session(options);
  if (!ReachPlay(session)) return std::nullopt;
  const auto keys = StepKeys(session);
  if (!keys) return std::nullopt;
  for (int i = 0; i < steps; ++i) {
    if (!session.Press(i % 2 == 0 ? keys->first : keys->second, Millis(0))) return std::nullopt;
  }
  const pid_t pid = session.Pid();
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Milliseconds of processor time per key of one pair of runs; nothing when
// the scene could not be driven.
std::optional<double> PairPerKey(const Scene& scene, int steps) {
  const auto idle = RunOnce(scene, 0);
  const auto busy = RunOnce(scene, steps);
  if (!idle || !busy) return std::nullopt;
  return (*busy - *idle) * 1000.0 / steps;
}

}  // namespace
}  // namespace tarnwick::e2e

int main(int argc, char** argv) {
  using tarnwick::e2e::Scene;
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string only = argc > 3 ? argv[3] : "";
  const std::vector<std::string> dungeon = {"-level", "10", "-compass"};
  const Scene scenes[] = {
      {"cave", {"-items"}, 100, 30},
      {"dungeon level 10, compass", dungeon, 100, 30},
      {"cave", {"-items"}, 250, 70},
      {"dungeon level 10, compass", dungeon, 250, 70},
  };
  std::printf("Processor time of the game per movement key (%d keys, median of %d)\n", steps,
              pairs);
  // The scenes take turns, a pair of runs each, so that a change in how busy
  // the shared machine is falls on all of them alike.
  constexpr int kScenes = 4;
  bool chosen[kScenes] = {};
  std::string sizes[kScenes];
  std::vector<double> perKey[kScenes];
  bool failed[kScenes] = {};
  for (int i = 0; i < kScenes; ++i) {
    sizes[i] = std::to_string(scenes[i].cols) + "x" + std::to_string(scenes[i].rows);
    chosen[i] = (std::string(scenes[i].name) + " " + sizes[i]).find(only) != std::string::npos;
  }
  for (int pair = 0; pair < pairs; ++pair) {
    for (int i = 0; i < kScenes; ++i) {
      if (!chosen[i] || failed[i]) continue;
      const auto figure = tarnwick::e2e::PairPerKey(scenes[i], steps);
      if (figure) {
        perKey[i].push_back(*figure);
      } else {
        failed[i] = true;
      }
    }
  }
  std::printf("%-28s %8s %12s\n", "scene", "terminal", "ms per key");
  double figures[kScenes] = {};
  for (int i = 0; i < kScenes; ++i) {
    if (!chosen[i]) continue;
    if (failed[i]) {
      figures[i] = -1;
      std::printf("%-28s %8s %12s\n", scenes[i].name, sizes[i].c_str(), "failed");
    } else {
      figures[i] = tarnwick::e2e::Median(perKey[i]);
      std::printf("%-28s %8s %12.3f\n", scenes[i].name, sizes[i].c_str(), figures[i]);
    }
  }
  if (figures[0] > 0 && figures[1] > 0 && figures[3] > 0) {
    std::printf("dungeon/cave at 100x30: %.2f (budget 1.00)\n", figures[1] / figures[0]);
    std::printf("dungeon 250x70/100x30:  %.2f (budget 1.30)\n", figures[3] / figures[1]);
  }
  for (const double figure : figures) {
    if (figure < 0) return 1;
  }
  return 0;
}
