#!/usr/bin/env bash
# Formats all sources; with --check it only reports those that are not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -n 20 -P "$(nproc)" clang-format "${mode[@]}"
