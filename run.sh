#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor. Without a savegame folder of
# the user's own, the editor opens a scratch copy of the bundled demo savegames.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

exec ./scripts/start-editor.sh "$@"
