#!/usr/bin/env bash
# Builds Trivok with a CMake preset (release by default) and runs every test through CTest,
# with no display or sound device. Installs the missing Debian packages first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset="${1:-release}"
case "$preset" in
    release | sanitize | threads) ;;
    *) echo "usage: ./test.sh [release|sanitize|threads]" >&2; exit 2 ;;
esac

scripts/ensure-packages.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser draws in the calling thread and keeps no shader cache on disk: no
# driver thread is still running when a sanitizer checks the process at its exit, and a test
# writes nothing outside its own folders.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
# GCC 12's sanitizer runtime takes a dynamic TLS block that happens to start 16 bytes into a page
# for an old glibc's block with a header, reads a bogus range from before it, and its leak
# checker's tracer dies on that at exit now and then, after a test has passed. Leaving
# __tls_get_addr alone keeps it off those blocks; they belong to the loaded GL and sound
# libraries, whose few kept allocations are suppressed anyway.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp}"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" --timeout 600
