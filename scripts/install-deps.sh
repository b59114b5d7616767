#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that are not there yet.
# Usage: install-deps.sh run|test
set -euo pipefail

build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libcups2-dev libxcb1-dev fonts-liberation)
test_packages=(cups cups-client cups-filters poppler-utils xvfb openbox xdotool wmctrl x11-utils xclip)

packages=("${build_packages[@]}")
if [[ "${1:-run}" == test ]]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
