#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start to shop with a configuration holding a long list against the sample catalogue: the CPU
# time the app spends from its start until its window is closed (a few seconds after the first
# frame, so that the shop has been built and the app has gone idle) and its peak memory, under
# Xvfb.
#
#   bench/startup/large_config_bench.sh [BUILD_DIR [RUNS [COUNT [LIST]]]]
#                                        (defaults: build/dev, 5, 20000, categories)
#
# LIST is the configuration's list that grows: "categories" lists COUNT categories
# ("Category 0", "Category 1", ...) instead of the sample's; "tiers" adds COUNT loyalty tiers
# ("Tier 0" from 2,000 points, "Tier 1" from 2,010, ...) after the sample's three. Both
# catalogues hold the sample products and everything else of the sample configuration. Each
# opens from its own cached copy with the catalogue server unreachable (bench_lib.sh's
# fill_cache). The two take turns, RUNS times each; each window is closed three seconds after
# its first frame. Prints the medians and their ratios.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/dev}")
runs=${2:-5}
count=${3:-20000}
list=${4:-categories}
[[ $runs =~ ^[1-9][0-9]*$ && $count =~ ^[0-9]+$ ]] || {
  echo "large_config_bench: RUNS and COUNT must be numbers" >&2
  exit 2
}
[[ $list == categories || $list == tiers ]] || {
  echo "large_config_bench: LIST is categories or tiers" >&2
  exit 2
}
. "$root/bench/startup/bench_lib.sh"
run_in_xvfb "$0" "$build" "$runs" "$count" "$list"

make_work
export XDG_RUNTIME_DIR=$work/runtime
app=$build/bin/tovokesta_app

mkdir "$work/many"
cp "$root/catalog/data/products.json" "$work/many/"
python3 - "$root/catalog/data/config.json" "$work/many/config.json" "$count" "$list" <<'PY'
import json, sys
with open(sys.argv[1], encoding="utf-8") as source:
    config = json.load(source)
count, kind = int(sys.argv[3]), sys.argv[4]
if kind == "categories":
    config["categories"] = ["Category %d" % i for i in range(count)]
else:
    config["tiers"] += [{"id": "tier-%d" % i, "name": "Tier %d" % i, "min": 2000 + 10 * i,
                         "discount": 10} for i in range(count)]
with open(sys.argv[2], "w", encoding="utf-8") as target:
    json.dump(config, target, ensure_ascii=False)
PY
XDG_DATA_HOME=$work/sample-data fill_cache "$root/catalog/data"
XDG_DATA_HOME=$work/many-data fill_cache "$work/many"

measure_in_turns "$runs" sample "$work/sample-data" many "$work/many-data"
config_kib=$(du -k "$work/many/config.json" | cut -f1)
echo "Start to shop under Xvfb, $runs runs each (cached catalogue, server unreachable, closed 3 s after the first frame)"
for name in sample many; do
  printf '  %-28s CPU %7.2f s   peak %7.1f MiB   first frame %6s ms\n' \
    "$([ $name = sample ] && echo "sample catalogue" || echo "$count $list (${config_kib} KiB)")" \
    "$(column 3 $name)" "$(awk -v k="$(column 2 $name)" 'BEGIN { print k / 1024 }')" "$(column 1 $name)"
done
awk -v a="$(column 3 many)" -v b="$(column 3 sample)" -v c="$(column 2 many)" -v d="$(column 2 sample)" \
  'BEGIN { printf "  ratio many/sample: CPU %.2f, peak memory %.2f\n", a / b, c / d }'
