#!/bin/sh
# Compile launcher of bench/build_cost.sh: runs one compile command and
# appends its CPU seconds (user+sys) and its object to $BUILD_COST_LOG.
log=${BUILD_COST_LOG:?}
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
exec /usr/bin/time -a -o "$log" -f "%U %S $out" "$@"
