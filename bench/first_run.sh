#!/bin/bash
# The run command's first run: a fresh run folder (no database yet) with the
# build in place, timed from the command to the player screen
# ("LoadGUICompleted"), RUNS times (default 2). Each line the run command
# runs is stamped, so STEPS=1 prints where the time went. More than one run
# command (an older one beside this one) run in turn, so a load that comes
# and goes falls on each alike.
#   bench/first_run.sh [runs] [run command ...]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
RUNS=${1:-2}
shift || true
COMMANDS=("$@")
[ ${#COMMANDS[@]} -gt 0 ] || COMMANDS=("$ROOT/scripts/run-station.sh")
WORK=$(mktemp -d)
RS=
cleanup() {
  if [ -n "$RS" ]; then kill -TERM "$RS" 2>/dev/null || true; wait "$RS" 2>/dev/null || true; fi
  [ -n "$KEEP" ] && echo "kept: $WORK" >&2 || rm -rf "$WORK"
}
trap cleanup EXIT
for run in $(seq 1 "$RUNS"); do
 for command in "${COMMANDS[@]}"; do
  RUN="$WORK/run$run"
  OUT="$WORK/out$run"
  rm -rf "$RUN"
  LOAD=$(cut -d" " -f1 /proc/loadavg)
  T0=$EPOCHREALTIME
  # The display is the run's own virtual one, as on a machine with none.
  # (bash takes PS4 from a start-up file, not from the environment, as root.)
  echo "PS4='+ \$EPOCHREALTIME '" >"$WORK/ps4"
  env -u DISPLAY STATION_RUN_DIR="$RUN" BUILD_DIR="$BUILD" BASH_ENV="$WORK/ps4" \
    setsid bash -x "$command" >"$OUT" 2>"$OUT.steps" &
  RS=$!
  i=0
  until grep -q "LoadGUICompleted OK!" "$OUT" 2>/dev/null; do
    kill -0 "$RS" 2>/dev/null || { echo "the run ended before the player screen: $OUT" >&2; cat "$OUT.steps" >&2; exit 1; }
    [ $i -lt 30000 ] || { echo "no player screen within 300 s" >&2; exit 1; }
    sleep 0.01; i=$((i + 1))
  done
  T1=$EPOCHREALTIME
  printf "run %d, %s: load %s, player screen after %.1f s\n" "$run" "$(basename "$command")" "$LOAD" "$(echo "$T1 - $T0" | bc)"
  if [ -n "$STEPS" ]; then
    # Each stamped line with the seconds until the next one, the slowest first.
    awk -v t0="$T0" '/^\++ [0-9]+\.[0-9]+ / {
        if (prev != "") printf "%6.2f s  %s\n", $2 - pt, prev
        pt = $2; prev = substr($0, 1, 140) }
      END { printf "%6.2f s  %s (to the player screen)\n", '"$T1"' - pt, prev }' "$OUT.steps" | sort -rn | head -15
  fi
  kill -TERM "$RS" 2>/dev/null || true
  wait "$RS" 2>/dev/null || true
  RS=
 done
done
