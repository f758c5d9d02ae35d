#!/usr/bin/env bash
# Resident size of long headless runs: every registered scene runs FRAMES frames (default
# 10,000) in its own game process with --stats; the table gives its size after 300 frames,
# at exit, the growth and the peak, and fails a scene that grew by 10 MB or more.
# Usage: tools/headless_rss.sh [FRAMES]   (GLACIMO_RSS_JOBS processes at once, default 4;
# BUILD, default build-land: the sanitizer build, run with a small quarantine)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build-land}"
[ ! -f "$build/CMakeCache.txt" ] || cmake --build "$build" -j 6 --target glacimo test_monkey
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export GLACIMO_RSS_FRAMES="${1:-10000}"
exec "$build/test_monkey" --gtest_also_run_disabled_tests --gtest_filter='HeadlessMemory.*'
