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
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/roulette-station"
fi
exec "$BUILD/roulette-station"
