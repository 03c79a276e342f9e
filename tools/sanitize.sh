#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (clang, so the fuzz targets of fuzz/ are built there too) and
# runs every test. Any sanitizer report stops the program that met it, so its
# test fails and so does this script.
#
# clang rather than gcc: gcc 12's vptr check reports a false positive on a
# lambda of the chart controller (the pointers it captures are right), and
# clang's libFuzzer builds the fuzz targets in the same folder. (Configured
# with gcc by hand, the build leaves the vptr check out; see CMakeLists.txt.)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "$(basename "$0"): clang++ is missing (tools/setup.sh installs clang and its libFuzzer)" >&2
  exit 1
fi
build=${ZIWEI_ASAN_BUILD_DIR:-build-asan}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_COMPILER=clang++ \
  -DZIWEI_SANITIZE=ON -DZIWEI_BUILD_FUZZ=ON -DZIWEI_BUILD_TESTS=ON -DZIWEI_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"
# intercept_tls_get_addr=0: the sanitizer runtime of clang 14 (and gcc 12)
# takes a thread's dynamic TLS block for one with a glibc 2.19 header when it
# happens to start 16 bytes into a page, reads a bogus range from it, and the
# leak checker's tracer then dies at exit (a passing test fails with "Tracer
# caught signal 11"; LLVM 17 and gcc 14 no longer guess so). Without it the
# leak checker does not scan dynamic TLS, which none of our code uses.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
