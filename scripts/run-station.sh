#!/bin/sh
# Installs the dependencies, builds the station and runs it: embedded database
# with the demo rows, the master simulator, the device simulators (bill
# validator, ticket printer, I/O board) and the SAS host simulator beside it,
# in a window (or on a virtual display when there is none). Ctrl+C or SIGTERM
# ends everything it started.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/configure-build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$(nproc)" --target roulette-station style-assets panel-assets sound-assets device-sim screenshot \
  scramble-credential station-database
# The player screen's style: STATION_STYLE=ZELK (or KORVA, FYO, NARO, NARO2,
# PERUX, UDN, TRIVEXA); unset, the database's own (KORVA from the demo rows).
# Only a known name goes on.
STYLE=${STATION_STYLE:-}
case "$STYLE" in
  ""|KORVA|ZELK|FYO|NARO|NARO2|PERUX|UDN|TRIVEXA) ;;
  *) echo "run-station: unknown STATION_STYLE '$STYLE' (KORVA, ZELK, FYO, NARO, NARO2, PERUX, UDN or TRIVEXA)" >&2; exit 2 ;;
esac
RUN_DIR=${STATION_RUN_DIR:-$BUILD/run}
mkdir -p "$RUN_DIR/games" "$RUN_DIR/logs"
cd "$RUN_DIR"

# STATION_JACKPOT=1: the demo with its jackpot running (db/demo/jackpot-demo.sql):
# the station is the jackpot controller and the master simulator reports the
# levels it keeps. On the station's own file, every process of the run opens
# the database through an engine that lets several processes share it.
JACKPOT=${STATION_JACKPOT:-0}
case "$JACKPOT" in
  0|1) ;;
  *) echo "run-station: STATION_JACKPOT must be 1 (or 0)" >&2; exit 2 ;;
esac
if [ "$JACKPOT" = 1 ] && [ -z "${DB_SRV:-}" ]; then
  FIREBIRD=$("$ROOT/scripts/firebird-shared-root.sh" "$RUN_DIR/firebird")
  export FIREBIRD
fi

# First run: the station's database with the demo rows (the wheel source and
# the style); later runs keep it, with its money and meters.
# On a Firebird server (DB_SRV) the database is the server's ROULETTE_DATA.GDB,
# built once by its owner; the run's settings go there, under this station's
# own id (TERMINAL_<FORCE_ID>, 1 by default), so that stations sharing it keep
# their own devices. isql takes the server's user and password from ISC_USER
# and ISC_PASSWORD (the station itself takes DB_UNAME and DB_PASS).
DB_FILE="$RUN_DIR/ROULETTE_DATA.GDB"
SETTINGS_ID=GLOBAL
if [ -n "${DB_SRV:-}" ]; then
  case "${FORCE_ID:=1}" in
    ""|*[!0-9]*) echo "run-station: FORCE_ID must be a station number (1, 2, ...)" >&2; exit 2 ;;
  esac
  export FORCE_ID
  case "$DB_SRV" in
    *[!A-Za-z0-9._:/-]*) echo "run-station: DB_SRV must be a host name or address" >&2; exit 2 ;;
  esac
  if [ -z "${ISC_USER:-}" ] || [ -z "${ISC_PASSWORD:-}" ]; then
    echo "run-station: on a Firebird server, ISC_USER and ISC_PASSWORD give the run the server's login" >&2
    exit 2
  fi
  DB_FILE="$DB_SRV:ROULETTE_DATA.GDB"
  SETTINGS_ID="TERMINAL_$FORCE_ID"
  if ! echo "SELECT 1 FROM RDB\$DATABASE;" | isql-fb -q -b "$DB_FILE" >/dev/null; then
    echo "run-station: the server $DB_SRV has no database ROULETTE_DATA.GDB this login opens (see the README)" >&2
    exit 2
  fi
elif [ ! -e "$DB_FILE" ]; then
  # The build made it from the same scripts (db/CMakeLists.txt); a copy
  # under another name first, so that a run cut short leaves no half file.
  cp "$BUILD/db-template/ROULETTE_DATA.GDB" "$DB_FILE.new"
  mv "$DB_FILE.new" "$DB_FILE"
  NEW_DATABASE=1
  # The SAS host simulator's tickets were printed by the database before.
  rm -f "$RUN_DIR/sas-tickets.json"
fi

