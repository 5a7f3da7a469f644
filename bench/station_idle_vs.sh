#!/bin/bash
# The idle station (the master simulator runs no rounds, nothing changes on
# the screen, the screen saver not yet on) against a reference program, in
# turn: per run the CPU (% of one core) and the wake-ups a second of the
# whole process and of its busiest threads over IDLE_SECONDS (default 20),
# each with the load. Goal: under 1 % and under 20 wake-ups a second.
#   bench/station_idle_vs.sh REFERENCE_PROGRAM [runs] [build dir]
# Needs what bench/station_start_idle.sh needs. As root, each run has a
# network of its own (the simulators' fixed ports may be taken by another
# run on a shared machine).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REF=$(realpath "${1:?the reference station program}")
RUNS=${2:-2}
BUILD=${3:-$ROOT/build}
NET=
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  NET="unshare -n $ROOT/bench/with_loopback.sh"
fi
for i in $(seq "$RUNS"); do
  for side in reference this; do
    bin=$REF
    [ $side = this ] && bin=$BUILD/roulette-station
    out=$(STATION_BIN=$bin SIM_ARGS="--manual" NO_SAVER=1 IDLE_SECONDS=${IDLE_SECONDS:-20} \
      $NET "$ROOT/bench/station_start_idle.sh" "$BUILD" 2>&1) || { echo "$out" >&2; exit 1; }
    echo "$side (run $i, load $(echo "$out" | sed -n 's/^load average: //p')):"
    echo "$out" | sed -n '/^per thread/,/^whole_process/p' | sed 1d |
      awk '$4 != "0.0/s" || $2 != "0.0" {print "  " $0}' | sort -k4 -rn | head -14
  done
done
