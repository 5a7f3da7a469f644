#!/bin/sh
# Installs the dependencies, builds the station and all tests, and runs them:
# `ctest -j` at twice the cores, so that a whole-station case (two slots,
# tests/CMakeLists.txt) runs beside as many others as there are cores.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/configure-build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON
cmake --build "$BUILD" -j "$JOBS"
"$ROOT/scripts/start-firebird-server.sh" || true
cd "$BUILD"
ctest --output-on-failure -j "$((2 * JOBS))" "$@"
