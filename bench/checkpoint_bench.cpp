// What a checkpoint costs the keys of a late game: all one hundred levels
// generated, sixty goblins, a save of about three megabytes (the SaveBytes
// counter). A key's frame here is the main loop's work for one key (the turn,
// the world's update, the frame drawn into memory, the checkpoint's start
// when one is due). Budget: no key's frame longer than one frame at 60 Hz
// (16 ms) because of a checkpoint. LongestCheckpointPartMs is the longest
// time a key's frame spent starting a checkpoint (the delay it adds; on a
// busy machine it also counts time other programs took, which
// LongestCheckpointPartCpuMs leaves out);
// LongestKeyMs the longest frame seen, to compare with the same figure of the
// run without checkpoints (the keys taken while a checkpoint is written).
//
// BM_EncodeLateGame gives what writing the save on the main thread would
// cost every checkpoint's key (the reason checkpoints are written by a copy
// of the process instead).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "game/save/checkpoint.h"
#include "game/save/save.h"
#include "game/save/savedata.h"
#include "late_game.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

Game& LateGame() {
  static Game game = [] {
    bench::BenchHome();
    Game g = bench::MakeLateGame(60);
    g.Mode = ModeCave;
    return g;
  }();
  return game;
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread, in milliseconds: on a shared machine the
// wall clock also counts the time other programs had the processor.
double ThreadCpuMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct KeyTimes {
  double key = 0;            // the whole key's frame
  double checkpoint = 0;     // of which the checkpoint's part
  double checkpointCpu = 0;  // the processor time of that part
};

// One key as the main loop takes it: the key's turn, the world's update, the
// frame, and then the checkpoint when one is due.
KeyTimes Key(Game& game, Screen& screen, std::pair<int, int>& size, bool checkpoint) {
  const auto start = Clock::now();
  game.HandleInput(U'.');
  game.UpdatePlants();
  game.drawFrame(screen, size);
  if (checkpoint) game.markCheckpoint();
  const auto checkpointStart = Clock::now();
  const double cpuStart = ThreadCpuMs();
  game.checkpointIfDue();
  const double cpu = ThreadCpuMs() - cpuStart;
  return {Since(start), Since(checkpointStart), cpu};
}

void RunKeys(benchmark::State& state, bool checkpoints) {
  Game& game = LateGame();
  auto screen = Screen::ForTesting(200, 60, 0);
  std::pair<int, int> size = screen->Size();
  KeyTimes longest;
  std::vector<double> parts;
  double total = 0;
  std::int64_t keys = 0;
  for (auto _ : state) {
    // Every fourth key asks for a checkpoint: the keys between run while it
    // is being written, as a player's keys after an arrival do.
    const KeyTimes t = Key(game, *screen, size, checkpoints && keys % 4 == 0);
    longest.key = std::max(longest.key, t.key);
    longest.checkpoint = std::max(longest.checkpoint, t.checkpoint);
    longest.checkpointCpu = std::max(longest.checkpointCpu, t.checkpointCpu);
    parts.push_back(t.checkpoint);
    total += t.key;
    ++keys;
  }
  FinishCheckpoint();
  std::sort(parts.begin(), parts.end());
  state.counters["LongestKeyMs"] = longest.key;
  state.counters["LongestCheckpointPartMs"] = longest.checkpoint;
  state.counters["LongestCheckpointPartCpuMs"] = longest.checkpointCpu;
  state.counters["CheckpointPartP95Ms"] = parts.empty() ? 0 : parts[parts.size() * 95 / 100];
  state.counters["MeanKeyMs"] = keys > 0 ? total / static_cast<double>(keys) : 0;
  struct stat st {};
  if (::stat((bench::BenchHome() + "/.config/tarnwick/autosave.sav").c_str(), &st) == 0) {
    state.counters["SaveBytes"] = static_cast<double>(st.st_size);
  }
}

void BM_KeysWithCheckpoints(benchmark::State& state) {
  RunKeys(state, true);
}
BENCHMARK(BM_KeysWithCheckpoints)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_KeysWithoutCheckpoints(benchmark::State& state) {
  RunKeys(state, false);
}
BENCHMARK(BM_KeysWithoutCheckpoints)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_EncodeLateGame(benchmark::State& state) {
  Game& game = LateGame();
  SaveData data;
  for (auto _ : state) {
    std::string bytes = EncodeSaveFile(data, game);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
