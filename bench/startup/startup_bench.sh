#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process start-up benchmark: time from process start to the first frame, and peak
# memory, of tovokesta_app against a bare Qt Quick window with one Text, under Xvfb.
#
#   bench/startup/startup_bench.sh [BUILD_DIR [RUNS]]     (defaults: build/dev, 9)
#
# The app runs with a cached catalogue and an unreachable catalogue server: a first, untimed run
# against the local catalogue server fills the cache (and warms the shader caches), then the
# server is stopped and the timed runs find nothing on its port and open the shop from the cache.
# The timed runs trust only the system's certificate authorities, as the shipped app does
# (no TOVOKESTA_CATALOG_CA).
# The two programs take turns, RUNS times each. "First frame" is the map of the program's
# top-level window, which both map only after their first frame is drawn (first_frame_watch);
# each window is closed one second after it is mapped. Peak memory is the maximum resident set
# size reported by /usr/bin/time -v. Prints the medians of both figures and their ratios.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/dev}")
runs=${2:-9}
[[ $runs =~ ^[1-9][0-9]*$ ]] || {
  echo "startup_bench: RUNS must be a positive number" >&2
  exit 2
}

if [ -z "${TOVOKESTA_BENCH_IN_XVFB:-}" ]; then
  cmake --build "$build" --target tovokesta_app app first_frame_watch bare_quick_window >/dev/null
  export TOVOKESTA_BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
server_state=$work/catalog-server
cleanup() {
  "$root/scripts/catalog-server" stop "$server_state" || true
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
watch=$build/bin/first_frame_watch
app=$build/bin/tovokesta_app
bare=$build/bin/bare_quick_window

# Runs a program under the watcher; prints "<milliseconds to first frame> <peak RSS in KiB>".
measure() {
  local out
  out=$("$watch" -- /usr/bin/time -v -o "$work/time.txt" "$@") || {
    echo "startup_bench: $(basename "$1") failed" >&2
    return 1
  }
  echo "${out#first_frame_ms } $(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Fill the catalogue cache from the local server, then stop the server and keep its address.
mapfile -t server < <("$root/scripts/catalog-server" start "$server_state" "$root/catalog/data")
[ "${#server[@]}" -eq 2 ] || exit 1
export TOVOKESTA_CATALOG_URL=${server[0]} TOVOKESTA_CATALOG_CA=${server[1]}
"$watch" --settle 3000 -- "$app" >/dev/null
"$root/scripts/catalog-server" stop "$server_state"
unset TOVOKESTA_CATALOG_CA
prefs=$(find "$XDG_DATA_HOME" -name preferences.json)
for key in tk-cache-products.json tk-cache-config.json; do
  grep -q "\"tkprefs.$key\"" "$prefs" || {
    echo "startup_bench: the first run left no cached copy ($key)" >&2
    exit 1
  }
done
"$watch" --settle 0 -- "$bare" >/dev/null

: >"$work/app.txt"
: >"$work/bare.txt"
for _ in $(seq "$runs"); do
  measure "$app" >>"$work/app.txt"
  measure "$bare" >>"$work/bare.txt"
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
