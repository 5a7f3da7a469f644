#!/bin/sh
# Installs the dependencies, builds the station and runs it: embedded database,
# simulated peers, in a window (or on a virtual display when there is none).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target roulette-station
RUN_DIR=${STATION_RUN_DIR:-$BUILD/run}
mkdir -p "$RUN_DIR"
cd "$RUN_DIR"
# The master simulator beside the station: wheel source and clock (6666),
# system link (6600), jackpot clock (6091). It ends when this run ends.
if [ -z "$NO_MASTER_SIM" ]; then
  python3 "$ROOT/tools/master-sim/master_sim.py" --parent-pid $$ >"$RUN_DIR/master-sim.log" 2>&1 &
fi
if [ -z "$DISPLAY" ]; then
  # A virtual display of our own; the station gets the signals sent to this
  # script and ends first, the display after it.
  N=99
  while [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
  Xvfb ":$N" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  export DISPLAY=":$N"
  i=0
  while [ ! -e "/tmp/.X11-unix/X$N" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  "$BUILD/roulette-station" &
  STATION=$!
  trap 'kill -TERM $STATION 2>/dev/null' TERM INT HUP
  status=0
  wait $STATION || status=$?
  # wait returns early when a trapped signal arrives; wait for the real end.
  while kill -0 $STATION 2>/dev/null; do wait $STATION || status=$?; done
  kill $XVFB 2>/dev/null
  exit $status
fi
exec "$BUILD/roulette-station"
