#!/bin/sh
# Builds a database file from the schema scripts of db/station or db/jackpot,
# applied in name order with isql (embedded engine: no server, no password).
#   db/create-database.sh /path/to/ROULETTE_DATA.GDB station
# The station builds its embedded database by itself when it finds none; the
# build makes the demo's with this script (db/CMakeLists.txt), which the run
# command copies on a first run. By hand it prepares a file, or one for a server.
set -e
FILE=$1
SCHEMA=${2:-station}
DIR=$(cd "$(dirname "$0")" && pwd)/$SCHEMA
case "$SCHEMA" in station|jackpot) ;; *) echo "schema must be station or jackpot" >&2; exit 2;; esac
if [ -z "$FILE" ]; then echo "usage: $0 FILE station|jackpot" >&2; exit 2; fi
# The file name goes into SQL text between quotes.
case "$FILE" in *"'"*) echo "the file name must not contain a quote" >&2; exit 2;; esac
if [ -e "$FILE" ]; then echo "$FILE exists already" >&2; exit 1; fi
{
  echo "SET SQL DIALECT 3;"
  echo "CREATE DATABASE '$FILE' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;"
  for f in "$DIR"/*.sql; do
    [ -e "$f" ] || continue
    case "$f" in *"'"*) echo "schema file names must not contain a quote" >&2; exit 2;; esac
    echo "INPUT '$f';"
    echo "COMMIT;"
  done
} | isql-fb -q -b || { rm -f "$FILE"; exit 1; }
echo "created $FILE ($SCHEMA)"
