#!/bin/bash
# The whole station beside the master simulator: seconds from the start to
# its first frame presented (the loader), to the modules loaded and to the
# player screen built (with the CPU seconds spent to there), then the
# CPU of each thread (% of one core) and its wake-ups a second over the
# idle span while it idles between and
# through rounds, and per round phase the frames it presents a second and
# its CPU (bench/station_idle_sample.py over IDLE_SECONDS, default two round
# cycles). Then the renderer chosen with the frame cost measured on each,
# the screen saver's frames and CPU (SAVER_SECONDS, default 20, once 100 s
# passed without input) and the resident memory at the player screen and
# after ROUNDS rounds (default: those the run took). The device and SAS
# host simulators run beside it as in the demo (NO_DEVICE_SIM=1,
# NO_SAS_HOST=1 leave them out; NO_SAVER=1 the screen saver). Stops
# with an error when the station ends early.
# Needs a built roulette-station and device-sim, a database made by
# run-station.sh and a C compiler (the frame counter,
# bench/frame_count_preload.c, is built here).
#   bench/station_start_idle.sh [build dir]
# STATION_BIN names another station program (an older build, to compare);
# SIM_ARGS goes to the master simulator (--cycle-scale 0.2: shorter rounds).
# BETS=1 turns on the station's auto-play (a bet a second while bets are
# open) for the run and puts BETS_CREDIT (default 2000) in as bills of 500
# at the player screen: the rounds then book bets and wins, and the idle
# figures include the bets.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
RUN=${STATION_RUN_DIR:-$BUILD/run}
[ -e "$RUN/ROULETTE_DATA.GDB" ] || { echo "run scripts/run-station.sh once first" >&2; exit 1; }
cd "$RUN"
. "$ROOT/bench/station_env.sh"
# Game ids go on from run to run: the kept database never sees one again.
python3 "$ROOT/tools/master-sim/master_sim.py" --parent-pid $$ --first-game-id "$(date +%s)" ${SIM_ARGS:-} >"$RUN/bench-sim.log" 2>&1 &
SIM=$!
# The demo's devices and SAS host: the run folder's settings made by
# run-station.sh point the station at their pseudo-terminals.
if [ -z "$NO_DEVICE_SIM" ]; then
  "$BUILD/device-sim" "$RUN" --parent-pid $$ >"$RUN/bench-devices.log" 2>&1 &
fi
if [ -z "$NO_SAS_HOST" ]; then
  python3 "$ROOT/tools/sas-host/sas_host.py" rhythm --parent-pid $$ --link ./sas.tty --commands ./sas-host.cmd \
    >"$RUN/bench-sas-host.log" 2>&1 &
