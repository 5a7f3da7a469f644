#!/bin/bash
# Starts the Firebird 3 server on the loopback address, for the tests of the
# DB_SRV (server) path. Idempotent: does nothing when the server answers
# already. The SYSDBA password lives in the package's file
# /etc/firebird/3.0/SYSDBA.password (ISC_PASSWORD=...); when that file has
# none, a random one is made, written there and set in the security database.
# Never fails the caller: tests of the server path skip when it is not up.
PWFILE=${FIREBIRD_PASSWORD_FILE:-/etc/firebird/3.0/SYSDBA.password}
CONF=${FIREBIRD_CONF_FILE:-/etc/firebird/3.0/firebird.conf}
SECDB=/var/lib/firebird/3.0/system/security3.fdb
# The address the tests connect to. The packaged "localhost" binds [::1]
# alone where the hosts file names ::1 first, and the tests never get there.
ADDRESS=127.0.0.1
PORT=3050

listening() {
  (exec 3<>/dev/tcp/$ADDRESS/$PORT) 2>/dev/null
}

if listening; then
  echo "Firebird server already listening on $ADDRESS:$PORT"
  exit 0
fi
if [ ! -x /usr/sbin/fbguard ]; then
  echo "Firebird server not installed; server tests will skip"
  exit 0
fi
if ps -C fbguard -o stat= 2>/dev/null | grep -qv '^Z'; then
  echo "A Firebird guardian runs already but nothing answers on $ADDRESS:$PORT; server tests will skip"
  exit 0
fi

# Bind the tests' address: every active RemoteBindAddress line is replaced,
# or one is added.
if [ -w "$CONF" ] && ! grep -Eq "^[[:space:]]*RemoteBindAddress[[:space:]]*=[[:space:]]*$ADDRESS[[:space:]]*$" "$CONF"; then
  if grep -Eq '^[[:space:]]*RemoteBindAddress[[:space:]]*=' "$CONF"; then
    sed -i -E "s/^[[:space:]]*RemoteBindAddress[[:space:]]*=.*/RemoteBindAddress = $ADDRESS/" "$CONF"
  else
    printf '\nRemoteBindAddress = %s\n' "$ADDRESS" >> "$CONF"
  fi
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
# The guardian in a session of its own, so it outlives this script, with its
# process id kept to stop it when the server does not come up. The guardian
# signals its parent (USR1) once it runs: caught here, not fatal.
trap ':' USR1
setsid /usr/sbin/fbguard -forever </dev/null >/dev/null 2>&1 &
GUARD=$!

i=0
while [ $i -lt 50 ]; do
  if listening; then
    echo "Firebird server listening on $ADDRESS:$PORT"
    exit 0
  fi
  sleep 0.2
  i=$((i + 1))
done

# Not answering: stop the guardian started here (and with it its server), so
# no half-started server stays behind to hold the port or the lock files.
alive() {
  [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}
if kill "$GUARD" 2>/dev/null; then
  i=0
  while [ $i -lt 50 ] && alive "$GUARD"; do
    sleep 0.1
    i=$((i + 1))
  done
  alive "$GUARD" && kill -9 "$GUARD" 2>/dev/null
  wait "$GUARD" 2>/dev/null
fi
echo "Firebird server did not start on $ADDRESS:$PORT; server tests will skip"
exit 0
