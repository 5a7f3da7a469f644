#!/bin/sh
# Runs a program on a virtual display of its own (Xvfb) and ends the display
# after it:
#   scripts/run-on-virtual-display.sh WIDTHxHEIGHT DISPLAY_FILE PROGRAM [ARGUMENT...]
# The display's name (":99") is in DISPLAY_FILE while it runs (for
# scripts/screenshot.sh and a viewer). Ctrl+C, SIGTERM or SIGHUP reach the
# program as SIGTERM, so that it ends in order, and the display ends after
# it; one that comes before the program has started ends the display at once.
# The exit status is the program's, 128 + the signal's number when it never
# started.
SIZE=$1
DISPLAY_FILE=$2
shift 2
N=99

PROGRAM=
STOP=
# Until the program runs, a signal is kept for it; from then on it is sent on.
# shellcheck disable=SC2317  # called by the traps below
on_signal() {
  if [ -n "$PROGRAM" ]; then
    kill -TERM "$PROGRAM" 2>/dev/null
  else
    STOP=$1
  fi
}
trap 'on_signal 129' HUP
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

# Two runs started together can pick the same free display; the server
# that loses the display's lock ends at once, and its run takes the next.
tries=0
while :; do
  while [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
  # In a session of its own: a Ctrl+C for the run must not end the display
  # under the program, which ends first.
  setsid Xvfb ":$N" -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  echo ":$N" >"$DISPLAY_FILE"
  owner=
  while [ -z "$owner" ] && kill -0 "$XVFB" 2>/dev/null; do
    owner=$(tr -d ' ' 2>/dev/null <"/tmp/.X$N-lock")
    [ -n "$owner" ] || sleep 0.01
  done
  [ "$owner" = "$XVFB" ] && break
  kill "$XVFB" 2>/dev/null
  wait "$XVFB" 2>/dev/null
  # A signal while no display is ours yet: nothing to start on.
  [ -z "$STOP" ] || { rm -f "$DISPLAY_FILE"; exit "$STOP"; }
  tries=$((tries + 1))
  [ $tries -lt 20 ] || { rm -f "$DISPLAY_FILE"; echo "no free virtual display" >&2; exit 1; }
  N=$((N + 1))
done
export DISPLAY=":$N"
i=0
while [ -z "$STOP" ] && [ ! -e "/tmp/.X11-unix/X$N" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
status=${STOP:-0}
if [ -z "$STOP" ]; then
  "$@" &
  PROGRAM=$!
  # A signal that came while it was being started is still due to it.
  [ -n "$STOP" ] && kill -TERM "$PROGRAM" 2>/dev/null
  # wait returns early when a trapped signal arrives, with the signal's
  # status; wait for the real end. The shell may reap the program in the
  # meantime: a wait after its end still gives its own status.
  wait "$PROGRAM"
  status=$?
  while kill -0 "$PROGRAM" 2>/dev/null; do
    wait "$PROGRAM"
    status=$?
  done
  wait "$PROGRAM"
  last=$?
  [ "$last" -eq 127 ] || status=$last
fi
kill "$XVFB" 2>/dev/null
wait "$XVFB" 2>/dev/null
rm -f "$DISPLAY_FILE"
exit "$status"
