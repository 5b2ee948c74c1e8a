#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process start-up benchmark: time from process start to the first frame, and peak
# memory, of tovokesta_app against a bare Qt Quick window with one Text, under Xvfb.
#
#   bench/startup/startup_bench.sh [BUILD_DIR [RUNS]]     (defaults: build/dev, 9)
#
# The app runs with a cached catalogue and an unreachable catalogue server (bench_lib.sh's
# fill_cache). The two programs take turns, RUNS times each. "First frame" is the map of the
# program's top-level window, which both map only after their first frame is drawn
# (first_frame_watch); each window is closed one second after it is mapped. Peak memory is the
# maximum resident set size reported by /usr/bin/time -v. Prints the medians of both figures
# and their ratios.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/dev}")
runs=${2:-9}
[[ $runs =~ ^[1-9][0-9]*$ ]] || {
  echo "startup_bench: RUNS must be a positive number" >&2
  exit 2
}
. "$root/bench/startup/bench_lib.sh"
run_in_xvfb "$0" "$build" "$runs"

make_work
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
app=$build/bin/tovokesta_app
bare=$build/bin/bare_quick_window

fill_cache "$root/catalog/data"
"$build/bin/first_frame_watch" --settle 0 -- "$bare" >/dev/null

: >"$work/app.txt"
: >"$work/bare.txt"
for _ in $(seq "$runs"); do
  measure 1000 "$app" >>"$work/app.txt"
  measure 1000 "$bare" >>"$work/bare.txt"
done

app_ms=$(cut -d' ' -f1 "$work/app.txt" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
app_rss=$(cut -d' ' -f2 "$work/app.txt" | median)
bare_rss=$(cut -d' ' -f2 "$work/bare.txt" | median)
echo "Start-up to first frame under Xvfb, $runs runs each (cached catalogue, server unreachable)"
printf '  %-20s median %6s ms   runs (ms): %s\n' tovokesta_app "$app_ms" "$(cut -d' ' -f1 "$work/app.txt" | tr '\n' ' ')"
printf '  %-20s median %6s ms   runs (ms): %s\n' bare_quick_window "$bare_ms" "$(cut -d' ' -f1 "$work/bare.txt" | tr '\n' ' ')"
awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN { printf "  ratio app/bare       %.2f\n", a / b }'
awk -v a="$app_rss" -v b="$bare_rss" 'BEGIN {
  printf "Peak memory (median of the max RSS): tovokesta_app %.1f MiB, bare_quick_window %.1f MiB (ratio %.2f)\n",
         a / 1024, b / 1024, a / b }'
# Each run's peak memory, and the ratio of each run of the app to the bare window's run next to
# it, for the spread.
printf '  peak memory runs (MiB): tovokesta_app %s\n' \
  "$(cut -d' ' -f2 "$work/app.txt" | awk '{ printf "%.1f ", $1 / 1024 }')"
printf '  peak memory runs (MiB): bare_quick_window %s\n' \
  "$(cut -d' ' -f2 "$work/bare.txt" | awk '{ printf "%.1f ", $1 / 1024 }')"
printf '  peak memory ratio of each run pair: %s\n' "$(paste -d' ' <(cut -d' ' -f2 "$work/app.txt") \
  <(cut -d' ' -f2 "$work/bare.txt") | awk '{ printf "%.3f ", $1 / $2 }')"
