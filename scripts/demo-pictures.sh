#!/bin/sh
# Makes the README's pictures of the demo again from a real run:
#   docs/player-screen.png           the player screen, a bill in, bets on the table
#   docs/demo/demo-bets.png          a bet on the racetrack
#   docs/demo/demo-operator-menu.png the technician's card in: the operator menu
#   docs/demo/demo-meters.png        its Counters page
#   docs/demo/demo-cashout.png       the cash-out question (cancelled)
# It starts the demo as ./scripts/run-station.sh does, on a fresh database in
# a run folder of its own (build/demo-pictures-run) and on a virtual display,
# works it with the device simulators and tools/device-sim/touch, and ends it.
#
# The run's ports are fixed (master simulator 6666, 6600, 6091; station
# 6000), so the run goes into a network namespace of its own (unshare -n, as
# root; unshare -rn else): other stations running on the machine keep theirs.
#
#   ./scripts/demo-pictures.sh
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
SELF="$ROOT/scripts/demo-pictures.sh"

if [ -z "${DEMO_PICTURES_NETNS:-}" ]; then
  if ! command -v unshare >/dev/null || ! command -v ip >/dev/null; then
    echo "demo-pictures: needs unshare (util-linux) and ip (iproute2)" >&2
    exit 2
  fi
  NS="unshare -n"
  if [ "$(id -u)" -ne 0 ]; then NS="unshare -rn"; fi
  export DEMO_PICTURES_NETNS=1
  exec $NS sh -c 'ip link set lo up && exec sh "$0"' "$SELF"
fi

RUN_DIR="$BUILD/demo-pictures-run"
export STATION_RUN_DIR="$RUN_DIR"
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR/logs"
SIM="$ROOT/tools/device-sim"
unset DISPLAY

sh "$ROOT/scripts/run-station.sh" >"$BUILD/demo-pictures-run.out" 2>&1 &
RUN=$!
stop() {
  kill -TERM $RUN 2>/dev/null || true
  wait $RUN 2>/dev/null || true
}
trap stop EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "demo-pictures: $*" >&2
  echo "  (the run's output: $BUILD/demo-pictures-run.out, its log: $RUN_DIR/logs/)" >&2
  exit 1
}

# How many lines of the station's log hold the text.
log_count() {
  cat "$RUN_DIR"/logs/station*.log 2>/dev/null | grep -c -F -- "$1" || true
}
# Waits until the log holds the text at least N times (default 1).
wait_log() {
  i=0
  while [ "$(log_count "$1")" -lt "${2:-1}" ]; do
    kill -0 $RUN 2>/dev/null || fail "the station ended while waiting for \"$1\""
    [ $i -lt 1800 ] || fail "no \"$1\" in the station's log"
    sleep 0.1
    i=$((i + 1))
  done
}

# The colour of one pixel of the run's display, as RRGGBB; with a SIZE, a
# sum over the square of that side around the point (where a chip's figure
# changes and one pixel may not).
pixel() {
  python3 - "$(cat "$RUN_DIR/display")" "$1" "$2" "${3:-1}" <<'EOF'
import ctypes, ctypes.util, sys
x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
dpy = x11.XOpenDisplay(sys.argv[1].encode())
if not dpy:
    sys.exit("cannot open the display " + sys.argv[1])
size = int(sys.argv[4])
x, y = int(sys.argv[2]) - size // 2, int(sys.argv[3]) - size // 2
image = x11.XGetImage(dpy, x11.XDefaultRootWindow(dpy), x, y, size, size, 0xFFFFFFFF, 2)
if size == 1:
    print("%06x" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))
