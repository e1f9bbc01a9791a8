#!/usr/bin/env bash
# Rebuilds the encrypted demo savegames in examples/ from their plain text in
# tools/demo-savegames/, with the project's own encoder. The texts use LF line ends in the
# repository; the game writes CR LF, so they are converted before encoding.
# Usage: tools/make-demo-savegames.sh [path/to/pilotsmith-cli]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$root/build/default/bin/pilotsmith-cli}"
if [[ ! -x "$cli" ]]; then
    echo "make-demo-savegames: $cli not found; build pilotsmith-cli first or pass its path." >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/examples"
for source in "$root"/tools/demo-savegames/*.txt; do
    name="$(basename "$source" .txt)"
    sed 's/\r*$/\r/' "$source" >"$work/$name.txt"
    "$cli" encode "$work/$name.txt" "$root/examples/$name.fl"
    echo "examples/$name.fl"
done
