#!/usr/bin/env bash
# Fuzzes one target for a bounded time from its committed corpus.
# Usage: fuzz/run.sh PROGRAM CORPUS_DIR SECONDS [libFuzzer options...]
# New inputs go to a scratch folder, never into the committed corpus. A crash, a hang
# (one input running over 30 s; loaded machines are slow), a leak or a sanitizer report fails the run; the input
# is kept as <build>/fuzz/artifacts/<target>-crash-... and its bytes are printed.
set -uo pipefail
prog="$1" corpus="$2" seconds="$3"
shift 3
name=$(basename "$prog")
artifacts="$(dirname "$prog")/artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
rc=0
"$prog" "$scratch" "$corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$@" >"$scratch/log" 2>&1 || rc=$?
# The progress lines of new coverage are many; the rest (start, failures, totals) is kept.
grep -v -e '^#[0-9].*\(NEW\|REDUCE\|pulse\)' "$scratch/log"
exit "$rc"
