#!/bin/sh
# Saves what the running station shows as a PNG (default: screenshot.png in
# the current folder): the virtual display scripts/run-station.sh started,
# else $DISPLAY.   ./scripts/screenshot.sh [file.png]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
RUN_DIR=${STATION_RUN_DIR:-$BUILD/run}
if [ -f "$RUN_DIR/display" ]; then
  DISPLAY=$(cat "$RUN_DIR/display")
fi
if [ -z "$DISPLAY" ]; then
  echo "no display: start ./scripts/run-station.sh first" >&2
  exit 1
fi
if [ ! -x "$BUILD/screenshot" ]; then
  cmake --build "$BUILD" --target screenshot >/dev/null
fi
exec "$BUILD/screenshot" "${1:-screenshot.png}" "$DISPLAY"
