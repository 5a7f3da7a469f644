#!/bin/bash
# The whole station beside the master simulator: seconds from the start to
# the window with the loader and to the modules loaded, then the CPU of each
# thread (% of one core) over 10 s while it idles between and through rounds.
# Needs a built roulette-station and a database made by run-station.sh.
#   bench/station_start_idle.sh [build dir]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
RUN=${STATION_RUN_DIR:-$BUILD/run}
[ -e "$RUN/ROULETTE_DATA.GDB" ] || { echo "run scripts/run-station.sh once first" >&2; exit 1; }
cd "$RUN"
export TERMINAL_PORT=6000 TERMINAL_SSH_PORT=22 WORKING_DIR="$RUN/assets" OLD_GAMES_DIR="$RUN/games"
export DB_SRV= DB_UNAME= DB_PASS= LOG_FILENAME="$RUN/logs/bench" DISABLE_REBOOT_ON_EXIT=1 STATION_DEMO_MASTER_DB=1
# Game ids go on from run to run: the kept database never sees one again.
python3 "$ROOT/tools/master-sim/master_sim.py" --parent-pid $$ --first-game-id "$(date +%s)" >"$RUN/bench-sim.log" 2>&1 &
SIM=$!
N=140
while [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
setsid Xvfb ":$N" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XV=$!
# Display and simulator ready first: the figures are the station's own.
i=0
until { [ -e "/tmp/.X11-unix/X$N" ] && grep -q "listening on .*:6666" "$RUN/bench-sim.log"; } || [ $i -ge 100 ]; do
  sleep 0.1; i=$((i + 1))
done
export DISPLAY=":$N"
OUT="$RUN/bench.out"
T0=$(date +%s.%N)
stdbuf -oL -eL "$BUILD/roulette-station" >"$OUT" 2>&1 &
ST=$!
until grep -q "SDL_VERSION" "$OUT" 2>/dev/null; do sleep 0.02; done
T1=$(date +%s.%N)
until grep -q "Set localtime OK" "$OUT" 2>/dev/null; do sleep 0.02; done
T2=$(date +%s.%N)
echo "window with the loader: $(echo "$T1 - $T0" | bc) s; modules loaded: $(echo "$T2 - $T0" | bc) s"
sleep 8
snap() { for t in /proc/$ST/task/*; do echo "$(tr ' ' '_' <"$t/comm") $(awk '{print $14+$15}' "$t/stat")"; done |
         awk '{a[$1]+=$2} END {for (k in a) print k, a[k]}' | sort; }
A=$(snap); sleep 10; B=$(snap)
HZ=$(getconf CLK_TCK)
join <(echo "$A") <(echo "$B") | awk -v hz="$HZ" '{printf "%-20s %6.1f %%\n", $1, ($3 - $2) * 100 / hz / 10}'
kill -TERM $ST; wait $ST || true
kill $XV $SIM 2>/dev/null || true
