#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window when there is a
# display, headless otherwise. Extra arguments go to the game (see: glacimo --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${GLACIMO_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target glacimo
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
  [ ${#args[@]} -eq 0 ] && args=(--headless --frames 1800 --screenshot "$build/last-frame.png")
fi
exec "$build/glacimo" "${args[@]}"