else:
    total = 0
    for i in range(size * size):
        total = (total * 31 + (x11.XGetPixel(image, i % size, i // size) & 0xFFFFFF)) % (1 << 61)
    print("%x" % total)
EOF
}
# Waits until the pixel at X Y (or the square of SIZE there) is no longer
# BEFORE and has kept its new look over five looks (a page has appeared and
# its fade-in ended).
wait_screen() {
  i=0
  last=$3
  same=0
  while [ $same -lt 5 ]; do
    kill -0 $RUN 2>/dev/null || fail "the station ended while waiting for $4"
    [ $i -lt 150 ] || fail "$4 did not appear (the pixel at $1,$2 stays $last)"
    sleep 0.2
    i=$((i + 1))
    now=$(pixel "$1" "$2" "${5:-1}")
    if [ "$now" != "$3" ] && [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
  done
}
# The master simulator's control (its sim.* calls), as a Python expression
# on `sim`.
master() {
  python3 - "$1" <<'EOF'
import sys, xmlrpc.client
sim = xmlrpc.client.ServerProxy("http://127.0.0.1:6666/RPC2").sim
print(eval(sys.argv[1], {"sim": sim}))
EOF
}
# Holds the round in its bets time from the next "Bets are allowed." on, so
# the touches and the looks at the screen take as long as the machine needs.
# A hold that comes after the master has left the bets time is let go and
# the round after is tried.
hold_bets() {
  tries=0
  while :; do
    [ $tries -lt 10 ] || fail "no round held in its bets time"
    tries=$((tries + 1))
    wait_log "Bets are allowed." $(($(log_count "Bets are allowed.") + 1))
    closing=$(log_count "Bets are closing.")
    stage=$(master 'sim.hold(21) or sim.state()["stage"]')
    if [ "$stage" = "bets open" ] && [ "$(log_count "Bets are closing.")" -eq "$closing" ]; then
      return
    fi
    master 'sim.release()' >/dev/null
  done
}
shot() {
  "$ROOT/scripts/screenshot.sh" "$1"
  echo "demo-pictures: $1"
}

# Points of the KORVA screen (1920x1080): the chip of 1, the numbers 17 and
# 23 on the table and a point of the chip on 17; TRACK LAYOUT, a point of the
# racetrack's middle and its 17; the operator menu's Counters and Lifetime
# Counter; a point that only the operator menu covers, one of the Counters
# page (its Exit) and one of the totals log's table; CASH OUT, a point of its
# question and the question's CANCEL.
CHIP_1="1474 1015"
NUMBER_17="895 556"
NUMBER_23="1150 556"
CHIP_ON_17="880 556"
CHIP_ON_23="1136 556"
TRACK_LAYOUT="123 914"
TRACK_POINT="527 593"
TRACK_17="1617 587"
MENU_COUNTERS="189 95"
MENU_LIFETIME="189 185"
MENU_POINT="960 540"
COUNTERS_POINT="80 680"
LOG_POINT="960 600"
CASH_OUT="1724 235"
QUESTION_POINT="960 880"
QUESTION_CANCEL="960 599"

wait_log "LoadGUICompleted"
[ -f "$RUN_DIR/display" ] || fail "the run has no virtual display (is DISPLAY set?)"

# A bill of 20; then a round held in its bets time: the chip of 1 on 17 and
# on 23, each seen on the table; then the racetrack and a chip on its 17
# (the 17's chip shows 2), its picture once the round goes on and the bets
# close.
"$SIM/insert-bill" 20
wait_log "Payin OK"
hold_bets
closing=$(log_count "Bets are closing.")
"$SIM/touch" $CHIP_1
before=$(pixel $CHIP_ON_17)
"$SIM/touch" $NUMBER_17
wait_screen $CHIP_ON_17 "$before" "the chip on 17"
before=$(pixel $CHIP_ON_23)
"$SIM/touch" $NUMBER_23
wait_screen $CHIP_ON_23 "$before" "the chip on 23"
shot "$ROOT/docs/player-screen.png"
before=$(pixel $TRACK_POINT)
"$SIM/touch" $TRACK_LAYOUT
wait_screen $TRACK_POINT "$before" "the racetrack"
before=$(pixel $TRACK_17 24)
"$SIM/touch" $TRACK_17
wait_screen $TRACK_17 "$before" "the chip on the racetrack's 17" 24
master 'sim.release()' >/dev/null
wait_log "Bets are closing." $((closing + 1))
shot "$ROOT/docs/demo/demo-bets.png"
# The round's end: its bets and wins are booked before the meters are read.
wait_log "Unregister OK." "$(($(log_count "Unregister OK.") + 1))"

# The technician's card: the operator menu, its Counters page.
before=$(pixel $MENU_POINT)
inserted=$(log_count "was inserted.")
"$SIM/operator-key" in technician
wait_log "was inserted." $((inserted + 1))
wait_screen $MENU_POINT "$before" "the operator menu"
shot "$ROOT/docs/demo/demo-operator-menu.png"
before=$(pixel $COUNTERS_POINT)
"$SIM/touch" $MENU_COUNTERS
wait_screen $COUNTERS_POINT "$before" "the Counters page"
shot "$ROOT/docs/demo/demo-meters.png"

# Back to the menu by the page's Exit.
before=$(pixel $MENU_COUNTERS)
"$SIM/touch" $COUNTERS_POINT
wait_screen $MENU_COUNTERS "$before" "the operator menu after the page's Exit"

# The card out; the cash-out question, cancelled.
menu=$(pixel $LOG_POINT)
removed=$(log_count "removed.")
"$SIM/operator-key" out
wait_log "removed." $((removed + 1))
wait_screen $LOG_POINT "$menu" "the player screen after the card"
before=$(pixel $QUESTION_POINT)
"$SIM/touch" $CASH_OUT
wait_screen $QUESTION_POINT "$before" "the cash-out question"
shot "$ROOT/docs/demo/demo-cashout.png"
question=$(pixel $QUESTION_POINT)
"$SIM/touch" $QUESTION_CANCEL
wait_screen $QUESTION_POINT "$question" "the player screen after CANCEL"
stop
trap - EXIT
echo "demo-pictures: done"
