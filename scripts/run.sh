#!/usr/bin/env bash
# Installs what is missing, builds, and starts quintavo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh
exec build/src/quintavo
