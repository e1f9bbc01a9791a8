#!/usr/bin/env bash
# Builds the release preset and prints how the program's speed compares with plain tools
# doing the least comparable work. Each measurement is one function; add more below.
# Nothing is dropped from the caches: every command runs once to warm up, then RUNS times
# alternating with its baseline, and the median wall time counts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
bin="$build/bin"
RUNS=${RUNS:-5}
SAVEGAME_COUNT=${SAVEGAME_COUNT:-1000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only what the measurements run; a measurement added below adds its targets here.
BUILD_TARGETS=(pilotsmith-cli discovery_bench editor_load_bench editor_edits_bench pilotsmith_data)

build_release() {
    (cd "$root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target "${BUILD_TARGETS[@]}")
}

# Wall time in seconds of one run of a command, its output discarded.
seconds_of() {
    local start end
    # The shell's own clock: starting `date` would add its start-up to short runs.
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.6f\n", end - start }'
}

median_of() { # times, one per line, on stdin
    sort -g | awk '{ t[NR] = $1 }
        END { if (NR % 2) print t[(NR + 1) / 2]; else print (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

# Median wall times of a program and its baseline ("program args -- baseline args"), each run
# RUNS times after one warm-up run. The two alternate, so a slower spell of a shared machine
# weighs on both alike instead of on whichever ran during it.
median_pair() {
    local program=() baseline=()
    while [ "$1" != -- ]; do
        program+=("$1")
        shift
    done
    shift
    baseline=("$@")
    "${program[@]}" >/dev/null
    "${baseline[@]}" >/dev/null
    local program_times=() baseline_times=()
    for _ in $(seq "$RUNS"); do
        program_times+=("$(seconds_of "${program[@]}")")
        baseline_times+=("$(seconds_of "${baseline[@]}")")
    done
    echo "$(printf '%s\n' "${program_times[@]}" | median_of)" \
        "$(printf '%s\n' "${baseline_times[@]}" | median_of)"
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
    read -r program baseline < <(median_pair "$bin/pilotsmith-cli" list --savegame-dir "$folder" \
        -- cat "$folder"/*.fl)
    report "list $SAVEGAME_COUNT savegames (~150 KB each)" "$program" "$baseline" "cat of the same files"
}

# Real time of one benchmark in milliseconds, from Google Benchmark's CSV output.
benchmark_ms() { # executable, benchmark name
    "$1" --benchmark_filter="^$2\$" --benchmark_format=csv 2>/dev/null | awk -F, -v name="$2" '
        $1 == name || $1 == "\"" name "\"" {
            factor = ($5 ~ /ns/) ? 1e-6 : ($5 ~ /us/) ? 1e-3 : ($5 ~ /ms/) ? 1 : 1000
            printf "%.3f\n", $3 * factor }'
}

goal() { # name, value, unit, limit: prints the value against its goal (value at most limit)
    awk -v name="$1" -v value="$2" -v unit="$3" -v limit="$4" 'BEGIN {
        printf "%-44s %10.3f %-4s goal at most %s %s: %s\n", name, value, unit, limit, unit,
               (value <= limit) ? "met" : "MISSED" }'
}

# The editor's load of the largest character (32,767 lines) printed by the command line,
# against cat of the same file; then the same load in process, and its peak memory.
measure_show() {
    local large="$work/large.fl" empty="$work/empty.fl"
    "$bin/editor_load_bench" --generate "$large"
    : >"$empty"
    "$bin/pilotsmith-cli" show "$large" >/dev/null

    local program baseline
    read -r program baseline < <(median_pair "$bin/pilotsmith-cli" show "$large" -- cat "$large")
    report "pilotsmith-cli show, 32,767 lines" "$program" "$baseline" "cat of the same file"
    goal "  show / cat" "$(awk -v p="$program" -v b="$baseline" 'BEGIN { print p / b }')" "x" 3

    "$bin/pilotsmith-cli" show "$large" --json >/dev/null
    read -r program baseline < <(median_pair "$bin/pilotsmith-cli" show "$large" --json \
        -- cat "$large")
    report "pilotsmith-cli show --json, 32,767 lines" "$program" "$baseline" "cat of the same file"
    goal "  show --json / cat" "$(awk -v p="$program" -v b="$baseline" 'BEGIN { print p / b }')" \
        "x" 3

    goal "editor load + interpretation in process" \
        "$(benchmark_ms "$bin/editor_load_bench" BM_EditorFormLoad)" ms 20

    # Peak resident memory above that of showing an empty savegame, against the file size.
    local rss_large rss_empty size
    /usr/bin/time -f %M -o "$work/rss" "$bin/pilotsmith-cli" show "$large" >/dev/null
    rss_large=$(tail -1 "$work/rss")
    /usr/bin/time -f %M -o "$work/rss" "$bin/pilotsmith-cli" show "$empty" >/dev/null
    rss_empty=$(tail -1 "$work/rss")
    size=$(stat -c %s "$large")
    awk -v large="$rss_large" -v empty="$rss_empty" -v size="$size" 'BEGIN {
        printf "%-44s %8.1f MiB above an empty savegame (%.1f MiB), file %.2f MiB\n",
               "peak memory of show", (large - empty) / 1024, empty / 1024, size / 1048576 }'
    goal "  peak memory / file size" \
        "$(awk -v large="$rss_large" -v empty="$rss_empty" -v size="$size" \
            'BEGIN { print (large - empty) * 1024 / size }')" "x" 10
}

# A hundred edits of each kind on the largest character, through the window's controls.
measure_edits() {
    local name ms
    for name in BM_AddCargo100 BM_ReplaceEquipment100; do
        ms=$(benchmark_ms "$bin/editor_edits_bench" "$name")
        case $name in
        BM_AddCargo100) printf '%-44s %10.3f ms\n' "100 cargo adds, 32,767-line character" "$ms" ;;
        *) printf '%-44s %10.3f ms\n' "100 equipment replacements, same character" "$ms" ;;
        esac
    done
}

build_release
echo "Median of $RUNS runs each; ratio = program / baseline (lower is faster)."
measure_list
measure_show
measure_edits
