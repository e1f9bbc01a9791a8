#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
#   Stage 1: the default build and all tests, then the Windows cross build (mingw-w64) and
#            its tests under Wine.
#   Stage 2: all tests again under AddressSanitizer and UBSan.
#   Stage 3: every fuzz target for a bounded time, PILOTSMITH_FUZZ_SECONDS each (default 60).
# Stages 2 and 3 run when clang++ is installed (install-deps.sh --all installs it);
# PILOTSMITH_QUICK=1 runs stage 1 only.
set -euo pipefail
cd "$(dirname "$0")"

quick=${PILOTSMITH_QUICK:-0}
jobs=${PILOTSMITH_JOBS:-$(nproc)}

if [[ "$quick" == 1 ]]; then
    ./scripts/install-deps.sh
else
    ./scripts/install-deps.sh --all
fi
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "== Stage 1, Windows: cross build and the tests under Wine"
windows_start=$SECONDS
./scripts/build-windows.sh
./scripts/run-windows-tests.sh
echo "Windows stage: $((SECONDS - windows_start)) s"

if [[ "$quick" == 1 ]]; then
    exit 0
fi
if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: skipping the sanitizer and fuzzing stages."
    exit 0
fi

echo "== Stage 2: tests under AddressSanitizer and UBSan"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== Stage 3: fuzz targets, ${PILOTSMITH_FUZZ_SECONDS:-60} s each"
cmake --preset fuzz
cmake --build --preset fuzz --target fuzzers -j "$jobs"
./fuzz/run_fuzzers.sh build/fuzz
