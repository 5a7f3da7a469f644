#!/bin/sh
# The screen size a player screen style is drawn for (WIDTHxHEIGHT), for the
# run command's display and window. The station's own table
# (boardgeo::Screen) is the source; tests/e2e/RunCommand_test.cpp keeps this
# one equal to it.
#   scripts/style-screen-size.sh ZELK    ->  1024x768
case "$1" in
  ZELK|FYO|NARO) echo 1024x768 ;;
  NARO2|PERUX|TRIVEXA) echo 1280x1024 ;;
  KORVA|UDN) echo 1920x1080 ;;
  *) echo "style-screen-size: unknown style '$1'" >&2; exit 2 ;;
esac
