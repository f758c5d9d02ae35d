#!/usr/bin/env bash
# Installs what is missing, builds the tests with ASan and UBSan, runs the whole suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${GLACIMO_TEST_BUILD:-$root/build-test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLACIMO_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The user's own folders inside the build folder (the suite sets the same per test).
export XDG_DATA_HOME="$build/xdg-data" XDG_PICTURES_DIR="$build/test-home/Pictures" HOME="$build/test-home"
# A failed test binary is run a second time only when its failure is the leak checker's own
# crash at exit ("LeakSanitizer has encountered a fatal error", seen on a loaded machine);
# any other failure stands. A rerun is reported here.
log="$build/Testing/Temporary/LastTest.log"
failed_list="$build/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed_list"
if ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600; then exit 0; fi
[ -f "$failed_list" ] || { echo "test.sh: ctest failed without a list of failed tests" >&2; exit 1; }
rerun=()
real=()
while IFS= read -r entry; do
  name="${entry#*:}"
  [ -n "$name" ] || continue
  # The output of this test in ctest's log: from its "Test: NAME" line to its end time.
  out=$(awk -v t="$name" '$0 ~ "^[0-9]+/[0-9]+ Test: " && $NF == t {on=1} on {print} on && index($0, "\"" t "\" end time") == 1 {on=0}' "$log")
  if grep -q "LeakSanitizer has encountered a fatal error" <<<"$out" && ! grep -q '^\[  FAILED  \]' <<<"$out"; then
    rerun+=("$name")
  else
    real+=("$name")
  fi
done < "$failed_list"
if [ ${#real[@]} -gt 0 ]; then
  echo "test.sh: failed: ${real[*]}" >&2
  exit 1
fi
status=0
for name in "${rerun[@]}"; do
  echo "test.sh: RERUN $name: its only failure was LeakSanitizer's own fatal error at exit"
  if ctest --test-dir "$build" --output-on-failure --timeout 600 -R "^${name}\$"; then
    echo "test.sh: RERUN $name passed"
  else
    echo "test.sh: RERUN $name failed again" >&2
    status=1
  fi
done
exit $status
