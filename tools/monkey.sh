#!/usr/bin/env bash
# A long monkey run: seeded random input (taps, drags, multi-finger presses, back-key
# bursts, focus flips, tilts) over every registered scene and the road from the launch
# scene, under the sanitizer build, through the monkey test of tests/monkey.
#
# Usage: tools/monkey.sh [EVENTS] [SEED]
#   EVENTS  events in all (default 100000), spread over the scenes, 500 per game process;
#           the runs are played round by round (every scene once, in a shuffled order, then
#           again), so a long run cut short has played every scene
#   SEED    the series seed (default: from the clock; printed, so a run can be repeated)
# Environment: GLACIMO_MONKEY_JOBS (processes at once, default half the cores),
# GLACIMO_MONKEY_SCENES (comma-separated names), BUILD (default build-land).
# A failure prints the scene, the run's seed, its script and the command that plays it
# again; the scripts and outputs of failed runs are kept in BUILD/monkey-failures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build-land}"
events="${1:-100000}"
seed="${2:-$(date +%s)}"
# A folder without a CMake cache holds copies of the two binaries: run them as they are.
if [ -f "$build/CMakeCache.txt" ] || [ ! -x "$build/test_monkey" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLACIMO_SANITIZE=ON >/dev/null
  cmake --build "$build" -j 6 --target glacimo test_monkey
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# All runs in one test (CI deals them out over several).
export GLACIMO_MONKEY_EVENTS="$events" GLACIMO_MONKEY_SEED="$seed" GLACIMO_MONKEY_PARTS=1
export GLACIMO_MONKEY_JOBS="${GLACIMO_MONKEY_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"
echo "monkey: $events events, seed $seed, $GLACIMO_MONKEY_JOBS at once"
exec "$build/test_monkey" --gtest_filter='Parts/MonkeyParts.*'
