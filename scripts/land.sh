#!/usr/bin/env bash
# Lands the current branch of a linked work tree on main: rebase, build, test, fast-forward.
# Usage (inside your work tree): bash scripts/land.sh [ctest -R regex]
# The tests run outside the lock; under the lock the branch is rebased on the newest main,
# rebuilt (a compile check of what others landed meanwhile) and main is fast-forwarded.
set -euo pipefail
main=$(git worktree list --porcelain | awk '/^worktree /{print $2; exit}')
branch=$(git rev-parse --abbrev-ref HEAD)
[ "$branch" != main ] || { echo "land.sh: run it from a work tree of your own branch" >&2; exit 1; }
build="${LAND_BUILD:-$PWD/build-land}"
configure() { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLACIMO_SANITIZE=ON >/dev/null; }
git rebase main
configure
cmake --build "$build" -j "${LAND_JOBS:-8}"
( export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$build/xdg" \
    XDG_PICTURES_DIR="$build/test-home/Pictures" HOME="$build/test-home" \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0";
  ctest --test-dir "$build" --output-on-failure -j "${LAND_JOBS:-8}" --timeout 600 ${1:+-R "$1"} )
exec 9>"$(git rev-parse --git-common-dir)/land.lock"
flock 9
if ! git merge-base --is-ancestor main HEAD; then
  git rebase main
  configure
  cmake --build "$build" -j "${LAND_JOBS:-8}"
fi
git -C "$main" merge --ff-only "$branch"
echo "landed $branch on main"
