#!/usr/bin/env bash
# Builds the station optimised, installs it and times copies of it as their PLC sees them: the median and
# the 99th percentile of each figure. Once built, the full run takes ten minutes, most of it the load run.
# usage: bench/run.sh [--quick] [--inspections N]
#   --quick           measure each figure briefly, in 15 seconds in all
#   --inspections N   the inspections of the load run (20000, or 100 with --quick), at 40 a second
# The copies of the station lie in build/bench/scratch while they run, and are removed afterwards.
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
    sed -n 's/^# //p' "$0"
    exit
fi
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release -DDV_WERROR="${CI:-OFF}" >/dev/null
cmake --build --preset release --target dvbench
scratch=build/bench/scratch
rm -rf "$scratch" # what an interrupted run left
mkdir -p "$scratch"
TMPDIR=$(realpath "$scratch") exec build/bench/dvbench/dvbench "$@"
