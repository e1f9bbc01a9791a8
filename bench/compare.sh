#!/usr/bin/env bash
# Builds the release preset and prints how the program's speed compares with plain tools
# doing the least comparable work. Each measurement is one function; add more below.
# Nothing is dropped from the caches: every command runs once to warm up, then RUNS times,
# and the median wall time counts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
bin="$build/bin"
RUNS=${RUNS:-5}
SAVEGAME_COUNT=${SAVEGAME_COUNT:-1000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only what the measurements run; a measurement added below adds its targets here.
BUILD_TARGETS=(pilotsmith-cli discovery_bench)

build_release() {
    (cd "$root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target "${BUILD_TARGETS[@]}")
}

# Wall time in seconds of one run of a command, its output discarded.
seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.6f\n", end - start }'
}

# Median wall time of RUNS runs after one warm-up run.
median_seconds() {
    local times=()
    "$@" >/dev/null
    for _ in $(seq "$RUNS"); do
        times+=("$(seconds_of "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 }
        END { if (NR % 2) print t[(NR + 1) / 2]; else print (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

report() { # name, program seconds, baseline seconds, baseline name
    awk -v name="$1" -v program="$2" -v baseline="$3" -v what="$4" 'BEGIN {
        printf "%-44s %8.4f s  %-28s %8.4f s  ratio %6.2f\n",
               name, program, what, baseline, program / baseline }'
}

# The savegame list of a folder of encrypted savegames against reading every file whole.
measure_list() {
    local folder="$work/savegames"
    "$bin/discovery_bench" --generate "$folder" "$SAVEGAME_COUNT"
    local listed
    listed=$("$bin/pilotsmith-cli" list --savegame-dir "$folder" | wc -l)
    if [ "$listed" -ne "$SAVEGAME_COUNT" ]; then
        echo "pilotsmith-cli list showed $listed of $SAVEGAME_COUNT savegames" >&2
        exit 1
    fi
    local program baseline
    program=$(median_seconds "$bin/pilotsmith-cli" list --savegame-dir "$folder")
    baseline=$(median_seconds cat "$folder"/*.fl)
    report "list $SAVEGAME_COUNT savegames (~150 KB each)" "$program" "$baseline" "cat of the same files"
}

build_release
echo "Median of $RUNS runs each; ratio = program / baseline (lower is faster)."
measure_list
