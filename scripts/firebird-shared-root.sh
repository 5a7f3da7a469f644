#!/bin/sh
# Prepares a Firebird root folder whose embedded engine lets several
# processes open one database file at once (ServerMode SuperClassic): the
# station holds its file open while the master simulator reads the jackpot
# levels from it. Everything but the configuration is the installed
# Firebird's. Prints the folder; point FIREBIRD at it for every process that
# opens the file (the station, isql, the simulator): processes of the
# default mode cannot open it meanwhile.
#   FIREBIRD=$(scripts/firebird-shared-root.sh build/run/firebird) ...
set -e
ROOT=$1
if [ -z "$ROOT" ]; then echo "usage: $0 FOLDER" >&2; exit 2; fi
# The installed engine's folder: the one given, or the packaged one.
SOURCE=${FIREBIRD_INSTALLED:-}
if [ -z "$SOURCE" ]; then
  for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    if [ -e "$candidate/firebird.msg" ] && [ -d "$candidate/plugins" ]; then SOURCE=$candidate; break; fi
  done
fi
if [ -z "$SOURCE" ] || [ ! -d "$SOURCE/plugins" ]; then
  echo "firebird-shared-root: no installed Firebird 3 found (set FIREBIRD_INSTALLED)" >&2
  exit 1
fi
mkdir -p "$ROOT"
for entry in "$SOURCE"/*; do
  name=$(basename "$entry")
  [ "$name" = firebird.conf ] && continue
  ln -sfn "$entry" "$ROOT/$name"
done
# The installed settings, with the mode that shares a file between processes.
{
  if [ -r "$SOURCE/firebird.conf" ]; then grep -v -E '^[[:space:]]*ServerMode[[:space:]]*=' "$SOURCE/firebird.conf" || true; fi
  echo "ServerMode = SuperClassic"
} >"$ROOT/firebird.conf.new"
mv "$ROOT/firebird.conf.new" "$ROOT/firebird.conf"
cd "$ROOT" && pwd
