#!/bin/sh
# Installs the dependencies, builds the station and all tests, and runs them:
# `ctest -j` at three times the cores. A whole-station case takes two slots
# (tests/CMakeLists.txt) and spends most of its time waiting on the station's
# own clocks: at twice the cores the cores stood idle half the run.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/configure-build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON
cmake --build "$BUILD" -j "$JOBS"
"$ROOT/scripts/start-firebird-server.sh" || true
cd "$BUILD"
ctest --output-on-failure -j "$((3 * JOBS))" "$@"
