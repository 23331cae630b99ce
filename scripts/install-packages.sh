#!/usr/bin/env bash
# Installs the packages of packages.txt that this machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-query >/dev/null; then
    echo "This is no Debian system: install the equivalents of packages.txt by hand." >&2
    exit 0
fi

missing=()
while read -r package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done < <(grep -v -E '^(#|$)' packages.txt)
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
asRoot=()
((EUID == 0)) || asRoot=(sudo)
"${asRoot[@]}" apt-get update
"${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