if [ "$JACKPOT" = 1 ]; then
  isql-fb -q -b "$DB_FILE" -i "$ROOT/db/demo/jackpot-demo.sql"
fi

# The simulators start first: a Python program takes seconds to start on a
# loaded machine, and the set-up below goes on meanwhile.
# The cabinet's serial devices on pseudo-terminals (tools/device-sim): an
# ID-003 bill validator, a line job ticket printer, the RZ I/O board, an
# RFID reader for the operator keys, FYO's button deck and PERUX's button
# keyboard.
# NO_DEVICE_SIM=1 leaves them out (the station then loads none of them).
if [ -z "$NO_DEVICE_SIM" ]; then
  "$BUILD/device-sim" "$RUN_DIR" --parent-pid $$ >"$RUN_DIR/device-sim.log" 2>&1 &
fi
# The SAS host simulator (tools/sas-host) polls the station over a
# pseudo-terminal (./sas.tty in the run folder) and writes the meters and
# events it reads to sas-host.log; it keeps the tickets the station printed
# (sas-tickets.json) and pays each back once. NO_SAS_HOST=1 leaves it out and the
# station's online system off.
if [ -z "$NO_SAS_HOST" ]; then
  python3 "$ROOT/tools/sas-host/sas_host.py" rhythm --parent-pid $$ --link ./sas.tty --commands ./sas-host.cmd \
    --tickets ./sas-tickets.json >"$RUN_DIR/sas-host.log" 2>&1 &
fi

# The run's style: the one asked for, or the one the database keeps from an
# earlier run (KORVA from the demo rows), read while the assets' links are
# made; its screen size is the display's.
RUN_STYLE=$STYLE
STYLE_FILE="$RUN_DIR/.style"
if [ -z "$RUN_STYLE" ]; then
  printf "SET HEADING OFF;\nSELECT FIRST 1 ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP IN ('%s', 'GLOBAL') AND ATTR_NAME = 'TERMINAL_FLAVOUR' ORDER BY IIF(CLIENT_IP = 'GLOBAL', 1, 0);\n" "$SETTINGS_ID" |
    isql-fb -q "$DB_FILE" 2>/dev/null | tr -d ' \r\n' >"$STYLE_FILE" &
  STYLE_QUERY=$!
fi

# The style's assets: the pictures and fonts the style art tool painted at
# build time (tools/style-art), one skin folder per style.
ASSETS="$RUN_DIR/assets"
SKINS="KORVA/OEM_SKIN1 ZELK/SKIN1 FYO/OEM_SKIN2 NARO/OEM_SKIN2 NARO2/OEM_SKIN2 PERUX/OEM_SKIN2 UDN/OEM_SKIN1 TRIVEXA/OEM_SKIN1"
# The style folders in one process, and a link that points at its folder
# already stays: each process costs time on a loaded machine.
set --
for skin in $SKINS; do set -- "$@" "$ASSETS/${skin%/*}"; done
mkdir -p "$@"
for skin in $SKINS; do
  [ "$ASSETS/$skin" -ef "$BUILD/style-art/$skin" ] && continue
  # An earlier run's folder (only a font link) gives way to the painted one.
  if [ -d "$ASSETS/$skin" ] && [ ! -L "$ASSETS/$skin" ]; then rm -rf "$ASSETS/$skin"; fi
  ln -sfn "$BUILD/style-art/$skin" "$ASSETS/$skin"
done

