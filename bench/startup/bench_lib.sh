# SPDX-License-Identifier: MIT
# What the whole-process start-up benchmarks share; sourced by them, with `root` (the source
# tree) and `build` (the build folder) set, and `work` (a scratch folder) before measuring.

# Builds what the benchmarks run, then runs the calling script again under Xvfb with the same
# arguments (once; the second time it returns at once).
run_in_xvfb() {
  [ -z "${TOVOKESTA_BENCH_IN_XVFB:-}" ] || return 0
  cmake --build "$build" --target tovokesta_app app first_frame_watch bare_quick_window >/dev/null
  export TOVOKESTA_BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" "$@"
}

# Makes the scratch folder `work` (with a private runtime folder) and removes it, with the
# catalogue server it may hold, when the calling script exits.
make_work() {
  work=$(mktemp -d)
  mkdir -m 700 "$work/runtime"
  trap '"$root/scripts/catalog-server" stop "$work/catalog-server" || true; rm -rf "$work"' EXIT
}

# Runs a program under the watcher, closing its window SETTLE milliseconds after the first
# frame; prints "<milliseconds to first frame> <peak RSS in KiB> <CPU seconds until it ended>".
measure() {
  local settle=$1 out
  shift
  out=$("$build/bin/first_frame_watch" --settle "$settle" --timeout 600000 -- \
    /usr/bin/time -v -o "$work/time.txt" "$@") || {
    echo "startup bench: $(basename "$1") failed" >&2
    return 1
  }
  echo "${out#first_frame_ms } $(awk -F': ' '
    /Maximum resident set size/ { rss = $2 }
    /User time \(seconds\)/ { cpu += $2 }
    /System time \(seconds\)/ { cpu += $2 }
    END { print rss, cpu }' "$work/time.txt")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts `app` RUNS times from each of two data folders, in turns, so that both meet the same
# machine load; each run's figures go to $work/NAME_A.txt and $work/NAME_B.txt.
# Usage: measure_in_turns RUNS NAME_A DATA_A NAME_B DATA_B
measure_in_turns() {
  : >"$work/$2.txt"
  : >"$work/$4.txt"
  for _ in $(seq "$1"); do
    XDG_DATA_HOME=$3 measure 3000 "$app" >>"$work/$2.txt"
    XDG_DATA_HOME=$5 measure 3000 "$app" >>"$work/$4.txt"
  done
}

# The median of field FIELD (1 first frame, 2 peak KiB, 3 CPU seconds) of $work/NAME.txt.
column() { cut -d' ' -f"$1" "$work/$2.txt" | median; }

# Fills the catalogue cache of the current XDG_DATA_HOME with the documents of CATALOG_DIR: one
# untimed run of the app against the local catalogue server (which also warms the shader
# caches). The server is stopped again; later runs find nothing on its port and open the shop
# from the cache, trusting only the system's certificate authorities, as the shipped app does.
fill_cache() {
  local catalog=$1 server prefs key
  mapfile -t server < <("$root/scripts/catalog-server" start "$work/catalog-server" "$catalog")
  [ "${#server[@]}" -eq 2 ] || return 1
  TOVOKESTA_CATALOG_URL=${server[0]} TOVOKESTA_CATALOG_CA=${server[1]} \
    "$build/bin/first_frame_watch" --settle 3000 --timeout 600000 -- "$build/bin/tovokesta_app" >/dev/null
  "$root/scripts/catalog-server" stop "$work/catalog-server"
  export TOVOKESTA_CATALOG_URL=${server[0]}
  prefs=$(find "$XDG_DATA_HOME" -name preferences.json)
  for key in tk-cache-products.json tk-cache-config.json; do
    grep -q "\"tkprefs.$key\"" "$prefs" || {
      echo "startup bench: the first run left no cached copy ($key)" >&2
      return 1
    }
  done
}
