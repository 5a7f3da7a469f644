#!/bin/sh
# Builds the whole suite with AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan/) and with ThreadSanitizer (build-tsan/), runs the tests under
# each and sums up what they found. Not part of CI: slow, and it needs the
# cores to itself. Every report fails its test: a leak, an address error, an
# undefined behaviour or a race. Suppressions (scripts/sanitizers/*.supp)
# name system libraries only, each with its library and why.
#
#   scripts/run-sanitizers.sh            both builds, every test
#   scripts/run-sanitizers.sh asan -R X  one build, ctest arguments after it
#   TARGETS="test_common" JOBS=3 scripts/run-sanitizers.sh asan
#                                        builds only those test programs (and
#                                        the library); ctest skips the others
#   scripts/run-sanitizers.sh fuzz 60 [TARGET...]
#                                        the fuzz targets of tests/fuzz (every
#                                        reader of outside bytes) under
#                                        libFuzzer (clang), each for the given
#                                        seconds (default 60), FUZZ_JOBS at
#                                        once; crashes land in build-fuzz/.
#                                        The normal build compiles the same
#                                        targets and runs their seeds.
#
# The summary gives one line per kind: tests run, tests failed, reports,
# reports in the project's code (a frame of one of its stacks lies in the
# project's sources) and leak checks that stopped with a fatal error. The
# reports themselves are in build-<kind>/sanitizer-reports.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SUPP="$ROOT/scripts/sanitizers"
JOBS=${JOBS:-$(nproc)}
WHICH=${1:-all}
[ $# -gt 0 ] && shift

# run KIND FLAGS TIMEOUT-FACTOR [ctest arguments]: the factor scales every
# test's time limit (the database thread's tests are the slowest).
run() {
  kind=$1
  flags=$2
  factor=$3
  shift 3
  build="$ROOT/build-$kind"
  cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATION_TESTS=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DSTATION_TEST_TIMEOUT_FACTOR="$factor" >/dev/null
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
  # Preloaded into every process of the run (test programs, the station and
  # simulators they start): nothing opened with dlopen is unloaded
  # (keep_loaded.c), and Firebird's engine plug-in is loaded from the start,
  # so its thread-local data is static; the leak check cannot walk the
  # dynamic thread-local data of that plug-in and stops with a fatal error.
  # ASan's own runtime comes in with the test programs; it need not be
  # first in this list (verify_asan_link_order=0).
  cc -shared -fPIC -O2 -o "$build/keep_loaded.so" "$SUPP/keep_loaded.c"
  preload="$build/keep_loaded.so"
  engine=$(find /usr/lib -name libEngine12.so -path "*firebird*" 2>/dev/null | head -n 1)
  [ -n "$engine" ] && preload="$preload:$engine"
  # The same for the leak check and LLVM, which Mesa's software GL driver
  # (opened under the test windows) links: of the libraries that driver
  # brings, the only one whose thread-local data is not static, and the
  # tracer stopped with a fatal error in tests that draw.
  dri=$(find /usr/lib -name swrast_dri.so 2>/dev/null | head -n 1)
  if [ "$kind" = asan ] && [ -n "$dri" ]; then
    llvm=$(ldd "$dri" | awk '/libLLVM/ { print $3 }')
    [ -n "$llvm" ] && preload="$preload:$llvm"
  fi
  status=0
  (
    cd "$build"
    # A test with a report exits non-zero: ASan and LeakSanitizer stop at
    # their first report (the default), UBSan and TSan are told to.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$log/asan:detect_stack_use_after_return=0:handle_segv=0:handle_abort=0:allow_user_segv_handler=1:verify_asan_link_order=0"
    export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$log/ubsan"
    export TSAN_OPTIONS="suppressions=$SUPP/tsan.supp:halt_on_error=0:log_path=$log/tsan:second_deadlock_stack=1"
    export LD_PRELOAD="$preload"
    if [ -n "${TARGETS:-}" ]; then
      ctest -j "$JOBS" -E "_NOT_BUILT" "$@"
    else
      ctest -j "$JOBS" "$@"
    fi
  ) >"$build/ctest.log" 2>&1 || status=$?
  grep -E "tests passed|Failed|Timeout|Exception|Not Run" "$build/ctest.log" || true
  echo "$kind: ctest status $status (log: $build/ctest.log)"
  # The whole log: with many failures their list follows ctest's summary.
  sed -n "s/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/$kind: tests run: \2\\
$kind: tests failed: \1/p" "$build/ctest.log" | tail -n 2
  count_reports "$log" "$build/Testing/Temporary/LastTest.log" | sed "s/^/$kind: /"
}

# Reports in the logs: all, and those in the project's code. A race is the
# project's when a frame of either stack lies in its sources; a leak, an
# address error or an undefined behaviour when the first frame that is
# neither the sanitizer's runtime, a system header nor the C++ library does
# (an iconv converter that Firebird leaks is Firebird's, though the
# station's call is further down the stack). A leak check that stopped with
# a fatal error (its tracer could not walk a thread) checked nothing: it
# counts as a report of its own kind. A report that could not go to the log
# folder is in the tests' output.
count_reports() {
  cat "$1"/* "$2" 2>/dev/null | awk '
    function close_report() {
      if (open) { total++; if (own) mine++ }
      open = 0; own = 0; decided = 0
    }
    /WARNING: ThreadSanitizer:/ { close_report(); open = 1; race = 1; next }
    /ERROR: AddressSanitizer:|(Direct|Indirect) leak of|runtime error:/ { close_report(); open = 1; race = 0 }
    /LeakSanitizer has encountered a fatal error/ { close_report(); total++; broken++; next }
    /^SUMMARY:|^=================/ { close_report(); next }
    !open || decided || !/^ *#[0-9]+ / { next }
    /libsanitizer|__interceptor_|operator new|operator delete|(^| )\/usr\/|libstdc\+\+/ { next }
    /\/(src|tavik-sdl2|guisan|calclient|tests|tools|include)\/[^ :]*\.(cpp|cc|c|h|hpp):[0-9]/ { own = 1; decided = 1; next }
    !race { decided = 1 }
    END {
      close_report()
      printf "reports: %d\n", total
      printf "reports in the project'"'"'s code: %d\n", mine
      printf "leak checks stopped by a fatal error (among the reports): %d\n", broken
    }'
}

# fuzz [SECONDS [TARGET...]]: the libFuzzer targets of tests/fuzz (every
# one, or those named) built with clang, each run for SECONDS (default 60)
# from its seed corpus, FUZZ_JOBS of them at once (default 1). A target that
# does not build or whose run fails is reported; the others still run.
fuzz() {
  seconds=${1:-60}
  [ $# -gt 0 ] && shift
  out="$ROOT/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$ROOT/tests/fuzz" -B "$out" -DSTATION_FUZZ=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
  targets=${*:-$(cd "$ROOT/tests/fuzz" && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//')}
  built=""
  failed=0
  for target in $targets; do
    if cmake --build "$out" -j "$JOBS" --target "${target}_fuzz" >"$out/${target}.build.log" 2>&1; then
      built="$built $target"
    else
      echo "fuzz $target: FAILED to build, see $out/${target}.build.log"
      failed=$((failed + 1))
    fi
  done
  # One run per target: new inputs go to its corpus folder, the seeds are
  # read from the checkout; a crash, leak or hang lands in build-fuzz/. An
  # undefined behaviour stops the run too (UBSan goes on by default, and
  # the run would count as clean).
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  # shellcheck disable=SC2016
  printf '%s\n' $built | xargs -r -P "${FUZZ_JOBS:-1}" -I{} sh -c '
    cd "$1" && mkdir -p "$2_corpus" && rm -f "$2.failed"
    seeds="$4/$2"; [ -d "$seeds" ] || seeds=""
    if "./$2_fuzz" -max_total_time="$3" -max_len=4096 -timeout=25 -rss_limit_mb=2048 "$2_corpus" $seeds >"$2.log" 2>&1
    then echo "fuzz $2: no crash in $3 s"
    else echo "fuzz $2: FAILED, see $1/$2.log"; touch "$2.failed"
    fi' fuzz-run "$out" {} "$seconds" "$ROOT/tests/fuzz/seeds"
  for target in $built; do
    [ -e "$out/$target.failed" ] && failed=$((failed + 1))
  done
  count=$(echo $targets | wc -w)
  echo "fuzz: targets: $count, failed: $failed"
  [ "$failed" -eq 0 ]
}

case "$WHICH" in
  fuzz) fuzz "$@"; exit $? ;;
esac
case "$WHICH" in
  asan|all) run asan "-fsanitize=address,undefined -fno-omit-frame-pointer" 3 "$@" ;;
esac
case "$WHICH" in
  tsan|all) run tsan "-fsanitize=thread -fno-omit-frame-pointer" 6 "$@" ;;
esac
