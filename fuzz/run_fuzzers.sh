#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, starting from its committed seed
# corpus. Usage: fuzz/run_fuzzers.sh [build folder] [seconds per target]
#   build folder        default build/fuzz (the fuzz preset)
#   seconds per target  default $PILOTSMITH_FUZZ_SECONDS or 60
# New inputs found go to <build>/fuzz-corpus/<target> (kept between runs, never committed);
# a crash leaves its input in <build>/fuzz-artifacts/<target>/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/fuzz}
seconds=${2:-${PILOTSMITH_FUZZ_SECONDS:-60}}
jobs=${PILOTSMITH_FUZZ_JOBS:-$(nproc)}
list="$build_dir/fuzzers.txt"
if [[ ! -f "$list" ]]; then
    echo "No fuzz targets in $build_dir (configure and build the fuzz preset first)" >&2
    exit 1
fi

# UBSan findings stop the run like ASan's do.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

run_one() {
    local target=$1
    local corpus="$build_dir/fuzz-corpus/$target"
    local artifacts="$build_dir/fuzz-artifacts/$target"
    local log="$build_dir/fuzz-logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    if "$build_dir/bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$target" \
        >"$log" 2>&1; then
        echo "fuzz $target: ok, $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds}s"
    else
        echo "fuzz $target: FAILED (log $log, input in $artifacts/)"
        grep -E -A30 'ERROR|property failed|runtime error' "$log" | head -60
        return 1
    fi
}

failed=0
running=0
pids=()
while read -r target; do
    [[ -z "$target" ]] && continue
    run_one "$target" &
    pids+=($!)
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
done <"$list"
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done

if ((failed)); then
    echo "A fuzz target failed." >&2
    exit 1
fi