fi
autoplay() {
  printf "UPDATE OR INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', 'AUTOPLAY_ENABLED', '%s') MATCHING (CLIENT_IP, ATTR_NAME);\nCOMMIT;\n" "$1" |
    isql-fb -q -b "$RUN/ROULETTE_DATA.GDB"
}
autoplay "$([ -n "$BETS" ] && echo 1 || echo 0)"
N=140
while [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
setsid Xvfb ":$N" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XV=$!
# Display and simulator ready first: the figures are the station's own.
i=0
until { [ -e "/tmp/.X11-unix/X$N" ] && grep -q "listening on .*:6666" "$RUN/bench-sim.log"; } || [ $i -ge 100 ]; do
  sleep 0.1; i=$((i + 1))
done
# Another run's simulator on the same ports would answer in its place.
kill -0 $SIM 2>/dev/null || { echo "the master simulator did not start: $RUN/bench-sim.log" >&2; exit 1; }
export DISPLAY=":$N"
OUT="$RUN/bench.out"
# Each kill on its own: under set -e the first that fails (a station that
# already ended) would end the trap before the display is stopped.
cleanup() {
  kill -TERM ${ST:-} 2>/dev/null || true
  kill $XV $SIM 2>/dev/null || true
  # The kept database plays by itself only when asked to.
  if [ -n "$BETS" ]; then
    [ -z "${ST:-}" ] || wait $ST 2>/dev/null || true
    autoplay 0 || true
  fi
}
trap cleanup EXIT
# Waits for a line of the station's output, at most $2 s; gives up at once
# when the station has ended.
wait_for() {
  local i=0
  until grep -q "$1" "$OUT" 2>/dev/null; do
    kill -0 "$ST" 2>/dev/null || { echo "the station ended before \"$1\"; its output: $OUT" >&2; exit 1; }
    [ $i -lt $(($2 * 50)) ] || { echo "no \"$1\" within $2 s; its output: $OUT" >&2; exit 1; }
    sleep 0.02; i=$((i + 1))
  done
}
COUNTER="$RUN/frame_count.so"
cc -O2 -shared -fPIC -o "$COUNTER" "$ROOT/bench/frame_count_preload.c" -ldl
FRAMES="$RUN/bench.frames"
rm -f "$FRAMES"
echo "load average at the start: $(cut -d" " -f1-3 /proc/loadavg)"
: >"$OUT"
T0=$(date +%s.%N)
FRAME_COUNT_FILE="$FRAMES" LD_PRELOAD="$COUNTER" stdbuf -oL -eL "${STATION_BIN:-$BUILD/roulette-station}" >"$OUT" 2>&1 &
ST=$!
# The first frame on the screen (the loader), then the modules loaded.
wait_for "GUI: first frame presented" 60
T1=$(date +%s.%N)
wait_for "Load System OK" 120
T2=$(date +%s.%N)
# A thread that ends between the listing and the read is left out.
snap() { for t in /proc/$ST/task/*; do c=$(tr ' ' '_' 2>/dev/null <"$t/comm") && s=$(awk '{print $14+$15}' "$t/stat" 2>/dev/null) &&
           echo "$c $s"; done |
         awk '{a[$1]+=$2} END {for (k in a) print k, a[k]}' | sort; }
# Per thread name: CPU ticks and the times it went to sleep (a wake-up follows
# each; a switch forced by the load is no wake-up and is not counted).
snapw() { for t in /proc/$ST/task/*; do c=$(tr ' ' '_' 2>/dev/null <"$t/comm") && s=$(awk '{print $14+$15}' "$t/stat" 2>/dev/null) &&
            w=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null) && echo "$c $s $w"; done |
          awk '{a[$1]+=$2; w[$1]+=$3} END {for (k in a) print k, a[k], w[k]}' | sort; }
HZ=$(getconf CLK_TCK)
# The player screen built (the GUI loaded), and the CPU seconds spent to
# there: the whole process and its logic (main) and draw threads. The CPU
# figures hold under a load that stretches the wall times.
wait_for "LoadGUICompleted OK!" 240
T3=$(date +%s.%N)
CPU=$(awk -v hz="$HZ" '{printf "%.2f", ($14 + $15) / hz}' /proc/$ST/stat)
LOGIC=$(awk -v hz="$HZ" '{printf "%.2f", ($14 + $15) / hz}' /proc/$ST/task/$ST/stat)
DRAW=$(snap | awk -v hz="$HZ" '$1 == "draw" {printf "%.2f", $2 / hz}')
echo "first frame presented: $(echo "$T1 - $T0" | bc) s; modules loaded: $(echo "$T2 - $T0" | bc) s"
echo "player screen built: $(echo "$T3 - $T0" | bc) s; CPU to there: $CPU s (logic thread $LOGIC s, draw threads $DRAW s)"
rss() { awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' /proc/$ST/status; }
# Rounds the master simulator has finished so far.
rounds() { python3 -c 'import sys, xmlrpc.client; print(xmlrpc.client.ServerProxy("http://127.0.0.1:6666/RPC2").sim.state().get("gameId", 0))' 2>/dev/null || echo 0; }
echo "renderer: $(grep -m1 "GUI: renderer" "$OUT" | sed 's/^.*GUI: renderer //')"
echo "resident memory at the player screen: $(rss)"
if [ -n "$BETS" ]; then
  CREDIT=${BETS_CREDIT:-2000}
  [ -p "$RUN/device-sim.ctl" ] || { echo "BETS needs the device simulators" >&2; exit 1; }
  while [ "$CREDIT" -gt 0 ]; do echo "bill 500" >"$RUN/device-sim.ctl"; CREDIT=$((CREDIT - 500)); sleep 3; done
fi
T_SCREEN=$(date +%s)
sleep 8
IDLE=${IDLE_SECONDS:-54}
A=$(snapw)
python3 "$ROOT/bench/station_idle_sample.py" "$ST" "$FRAMES" "$IDLE"
B=$(snapw)
echo "per thread over the same $IDLE s (CPU, wake-ups a second):"
join <(echo "$A") <(echo "$B") |
  awk -v hz="$HZ" -v s="$IDLE" '{c = ($4 - $2) * 100 / hz / s; w = ($5 - $3) / s; tc += c; tw += w
                                 printf "%-20s %6.1f %% %7.1f/s\n", $1, c, w}
                                END {printf "%-20s %6.1f %% %7.1f/s\n", "whole_process", tc, tw}'
# The screen saver starts after 100 s without input: nothing touches the
# screen here. NO_SAVER=1 leaves it out.
if [ -z "$NO_SAVER" ]; then
  WAIT=$((T_SCREEN + 110 - $(date +%s)))
  [ $WAIT -le 0 ] || sleep $WAIT
  echo "screen saver (no input for over 100 s):"
  python3 "$ROOT/bench/station_idle_sample.py" "$ST" "$FRAMES" "${SAVER_SECONDS:-20}" | grep "whole span"
fi
if [ -n "$ROUNDS" ]; then
  FIRST=$(rounds)
  SHOWN=0
  until [ $(($(rounds) - FIRST)) -ge "$ROUNDS" ]; do
    kill -0 "$ST" 2>/dev/null || { echo "the station ended during the rounds" >&2; exit 1; }
    # The resident memory every 25 rounds: whether it grows is what counts.
    DONE=$(($(rounds) - FIRST))
    if [ $((DONE / 25)) -gt $SHOWN ]; then
      SHOWN=$((DONE / 25))
      echo "resident memory after $DONE rounds: $(rss)"
    fi
    sleep 2
  done
fi
echo "resident memory after $(( ($(date +%s) - T_SCREEN) )) s of rounds${ROUNDS:+ ($ROUNDS rounds)}: $(rss)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
kill -TERM $ST; wait $ST || true
