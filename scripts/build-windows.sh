#!/usr/bin/env bash
# Cross-builds Pilotsmith for Windows x86-64 with mingw-w64 into build/windows/: the command
# line (build/windows/bin/pilotsmith-cli.exe, one static executable with the reference data
# beside it) and the test executables. Installs what is missing first.
#   --package  also writes build/windows/pilotsmith-windows-x64.zip: pilotsmith-cli.exe,
#              data/ and README.txt (the command line part of README.md, CR LF line breaks)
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
cp "$bin/pilotsmith-cli.exe" "$staging/"
cp data/GAMEDATA_*.txt "$staging/data/"
# The sections "The command line" and "On Windows" of the README, as Notepad shows them.
awk '/^## / { keep = ($0 == "## The command line" || $0 == "## On Windows") } keep' README.md |
    sed 's/$/\r/' >"$staging/README.txt"

size=$(stat -c %s "$staging/pilotsmith-cli.exe")
limit=$((4 * 1024 * 1024))
if ((size >= limit)); then
    echo "pilotsmith-cli.exe is $size bytes, over the limit of $limit" >&2
    exit 1
fi
(cd "$staging" && zip -q -r -X "$zip_file" pilotsmith-cli.exe data README.txt)
echo "Wrote $zip_file (pilotsmith-cli.exe: $size bytes)"
