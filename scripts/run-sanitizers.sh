#!/bin/sh
# Builds the whole suite with AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan/) and with ThreadSanitizer (build-tsan/), runs the tests under
# each and prints where the reports are. Not part of CI: slow, and it needs
# the cores to itself. Suppressions (scripts/sanitizers/*.supp) cover only
# leaks inside system libraries and the known interceptor gaps, each with
# its reason.
#
#   scripts/run-sanitizers.sh            both builds, every test
#   scripts/run-sanitizers.sh asan -R X  one build, ctest arguments after it
#   TARGETS="test_common" JOBS=3 scripts/run-sanitizers.sh asan
#                                        builds only those test programs (and
#                                        the library); ctest skips the others
#   scripts/run-sanitizers.sh fuzz 60    the serial link layers' frame
#                                        readers and the SAS packet parser
#                                        under libFuzzer (clang), each
#                                        for the given seconds (default 60);
#                                        crashes land in build-fuzz/
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SUPP="$ROOT/scripts/sanitizers"
JOBS=${JOBS:-$(nproc)}
WHICH=${1:-all}
[ $# -gt 0 ] && shift

run() {
  kind=$1
  flags=$2
  shift 2
  build="$ROOT/build-$kind"
  cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  if [ -n "${TARGETS:-}" ]; then
    for target in $TARGETS; do
      cmake --build "$build" -j "$JOBS" --target "$target"
    done
  else
    cmake --build "$build" -j "$JOBS"
  fi
  log="$build/sanitizer-reports"
  rm -rf "$log"
  mkdir -p "$log"
  status=0
  (
    cd "$build"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=0:log_path=$log/asan:detect_stack_use_after_return=0:handle_segv=0:handle_abort=0:allow_user_segv_handler=1"
    export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=0:log_path=$log/ubsan"
    export TSAN_OPTIONS="suppressions=$SUPP/tsan.supp:halt_on_error=0:report_signal_unsafe=0:log_path=$log/tsan:second_deadlock_stack=1"
    if [ -n "${TARGETS:-}" ]; then
      ctest -j "$JOBS" --timeout 600 -E "_NOT_BUILT" "$@"
    else
      ctest -j "$JOBS" --timeout 600 "$@"
    fi
  ) || status=$?
  n=$(cat "$log"/* 2>/dev/null | grep -c -E "^(==[0-9]+==ERROR|WARNING: ThreadSanitizer|SUMMARY)" || true)
  echo "$kind: ctest status $status, $n report lines in $log"
}

fuzz() {
  seconds=${1:-60}
  out="$ROOT/build-fuzz"
  mkdir -p "$out"
  flags="-g -O1 -std=c++17 -fsanitize=fuzzer,address,undefined -I$ROOT/src -I$ROOT/src/common"
  link="$ROOT/src/terminal/drv/TSerialPort.cpp"
  for target in id003_link ebds_link ssp_link board_frame counters_link sas_poll; do
    extra=""
    case $target in
      id003_link) sources="$ROOT/src/terminal/drv/money/ID003/easy_serial.cpp $ROOT/src/common/crypto.cpp $ROOT/src/common/CoinBoardCrcTable.cpp" ;;
      ebds_link) sources="$ROOT/src/terminal/drv/money/mei/mei_transport.cpp" ;;
      ssp_link) sources="$ROOT/src/terminal/drv/money/SSP/ssp_transport.cpp $ROOT/src/terminal/drv/money/SSP/crc.cpp" ;;
      board_frame) sources="$ROOT/src/terminal/drv/money/RiRodod/coinsserial.cpp $ROOT/src/common/crypto.cpp $ROOT/src/common/CoinBoardCrcTable.cpp" ;;
      counters_link) sources="$ROOT/src/terminal/drv/system/DovUvUza/cntsw_serial.cpp $ROOT/src/terminal/drv/money/RiRodod/coinsserial.cpp $ROOT/src/common/crypto.cpp $ROOT/src/common/CoinBoardCrcTable.cpp" ;;
      sas_poll)
        sas="$ROOT/src/terminal/drv/system/SAS"
        sources="$sas/TSASPoll.cpp $sas/TSASPollEvents.cpp $sas/TSASExceptions.cpp $sas/TSASTimer.cpp
          $ROOT/src/terminal/TCounterNames.cpp $ROOT/tavik-sdl2/Ticks.cpp $ROOT/src/common/crypto.cpp
          $ROOT/src/common/CoinBoardCrcTable.cpp -lSDL2"
        extra="-fno-sanitize=vptr -I$ROOT -I$ROOT/tavik-sdl2 -I$ROOT/include -I$ROOT/include/common $(pkg-config --cflags sdl2)" ;;
    esac
    # shellcheck disable=SC2086
    clang++ $flags $extra -o "$out/${target}_fuzz" "$ROOT/tests/fuzz/${target}_fuzz.cpp" $link $sources -lcrypto
    mkdir -p "$out/${target}_corpus"
    (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -max_len=600 "${target}_corpus" >"${target}.log" 2>&1) \
      && echo "fuzz $target: no crash in ${seconds} s" \
      || echo "fuzz $target: FAILED, see $out/${target}.log"
  done
}

case "$WHICH" in
  fuzz) fuzz "$@"; exit 0 ;;
esac
case "$WHICH" in
  asan|all) run asan "-fsanitize=address,undefined -fno-omit-frame-pointer" "$@" ;;
esac
case "$WHICH" in
  tsan|all) run tsan "-fsanitize=thread -fno-omit-frame-pointer" "$@" ;;
esac
