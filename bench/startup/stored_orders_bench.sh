#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start to shop with a long order history against none: the CPU time the app spends from its
# start until its window is closed (a few seconds after the first frame, so that the shop has
# been built and the app has gone idle) and its peak memory, under Xvfb.
#
#   bench/startup/stored_orders_bench.sh [BUILD_DIR [RUNS [ORDERS]]]
#                                         (defaults: build/dev, 5, 50000)
#
# Both data folders hold the sample catalogue's cached copy (the catalogue server unreachable,
# bench_lib.sh's fill_cache) and the same profile; one also holds ORDERS stored orders of three
# lines each, newest first, about 540 bytes each as stored. The two take turns, RUNS times
# each; each window is closed three seconds after its first frame. Prints the medians and their
# ratios.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/dev}")
runs=${2:-5}
orders=${3:-50000}
[[ $runs =~ ^[1-9][0-9]*$ && $orders =~ ^[0-9]+$ ]] || {
  echo "stored_orders_bench: RUNS and ORDERS must be numbers" >&2
  exit 2
}
. "$root/bench/startup/bench_lib.sh"
run_in_xvfb "$0" "$build" "$runs" "$orders"

make_work
export XDG_RUNTIME_DIR=$work/runtime
app=$build/bin/tovokesta_app

XDG_DATA_HOME=$work/none-data fill_cache "$root/catalog/data"
cp -r "$work/none-data" "$work/many-data"
prefs=$(find "$work/many-data" -name preferences.json)
python3 - "$prefs" "$orders" <<'PY'
import json, sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, encoding="utf-8") as source:
    prefs = json.load(source)
lines = [{"slug": "ember-kettle-grill", "name": "Ember Kettle Grill 47", "emoji": "\U0001F525",
          "price": 129.5, "qty": 1, "total": 129.5},
         {"slug": "cast-iron-pan", "name": "Cast Iron Pan 26 cm", "emoji": "\U0001F373",
          "price": 39.0, "qty": 2, "total": 78.0},
         {"slug": "single-origin-beans", "name": "Single Origin Beans 1 kg", "emoji": "\u2615",
          "price": 24.9, "qty": 3, "total": 74.7}]
history = [{"id": "TK-M%07X" % (count - i), "date": "2026-%02d-%02dT10:%02d:00.000Z"
            % (1 + i % 12, 1 + i % 28, i % 60), "lines": lines, "subtotal": 282.2,
            "discountPct": 5, "discount": 14.11, "shipping": 4.9, "shippingLabel": "Standard",
            "total": 272.99, "address": {"name": "Ann Example", "email": "ann@example.com",
                                         "city": "Oulu", "street": "Main Street 1"},
            "pointsEarned": 273} for i in range(count)]
prefs["tkprefs.tk-orders"] = json.dumps(history, ensure_ascii=False, separators=(",", ":"))
with open(path, "w", encoding="utf-8") as target:
    json.dump(prefs, target, ensure_ascii=False, separators=(",", ":"))
PY

measure_in_turns "$runs" none "$work/none-data" many "$work/many-data"
prefs_mib=$(awk -v b="$(stat -c %s "$prefs")" 'BEGIN { printf "%.1f", b / 1048576 }')
echo "Start to shop under Xvfb, $runs runs each (cached catalogue, server unreachable, closed 3 s after the first frame)"
for name in none many; do
  printf '  %-34s CPU %7.2f s   peak %7.1f MiB   first frame %6s ms\n' \
    "$([ $name = none ] && echo "no stored orders" || echo "$orders stored orders (${prefs_mib} MiB file)")" \
    "$(column 3 $name)" "$(awk -v k="$(column 2 $name)" 'BEGIN { print k / 1024 }')" "$(column 1 $name)"
done
awk -v a="$(column 3 many)" -v b="$(column 3 none)" -v c="$(column 2 many)" -v d="$(column 2 none)" \
  'BEGIN { printf "  ratio many/none: CPU %.2f, peak memory %.2f\n", a / b, c / d }'
