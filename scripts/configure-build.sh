#!/bin/sh
# Configures the build folder for the run and test commands:
#   scripts/configure-build.sh <build folder> [-DNAME=VALUE ...]
# A new folder gets the Ninja generator when it is installed: its check that
# nothing changed takes well under a second, where Make starts some eighty
# processes for it. A folder configured before keeps its own generator.
# A folder whose cache already holds every setting given is left as it is:
# the build itself runs CMake again when a CMake file changed.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$1
shift
CACHE="$BUILD/CMakeCache.txt"
configured() {
  [ -f "$CACHE" ] || return 1
  generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$CACHE")
  case "$generator" in
    Ninja) [ -f "$BUILD/build.ninja" ] || return 1 ;;
    "Unix Makefiles") [ -f "$BUILD/Makefile" ] || return 1 ;;
    *) return 1 ;;
  esac
  for setting in "$@"; do
    name=${setting#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    [ "$(sed -n "s/^$name:[A-Z]*=//p" "$CACHE")" = "$value" ] || return 1
  done
}
configured "$@" && exit 0
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
  CMAKE_GENERATOR=Ninja
  export CMAKE_GENERATOR
fi
cmake -S "$ROOT" -B "$BUILD" "$@" >/dev/null
