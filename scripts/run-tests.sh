#!/bin/sh
# Installs the dependencies, builds the station and all tests, and runs them.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/configure-build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON
cmake --build "$BUILD" -j "$JOBS"
"$ROOT/scripts/start-firebird-server.sh" || true
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" "$@"
