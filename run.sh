#!/usr/bin/env bash
# Installs what is missing, builds the station and runs it in demo/ with a simulated PLC.
# What you change there is kept; delete demo/ to start afresh.
# usage: ./run.sh [--cycles N] [--models A,B]
#   --cycles N    end after N inspections, with exit code 1 if an answer was wrong or missing
#   --models A,B  send these PLC indices for station 1 and 2 all the time, and judge no answer
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
    sed -n 's/^# //p' "$0"
    exit
fi
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release -DDV_WERROR="${CI:-OFF}" >/dev/null
cmake --build --preset release --target installables
cmake --install build --prefix demo >/dev/null

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} ]]; then
    echo "There is no display: the station runs offscreen. Ctrl-C ends it."
    export QT_QPA_PLATFORM=offscreen
fi
exec demo/dvplcsim "$@"
