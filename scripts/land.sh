#!/usr/bin/env bash
# Lands the current branch of a work tree on main: rebase, build, test, fast-forward.
# Usage (inside your work tree): bash scripts/land.sh [ctest -R regex]
set -euo pipefail
main=/work/main
branch=$(git rev-parse --abbrev-ref HEAD)
exec 9>"$main/.git/land.lock"
flock 9
git rebase main
build="${LAND_BUILD:-$PWD/build-land}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLACIMO_SANITIZE=ON >/dev/null
cmake --build "$build" -j 8
( export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$build/xdg" \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0";
  ctest --test-dir "$build" --output-on-failure -j 8 ${1:+-R "$1"} )
git -C "$main" merge --ff-only "$branch"
echo "landed $branch on main"
