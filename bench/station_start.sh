#!/bin/bash
# The station's start, RUNS times (default 5): seconds from exec to its first
# frame presented (the loader), with the CPU seconds and page faults to it,
# and to the player screen built ("LoadGUICompleted"), with the CPU seconds
# spent to there and the machine's load at each start; then min/median/max of each figure per program. More
# than one program (an older build beside a newer one) start in turn, so a
# load that comes and goes falls on each alike. The master and device
# simulators run beside it as in the demo (NO_DEVICE_SIM=1 leaves the devices
# out; the SAS host is not started: make the run folder with
# NO_SAS_HOST=1 scripts/run-station.sh).
# COUNT_STATEMENTS=1 also counts the SQL statements each start executed to
# the player screen, and how many of them read one setting
# (bench/statement_count_preload.c, built here).
# Needs a built roulette-station and device-sim and a database made by
# run-station.sh.
#   bench/station_start.sh [runs] [station program ...]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
RUN=${STATION_RUN_DIR:-$BUILD/run}
RUNS=${1:-5}
shift || true
PROGRAMS=()
# The programs run from the run folder: their paths made absolute first.
for p in "$@"; do PROGRAMS+=("$(realpath "$p")"); done
[ ${#PROGRAMS[@]} -gt 0 ] || PROGRAMS=("$BUILD/roulette-station")
[ -e "$RUN/ROULETTE_DATA.GDB" ] || { echo "run scripts/run-station.sh once first" >&2; exit 1; }
cd "$RUN"
. "$ROOT/bench/station_env.sh"
python3 "$ROOT/tools/master-sim/master_sim.py" --parent-pid $$ --first-game-id "$(date +%s)" >"$RUN/bench-sim.log" 2>&1 &
SIM=$!
DEV=
if [ -z "$NO_DEVICE_SIM" ]; then
  "$BUILD/device-sim" "$RUN" --parent-pid $$ >"$RUN/bench-devices.log" 2>&1 &
  DEV=$!
fi
N=140
while [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
setsid Xvfb ":$N" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XV=$!
# Set up before the first check that may end the run.
ST=
cleanup() {
  if [ -n "$ST" ]; then kill -TERM "$ST" 2>/dev/null || true; wait "$ST" 2>/dev/null || true; fi
  kill $XV $SIM $DEV 2>/dev/null || true
}
trap cleanup EXIT
i=0
until { [ -e "/tmp/.X11-unix/X$N" ] && grep -q "listening on .*:6666" "$RUN/bench-sim.log"; } || [ $i -ge 100 ]; do
  sleep 0.1; i=$((i + 1))
done
# Another run's simulator on the same ports would answer in its place.
kill -0 $SIM 2>/dev/null || { echo "the master simulator did not start (its ports taken?): $RUN/bench-sim.log" >&2; exit 1; }
export DISPLAY=":$N"
OUT="$RUN/bench-start.out"
wait_for() {
  local i=0
  until grep -q "$1" "$OUT" 2>/dev/null; do
    kill -0 "$ST" 2>/dev/null || { echo "the station ended before \"$1\"; its output: $OUT" >&2; exit 1; }
    [ $i -lt $(($2 * 100)) ] || { echo "no \"$1\" within $2 s; its output: $OUT" >&2; exit 1; }
    sleep 0.01; i=$((i + 1))
  done
}
HZ=$(getconf CLK_TCK)
PRELOAD=
STATEMENTS="$RUN/bench.statements"
if [ -n "$COUNT_STATEMENTS" ]; then
  PRELOAD="$RUN/statement_count.so"
  cc -O2 -shared -fPIC -o "$PRELOAD" "$ROOT/bench/statement_count_preload.c" -ldl -lpthread
fi
RESULTS=$(mktemp)
for run in $(seq 1 "$RUNS"); do
  for p in "${!PROGRAMS[@]}"; do
    LOAD=$(cut -d" " -f1 /proc/loadavg)
    # Emptied before the start: the shell truncates in the child, after
    # the first look for the line may have found the last start's.
    : >"$OUT"
    T0=$(date +%s.%N)
    rm -f "$STATEMENTS"
    STATEMENT_COUNT_FILE="$STATEMENTS" LD_PRELOAD="$PRELOAD" stdbuf -oL -eL "${PROGRAMS[$p]}" >"$OUT" 2>&1 &
    ST=$!
    wait_for "GUI: first frame presented" 120
    T1=$(date +%s.%N)
    # The CPU and page faults to the first frame as the station counted them
    # when it presented it (a look from here comes late on a loaded machine,
    # the start going on meanwhile); an older build without them gives 0.
    FIRST_CPU=$(sed -n 's/.*first frame presented.*(CPU \([0-9.]*\) s, \([0-9]*\) page faults).*/\1/p' "$OUT" | head -1)
    FIRST_FAULTS=$(sed -n 's/.*first frame presented.*(CPU \([0-9.]*\) s, \([0-9]*\) page faults).*/\2/p' "$OUT" | head -1)
    FIRST_CPU=${FIRST_CPU:-0} FIRST_FAULTS=${FIRST_FAULTS:-0}
    wait_for "LoadGUICompleted OK!" 300
    T2=$(date +%s.%N)
    CPU=$(awk -v hz="$HZ" '{printf "%.2f", ($14 + $15) / hz}' /proc/$ST/stat)
    # Page faults (minor and major) and resident memory to the player screen:
    # neither depends on the machine's load.
    FAULTS=$(awk '{print $10 + $12}' /proc/$ST/stat)
    RSS=$(awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' /proc/$ST/status)
    COUNTED=
    [ -z "$PRELOAD" ] || COUNTED=$(awk '{printf ", statements %d, settings read one by one %d", $1, $2}' "$STATEMENTS")
    kill -TERM "$ST"
    wait "$ST" || true
    ST=
    FIRST=$(echo "$T1 - $T0" | bc)
    SCREEN=$(echo "$T2 - $T0" | bc)
    printf "run %d %s: first frame %.2f s (CPU %s s, page faults %d), player screen %.2f s, CPU to there %s s, page faults %d, RSS %d MB, load %s%s\n" \
      "$run" "${PROGRAMS[$p]}" "$FIRST" "$FIRST_CPU" "$FIRST_FAULTS" "$SCREEN" "$CPU" "$FAULTS" "$RSS" "$LOAD" "$COUNTED"
    echo "$p $FIRST $SCREEN $CPU $LOAD $FAULTS $RSS $FIRST_CPU $FIRST_FAULTS" >>"$RESULTS"
  done
done
# min/median/max of column $2 for program $1, with $3 decimals (2 unless given)
stats() {
  awk -v p="$1" '$1 == p {print $'"$2"'}' "$RESULTS" | sort -g |
    awk -v d="${3:-2}" '{v[NR] = $1} END {f = "%." d "f"; printf f " / " f " / " f, v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR]}'
}
echo "min / median / max over $RUNS starts:"
for p in "${!PROGRAMS[@]}"; do
  echo "${PROGRAMS[$p]}:"
  echo "  exec to first frame:   $(stats "$p" 2) s"
  echo "  CPU to first frame:    $(stats "$p" 8 3) s"
  echo "  page faults to there:  $(stats "$p" 9 0)"
  echo "  exec to player screen: $(stats "$p" 3) s"
  echo "  CPU to player screen:  $(stats "$p" 4) s"
  echo "  page faults to there:  $(stats "$p" 6 0)"
  echo "  RSS at player screen:  $(stats "$p" 7) MB"
  echo "  load average (1 min):  $(stats "$p" 5)"
done
rm -f "$RESULTS"
