#!/usr/bin/env bash
# Installs what is missing, builds and runs all tests. Needs no display.
# usage: ./test.sh [release|sanitizers]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}

scripts/install-packages.sh
cmake --preset "$preset" -DDV_WERROR="${CI:-OFF}"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
