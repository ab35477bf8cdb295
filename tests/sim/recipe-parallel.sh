#!/bin/sh
# Runs the GNU parallel recipe of docs/tools.md as the page prints it, on a
# small run (its first line, the run's size, replaced), and checks that the
# merged report is the run played whole, but for the speed figures.
# usage: recipe-parallel.sh DOCS/tools.md SIM_DIR WORK_DIR
set -eu
doc=$1 simdir=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# The fenced block after the recipe's marker.
awk '/<!-- recipe: parallel -->/ { found = 1; next }
     found && /^```sh$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$doc" > recipe.sh
[ -s recipe.sh ] || { echo "no parallel recipe in $doc" >&2; exit 1; }
head -n 1 recipe.sh | grep -q '^games=' || { echo "the recipe does not start with its size" >&2; exit 1; }
{ echo 'games=3000 chunk=500 shards=3'; tail -n +2 recipe.sh; } > small.sh
PATH="$simdir:$PATH" sh -eu small.sh
ls part-1.json part-2.json part-3.json >/dev/null
"$simdir/marroway-sim" --games 3000 --chunk-games 500 --seed 1 --json | grep -v '"games_per_sec' > whole.json
grep -v '"games_per_sec' run.json | diff - whole.json
echo "the recipe's merged report is the whole run's"
