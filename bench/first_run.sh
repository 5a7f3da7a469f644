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
 k=0
 for command in "${COMMANDS[@]}"; do
  k=$((k + 1))
  RUN="$WORK/run$run"
  # Each command's own output: the one before it showed its player screen.
  OUT="$WORK/out$run-$k"
  rm -rf "$RUN"
  LOAD=$(cut -d" " -f1 /proc/loadavg)
  T0=$EPOCHREALTIME
  # The display is the run's own virtual one, as on a machine with none.
  # (bash takes PS4 from a start-up file, not from the environment, as root.)
  echo "PS4='+ \$EPOCHREALTIME '" >"$WORK/ps4"
  # With STEPS, its output lines are stamped as they come too, each written
  # at once (stdbuf's setting goes on to the station): where the station's
  # own start goes.
  LINE_BUFFERED=
  [ -z "$STEPS" ] || LINE_BUFFERED="stdbuf -oL"
  # shellcheck disable=SC2086
  env -u DISPLAY STATION_RUN_DIR="$RUN" BUILD_DIR="$BUILD" BASH_ENV="$WORK/ps4" \
    setsid $LINE_BUFFERED bash -x "$command" 2>"$OUT.steps" > >(while IFS= read -r line; do
      printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$OUT") &
  RS=$!
  i=0
  until grep -q "LoadGUICompleted OK!" "$OUT" 2>/dev/null; do
    kill -0 "$RS" 2>/dev/null || { echo "the run ended before the player screen: $OUT" >&2; cat "$OUT.steps" >&2; exit 1; }
    [ $i -lt 30000 ] || { echo "no player screen within 300 s" >&2; exit 1; }
    sleep 0.01; i=$((i + 1))
  done
  T1=$EPOCHREALTIME
  # The build's check (from the build command to the next line) and the
  # station's exec to its player screen.
  read -r BUILD_CHECK EXEC < <(awk -v t1="$T1" '/^\++ [0-9]+\.[0-9]+ / {
      if (build != "" && check == "") check = $2 - build
      if ($3 == "cmake" && $4 == "--build") build = $2
      if ($3 ~ /\/roulette-station$/) exec = $2 }
    END { printf "%.1f %.1f\n", check, t1 - exec }' "$OUT.steps")
  printf "run %d, %s: load %s, player screen after %.1f s (the build's check %s s, the station's exec to the player screen %s s)\n" \
    "$run" "$(basename "$command")" "$LOAD" "$(echo "$T1 - $T0" | bc)" "$BUILD_CHECK" "$EXEC"
  if [ -n "$STEPS" ]; then
    # Each stamped line with the seconds until the next one, the slowest first.
    awk -v t0="$T0" '/^\++ [0-9]+\.[0-9]+ / {
        if (prev != "") printf "%6.2f s  %s\n", $2 - pt, prev
        pt = $2; prev = substr($0, 1, 140) }
      END { printf "%6.2f s  %s (to the player screen)\n", '"$T1"' - pt, prev }' "$OUT.steps" | sort -rn | head -15
    echo "the station's start, its slowest output lines (the seconds until the next):"
    awk '$2 ~ /^\*+ROULETTE_CLIENT_INIT/ { on = 1 } on { if (prev != "") printf "%6.2f s  %s\n", $1 - pt, prev
        pt = $1; prev = substr($0, index($0, " ") + 1, 120) } /LoadGUICompleted OK!/ { exit }' "$OUT" | sort -rn | head -10
  fi
  kill -TERM "$RS" 2>/dev/null || true
  wait "$RS" 2>/dev/null || true
  RS=
 done
done
