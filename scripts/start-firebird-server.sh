#!/bin/bash
# Starts the Firebird 3 server on the loopback address, for the tests of the
# DB_SRV (server) path. Idempotent: does nothing when the server answers
# already. The SYSDBA password lives in the package's file
# /etc/firebird/3.0/SYSDBA.password (ISC_PASSWORD=...); when that file has
# none, a random one is made, written there and set in the security database.
# Never fails the caller: tests of the server path skip when it is not up.
PWFILE=${FIREBIRD_PASSWORD_FILE:-/etc/firebird/3.0/SYSDBA.password}
SECDB=/var/lib/firebird/3.0/system/security3.fdb
PORT=3050

listening() {
  (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null
}

if listening; then
  echo "Firebird server already listening on 127.0.0.1:$PORT"
  exit 0
fi
if [ ! -x /usr/sbin/fbguard ]; then
  echo "Firebird server not installed; server tests will skip"
  exit 0
fi

# A password for SYSDBA, set while the server is down (embedded access).
if ! grep -q '^ISC_PASSWORD=' "$PWFILE" 2>/dev/null; then
  NEWPW=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n' | cut -c1-16)
  umask 077
  printf 'ISC_USER=sysdba\nISC_PASSWORD="%s"\n' "$NEWPW" > "$PWFILE"
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$NEWPW" |
    isql-fb -q -user SYSDBA "$SECDB" >/dev/null 2>&1 || echo "Could not set the SYSDBA password"
fi

# Runs as root: the test databases are root's files in the build tree, and the
# embedded engine of the tests shares the lock folder with the server.
mkdir -p /run/firebird3.0
/usr/sbin/fbguard -daemon -forever >/dev/null 2>&1 || true

i=0
while [ $i -lt 50 ]; do
  if listening; then
    echo "Firebird server listening on 127.0.0.1:$PORT"
    exit 0
  fi
  sleep 0.2
  i=$((i + 1))
done
echo "Firebird server did not start; server tests will skip"
exit 0
