#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, so that it also works
# without network access once everything is there. Run as root (or with sudo available).
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev nlohmann-json3-dev)
# Extra packages for the GUI screenshots and the sanitizer/fuzzing runs.
if [[ "${1:-}" == "--all" ]]; then
    packages+=(clang libclang-rt-14-dev xvfb xauth imagemagick xdotool valgrind)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
