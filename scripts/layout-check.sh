#!/bin/sh
# The layout check over every screen, with pictures to look at: brings up
# the station in each style (or the ones named) at its own screen size,
# walks every screen a person can reach and writes each screen's picture
# with its faults framed and numbered (red: new, yellow: known and not yet
# mended) into the output folder, as <style>/<nn>-<screen>.png, the faults
# listed in <style>/faults.txt.
#
#   ./scripts/layout-check.sh [-o folder] [-j jobs] [--strict] [STYLE...]
#   ./scripts/layout-check.sh --known [-o folder]   # the faults of the last run as known-faults lines
#
# Styles: KORVA ZELK FYO NARO NARO2 PERUX UDN TRIVEXA (default: all).
# Output folder: build/layout-check (default). --strict fails the known
# faults too. It runs the check's test program (build/tests/test_layout,
# built with -DSTATION_TESTS=ON), each style in a process of its own: the
# walks CI runs of that style (every screen, in German, the jackpot
# display's), one after another, -j styles at once (default: one a core, at
# most 8; a walk waits for its screens more than it computes).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
OUT=$BUILD/layout-check
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -le 8 ] || JOBS=8
KNOWN=0
ALL="KORVA ZELK FYO NARO NARO2 PERUX UDN TRIVEXA"
STYLES=""
WALK=""
while [ $# -gt 0 ]; do
  case "$1" in
    -o) OUT=$2; shift 2 ;;
    -j) JOBS=$2; shift 2 ;;
    --strict) export LAYOUT_CHECK_STRICT=1; shift ;;
    --known) KNOWN=1; shift ;;
    --walk) WALK=$2; STYLES=$2; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) STYLES="$STYLES $1"; shift ;;
  esac
done
for style in $STYLES; do
  case " $ALL " in
    *" $style "*) ;;
    *) echo "layout-check: no style or option $style (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$KNOWN" = 1 ]; then
  # "NN #n NEW   STYLE screen kind text   -- "text" owner: detail" -> "STYLE screen kind text"
  cat "$OUT"/*/faults.txt 2>/dev/null | sed -n 's/^[0-9]* #[0-9]* [A-Za-z]* *\(.*\)   -- .*$/\1/p' | sort -u
  exit 0
fi

PROGRAM=$BUILD/tests/test_layout
if [ ! -x "$PROGRAM" ]; then
  echo "layout-check: $PROGRAM not built (cmake -DSTATION_TESTS=ON, then cmake --build build --target test_layout)" >&2
  exit 2
fi
# One style's walks (the script runs itself so for each style).
if [ -n "$WALK" ]; then
  "$PROGRAM" --gtest_filter="*/$WALK:*/${WALK}_*" >"$OUT/$WALK.log" 2>&1 && echo "$WALK: passed" ||
    echo "$WALK: FAILED (see $OUT/$WALK.log)"
  exit 0
fi
[ -n "$STYLES" ] || STYLES=$ALL
rm -rf "$OUT"
mkdir -p "$OUT"
export LAYOUT_CHECK_DIR="$OUT"
# A new style starts as soon as one is done.
printf '%s\n' $STYLES | xargs -P "$JOBS" -I '{}' sh "$0" -o "$OUT" --walk '{}'
STATUS=0
for style in $STYLES; do
  grep -q "^\[  PASSED  \]" "$OUT/$style.log" && ! grep -q "FAILED" "$OUT/$style.log" || STATUS=1
done
echo "pictures and fault lists in $OUT"
exit $STATUS
