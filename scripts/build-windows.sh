#!/usr/bin/env bash
# Cross-builds Pilotsmith for Windows x86-64 with mingw-w64 into build/windows/: the windows
# (build/windows/bin/pilotsmith.exe) and the command line (pilotsmith-cli.exe), each one
# static executable with the reference data beside it, and the test executables. Installs
# what is missing first.
#   --package  also writes build/windows/pilotsmith-windows-x64.zip: pilotsmith.exe,
#              pilotsmith-cli.exe, data/ and README.txt (the command line and Windows parts of
#              README.md, CR LF line breaks)
set -euo pipefail
cd "$(dirname "$0")/.."

package=0
case "${1:-}" in
"") ;;
--package) package=1 ;;
*)
    echo "usage: $0 [--package]" >&2
    exit 2
    ;;
esac

./scripts/install-deps.sh --windows
cmake --preset windows >/dev/null
cmake --build --preset windows

if ((package == 0)); then
    exit 0
fi

bin=build/windows/bin
staging=build/windows/package
zip_file=$PWD/build/windows/pilotsmith-windows-x64.zip
rm -rf "$staging" "$zip_file"
mkdir -p "$staging/data"
cp "$bin/pilotsmith.exe" "$bin/pilotsmith-cli.exe" "$staging/"
cp data/GAMEDATA_*.txt "$staging/data/"
# The sections "The command line" and "On Windows" of the README, as Notepad shows them.
awk '/^## / { keep = ($0 == "## The command line" || $0 == "## On Windows") } keep' README.md |
    sed 's/$/\r/' >"$staging/README.txt"

# One small download: each program stays a single static executable under its limit.
check_size() { # file, limit in MiB
    local size
    size=$(stat -c %s "$staging/$1")
    if ((size >= $2 * 1024 * 1024)); then
        echo "$1 is $size bytes, over the limit of $2 MiB" >&2
        exit 1
    fi
    echo "$1: $size bytes"
}
check_size pilotsmith.exe 6
check_size pilotsmith-cli.exe 4
(cd "$staging" && zip -q -r -X "$zip_file" pilotsmith.exe pilotsmith-cli.exe data README.txt)
echo "Wrote $zip_file"
