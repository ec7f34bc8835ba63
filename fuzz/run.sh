#!/usr/bin/env bash
# Builds the save decoder's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), replays every kept crash case, then fuzzes for
# about a minute (FUZZ_SECONDS) starting from the seed saves: the committed
# small ones and the save of a late game, made afresh by the game's own code
# (late_game_seed), megabytes like the saves players keep. Exits non-zero
# when any input crashes the decoder; the input is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
mkdir -p "$out/corpus"
# The terminal layer asks terminfo for the terminal's colours.
tinfo=$(pkg-config --libs tinfo)
# A compiler cache, when the machine has one, makes a second run's build
# quick, from this clone or any other (paths are compared from the root).
compiler=clang++
if command -v ccache >/dev/null; then
  compiler="ccache clang++"
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi

# The decoder reads into the real game records, so the game's libraries are
# built too; ninja rebuilds only what changed since the last run.
{
  cat <<NINJA
cxx = $compiler
common = -std=c++20 -gline-tables-only -O1 -I$root/src -fno-omit-frame-pointer -fno-sanitize-recover=undefined
rule lib
  command = \$cxx \$common -fsanitize=fuzzer-no-link,address,undefined -MMD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
rule target
  command = \$cxx \$common -fsanitize=fuzzer,address,undefined -MMD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
rule archive
  command = rm -f \$out && ar rcs \$out \$in
rule link
  command = \$cxx -fsanitize=fuzzer,address,undefined \$in -o \$out -lpthread $tinfo
rule tool
  command = \$cxx -fsanitize=address,undefined \$in -o \$out -lpthread $tinfo
NINJA
  objs=()
  while IFS= read -r src; do
    obj="obj/${src%.cpp}.o"
    objs+=("$obj")
    echo "build $obj: lib $root/$src"
  done < <(find src/world src/entities src/game src/ui -name '*.cpp' | sort)
  echo "build libtarnwick.a: archive ${objs[*]}"
  echo "build obj/save_decode_fuzz.o: target $root/fuzz/save_decode_fuzz.cpp"
  echo "build save_decode_fuzz: link obj/save_decode_fuzz.o libtarnwick.a"
  echo "build obj/late_game_seed.o: lib $root/fuzz/late_game_seed.cpp"
  echo "build late_game_seed: tool obj/late_game_seed.o libtarnwick.a"
} > "$out/build.ninja"
ninja -C "$out" -j "$(nproc)" save_decode_fuzz late_game_seed

# The late game's save, made with the code under test so it always matches
# the current format; it is a few megabytes, too large to keep in the tree.
mkdir -p "$out/seeds"
ASAN_OPTIONS=detect_leaks=0 "$out/late_game_seed" "$out/seeds/late-game.sav"
# Inputs grown from it are as large; the kept corpus would gain tens of
# megabytes a run, so only its small finds are kept between runs.
find "$out/corpus" -type f -size +256k -delete

fuzzer="$out/save_decode_fuzz"
limits=(-malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=10)

# Every input that once crashed the decoder stays as a regression case.
mapfile -t regressions < <(find fuzz/regressions -type f ! -name README 2>/dev/null | sort)
if ((${#regressions[@]})); then
  "$fuzzer" "${limits[@]}" "${regressions[@]}"
fi

# A fixed seed keeps the test command's run repeatable; FUZZ_SEED=0 lets
# libFuzzer pick one for a real hunt. Inputs may grow to 4 MB, above the
# largest saves players keep (about 3 MB).
"$fuzzer" "${limits[@]}" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -print_final_stats=1 \
  -max_len=4194304 -artifact_prefix="$out/" "$out/corpus" tests/data "$out/seeds"