# The sounds the sound tool wrote (tools/sound-art): every style folder's
# AUDIO. A folder with files of its own stays as it is.
for style in "$ASSETS"/*/; do
  audio="${style}AUDIO"
  [ "$audio" -ef "$BUILD/sound-art" ] && continue
  if [ -d "$audio" ] && [ ! -L "$audio" ]; then rmdir "$audio" 2>/dev/null || continue; fi
  ln -sfn "$BUILD/sound-art" "$audio"
done

if [ -n "${STYLE_QUERY:-}" ]; then
  wait $STYLE_QUERY || true
  # The name has no line end: read takes it and says it met the end.
  read -r RUN_STYLE <"$STYLE_FILE" || true
fi
SCREEN_SIZE=$("$ROOT/scripts/style-screen-size.sh" "$RUN_STYLE" 2>/dev/null) || SCREEN_SIZE=1920x1080

# The master simulator beside the station: wheel source and clock (6666),
# system link (6600), jackpot clock (6091). It ends when this run ends.
if [ -z "$NO_MASTER_SIM" ]; then
  # Game ids go on from run to run (the database keeps the games played).
  SIM_LOG="$RUN_DIR/master-sim.log"
  # On a server, or with the jackpot demo, it also plays the jackpot
  # controller from the levels the database keeps; with the jackpot demo
  # every third game is a jackpot game of LEVEL1, which draws its lucky
  # number every other time.
  JACKPOT_DB=
  JACKPOT_GAMES=
  if [ -n "${DB_SRV:-}" ] || [ "$JACKPOT" = 1 ]; then JACKPOT_DB="$DB_FILE"; fi
  if [ "$JACKPOT" = 1 ]; then JACKPOT_GAMES="--jackpot-every 3 --jackpot-level 1 --lucky-hit 0.5"; fi
  # NARO2 plays a wheel with 00 whatever the settings say; the others here play one zero.
  WHEEL=
  if [ "$RUN_STYLE" = NARO2 ]; then WHEEL=--double-zero; fi
  # shellcheck disable=SC2086
  python3 "$ROOT/tools/master-sim/master_sim.py" --parent-pid $$ --first-game-id "$(date +%s)" \
    ${JACKPOT_DB:+--jackpot-db "$JACKPOT_DB"} $JACKPOT_GAMES $WHEEL >"$SIM_LOG" 2>&1 &
  SIM=$!
fi

# A machine with no sound device (no ALSA card, no sound server): SDL's
# silent driver, so the mixer opens and the sounds load, heard by nobody.
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -d /dev/snd ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
  export SDL_AUDIODRIVER=dummy
fi

# The start script's environment of a cabinet; an empty DB_SRV is the
# embedded database, which needs no credentials.
export TERMINAL_PORT=${TERMINAL_PORT:-6000}
export TERMINAL_SSH_PORT=${TERMINAL_SSH_PORT:-22}
export WORKING_DIR="$ASSETS"
export OLD_GAMES_DIR="$RUN_DIR/games"
export DB_SRV=${DB_SRV:-}
# On a server, the station's login is the run's, scrambled, unless given.
if [ -n "$DB_SRV" ] && [ -z "${DB_UNAME:-}" ]; then
  DB_UNAME=$(printf '%s\n' "$ISC_USER" | "$BUILD/scramble-credential")
  DB_PASS=$(printf '%s\n' "$ISC_PASSWORD" | "$BUILD/scramble-credential")
fi
export DB_UNAME=${DB_UNAME:-}
export DB_PASS=${DB_PASS:-}
export LOG_FILENAME="$RUN_DIR/logs/station"
# Ending the demo must never reboot the machine.
export DISABLE_REBOOT_ON_EXIT=1
# Nor set its clock: the machine is the user's, not the station's.
export OWNS_SYSTEM_CLOCK=0
# The simulator speaks XML-RPC only: the station writes its games into the
# database in its place.
export STATION_DEMO_MASTER_DB=1

# The run's settings go in as rows of the station's parameters (global ones on
# the station's own file, the station's own on a server); a quote in a value
# (the run folder's path) is doubled for SQL.
setting() {
  # Only a value with a quote costs a process (a process is slow on a loaded machine).
  value=$2
  case "$value" in *"'"*) value=$(printf '%s' "$value" | sed "s/'/''/g") ;; esac
  printf "UPDATE OR INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('%s', '%s', '%s') MATCHING (CLIENT_IP, ATTR_NAME);\n" \
    "$SETTINGS_ID" "$1" "$value"
}

# A global setting the run offers once: a value the operator saved stays.
first_setting() {
  printf "INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) SELECT 'GLOBAL', '%s', '%s' FROM RDB\$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' AND ATTR_NAME = '%s');\n" \
    "$1" "$2" "$1"
}
{
  # The demo rows were set and the wheel last seen when the run's database
  # was made, not at build time.
  if [ -n "${NEW_DATABASE:-}" ]; then
    echo "UPDATE CONFIGURATION SET LAST_CHANGE = CURRENT_TIMESTAMP;"
    echo "UPDATE INSTANCES SET INSTANCE_LAST_UPDATE_TIMESTAMP = CURRENT_TIMESTAMP WHERE INSTANCE_ID = 'WHEEL_1';"
  fi
  # The demo's attendant card pays money in from the operator menu.
  first_setting ALLOW_PAYIN_BY_ATTENDANT 1
  if [ -n "$STYLE" ]; then
    setting TERMINAL_FLAVOUR "$STYLE"
  fi
  if [ -z "$NO_DEVICE_SIM" ]; then
    setting BILL_ACC_TYPE 266240
    setting BILL_ACC_PORT "$RUN_DIR/validator.tty"
    # The simulator's channels: 5, 10, 20, 50, 100, 200 and 500.
    n=1
    for value in 5 10 20 50 100 200 500; do setting "BILL_${n}_VALUE" $value; n=$((n + 1)); done
    setting TICKET_TYPE 4198400
    setting TICKET_PORT "$RUN_DIR/printer.tty"
    setting IOBOARD_TYPE 8396800
    setting IOBOARD_PORT "$RUN_DIR/board.tty"
    # A cash-out pays by ticket, not from the board's hopper.
    setting HOPER_1_WAY 0
    # The operator keys' RFID reader (tools/device-sim/operator-key).
    setting ADMIN_KEY_TYPE 1064960
    setting ADMIN_KEY_PORT "$RUN_DIR/keyreader.tty"
    # FYO is worked with the button deck (tools/device-sim/deck); PERUX
    # has its help and lock on the cabinet's button keyboard
    # (tools/device-sim/keys); the other styles are worked by touch alone.
    if [ "$RUN_STYLE" = FYO ]; then
      setting KEYBOARD_TYPE 163840
      setting KEYBOARD_PORT "$RUN_DIR/deck.tty"
    elif [ "$RUN_STYLE" = PERUX ]; then
      setting KEYBOARD_TYPE 135168
      setting KEYBOARD_PORT "$RUN_DIR/keyboard.tty"
    else
      setting KEYBOARD_TYPE 0
    fi
  else
    for name in BILL_ACC_TYPE TICKET_TYPE IOBOARD_TYPE ADMIN_KEY_TYPE KEYBOARD_TYPE; do setting $name 0; done
  fi
  if [ -z "$NO_SAS_HOST" ]; then
    setting ONLINE_SYSTEM_TYPE SAS
    setting ONLINE_SYSTEM_PORT ./sas.tty
    # Tickets take their numbers from the host's validation ID (the SAS
    # host simulator sends it once the station answers).
    setting SAS_CASHOUT_PRIORITY TICKET
    setting TICKET_VALIDATION_TYPE ENHANCED
  else
    setting ONLINE_SYSTEM_TYPE ""
  fi
  echo "COMMIT;"
} | isql-fb -q -b "$DB_FILE"
# The simulators start side by side, the settings going in meanwhile; the
# station starts once each is ready (or has ended, or 10 s passed): it asks
# the master for the clock first thing and opens the devices' terminals.
# Whether a log has at least $3 lines that start with $2, read by the shell
# itself (a process a look would slow each look on a loaded machine).
logged() {
  count=0
  [ -r "$1" ] || return 1
  while IFS= read -r line; do
    case "$line" in "$2"*) count=$((count + 1)) ;; esac
  done <"$1"
  [ $count -ge "$3" ]
}
i=0
while [ $i -lt 100 ]; do
  waiting=
  if [ -n "${SIM:-}" ] && kill -0 $SIM 2>/dev/null; then
    logged "$SIM_LOG" "master-sim listening on" 3 || waiting=1
  fi
  if [ -z "$NO_DEVICE_SIM" ] && ! logged "$RUN_DIR/device-sim.log" "device-sim ready" 1; then waiting=1; fi
  if [ -z "$NO_SAS_HOST" ] && [ ! -L ./sas.tty ]; then waiting=1; fi
  [ -z "$waiting" ] && break
  sleep 0.1
  i=$((i + 1))
done
if [ -z "$DISPLAY" ]; then
  # A virtual display of our own, of the style's size; the station gets the
  # signals sent to this script and ends first, the display after it, also
  # when a signal comes before the station has started. The same process:
  # the simulators watch this script's id.
  exec "$ROOT/scripts/run-on-virtual-display.sh" "$SCREEN_SIZE" "$RUN_DIR/display" "$BUILD/roulette-station"
fi
# A window of the style's size on the desktop, not stretched over it.
export STATION_WINDOWED=1
exec "$BUILD/roulette-station"
