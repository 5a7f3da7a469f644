#!/bin/sh
# The CPU a clean build with the tests costs without the compiler cache:
# configures a new build folder, builds it at -j JOBS (3 unless set) and
# prints the whole build's CPU-minutes (user+sys of every process, the
# generated pictures and sounds included), its compiles' and links' share and
# the costliest steps.
# Usage: bench/build_cost.sh [build folder] [cmake options ...]
#   (default folder: a new temporary one, removed at the end)
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${1:-}
[ $# -gt 0 ] && shift
KEEP=1
if [ -z "$DIR" ]; then
  DIR=$(mktemp -d /tmp/build-cost.XXXXXX)
  KEEP=0
fi
mkdir -p "$DIR"
JOBS=${JOBS:-3}
TOP=${TOP:-15}
export CCACHE_DISABLE=1
export BUILD_COST_LOG="$DIR/build-cost.log"
rm -f "$BUILD_COST_LOG"
cmake -S "$ROOT" -B "$DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON \
  -DCMAKE_PROJECT_INCLUDE="$ROOT/bench/build_cost.cmake" "$@" >"$DIR/configure.log"
LOAD_START=$(cut -d' ' -f1 /proc/loadavg)
/usr/bin/time -o "$DIR/build-total.txt" -f "%U %S %e" \
  cmake --build "$DIR" -j "$JOBS" >"$DIR/build.log" 2>&1 || {
  echo "build failed, see $DIR/build.log" >&2
  exit 1
}
LOAD_END=$(cut -d' ' -f1 /proc/loadavg)
WARNINGS=$(grep -c 'warning:' "$DIR/build.log" || true)
awk -v top="$TOP" -v jobs="$JOBS" -v l0="$LOAD_START" -v l1="$LOAD_END" -v warn="$WARNINGS" \
    -v date="$(date -u +%Y-%m-%dT%H:%MZ)" '
  FILENAME ~ /build-total/ { total = $1 + $2; wall = $3; next }
  NF >= 3 && $1 ~ /^[0-9.]+$/ {
    cpu = $1 + $2; name = $3
    if (name ~ /\.o$/) { compiles += cpu; nc++ } else { links += cpu; nl++ }
    sub(/.*\/CMakeFiles\//, "", name)
    step[name] += cpu
  }
  END {
    printf "date %s, load %s at start, %s at end, -j%s, %d warnings\n", date, l0, l1, jobs, warn
    printf "clean build, no compiler cache: %.1f CPU-min (wall %.1f min)\n", total / 60, wall / 60
    printf "  compiles %.1f CPU-min (%d objects, %.1f CPU-s each), links %.1f CPU-min (%d), the rest %.1f CPU-min\n",
      compiles / 60, nc, nc ? compiles / nc : 0, links / 60, nl, (total - compiles - links) / 60
    n = 0
    for (s in step) names[++n] = s
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
      if (step[names[j]] > step[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
    printf "costliest steps (CPU-s):\n"
    for (i = 1; i <= n && i <= top; i++) printf "  %7.1f  %s\n", step[names[i]], names[i]
  }' "$DIR/build-total.txt" "$BUILD_COST_LOG"
[ "$KEEP" = 1 ] || rm -rf "$DIR"
