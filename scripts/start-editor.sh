#!/usr/bin/env bash
# Starts the editor built by run.sh. When the user has no savegame folder of their own and
# names none, it opens a scratch copy of the demo savegames, so edits never touch the
# repository's copies.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/default/bin/pilotsmith"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "start-editor: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Pilotsmith is a windowed program; run it in a desktop session, or use pilotsmith-cli." >&2
    exit 2
fi
if [[ ! -x "$program" ]]; then
    echo "start-editor: $program is missing; build it first (./run.sh)." >&2
    exit 1
fi

# Was a savegame folder named on the command line?
for argument in "$@"; do
    case "$argument" in
    --savegame-dir | --savegame-dir=*) exec "$program" "$@" ;;
    esac
done

# The folder the editor would use, as the program itself finds it.
cli="$root/build/default/bin/pilotsmith-cli"
savegame_dir=""
if [[ -x "$cli" ]]; then
    savegame_dir="$("$cli" savegame-dir 2>/dev/null || true)"
fi
if [[ -n "$savegame_dir" && -d "$savegame_dir" ]]; then
    exec "$program" "$@"
fi

shopt -s nullglob
demos=("$root"/examples/*.fl)
if ((${#demos[@]} == 0)); then
    echo "start-editor: no savegame folder at ${savegame_dir:-(none found)} and no demo savegames in $root/examples." >&2
    exit 1
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/pilotsmith-demo.XXXXXX")"
cp "${demos[@]}" "$scratch"/
trap 'rm -rf "$scratch"' EXIT
echo "No savegame folder at ${savegame_dir:-(none found)}; opening copies of the demo savegames in $scratch"
"$program" --savegame-dir "$scratch" "$@"
