#!/usr/bin/env bash
# Keeps the translation sources (translations/<Language>/*.ts) in step with the code.
# usage: scripts/translations.sh update [FOLDER]
#   Adds every text of tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP and the forms that a .ts file lacks, as an unfinished
#   entry, and drops the entries whose text the code no longer has. Fill the new entries in Qt Linguist
#   (linguist translations/English/*.ts) or in an editor: write the translation and remove type="unfinished".
#   The build compiles the files into the station's language/<Language>/ folder; the test "translations"
#   fails while an entry is unfinished or the code has a text that no file holds.
#   FOLDER (default translations/) lets the test extract into copies; there the dropped entries stay, marked.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == update ]] || { sed -n 's/^# //p' "$0"; exit 2; }
folder=$(realpath "${2:-translations}")
keep=(-no-obsolete)
if [[ -n ${2:-} ]]; then keep=(); fi
lupdate=${LUPDATE:-lupdate}

# Each source folder belongs to exactly one file, so that no text is held twice.
declare -A parts=(
    [dvstation]="app src platform dvsyslog programs/host"
    [modules]="modules"
    [programs]="programs/cameras programs/report programs/plcsim"
)
declare -A languages=([English]=en)

for language in "${!languages[@]}"; do
    for part in "${!parts[@]}"; do
        # shellcheck disable=SC2086 # the folder lists split into words
        "$lupdate" -silent "${keep[@]}" -locations none -source-language zh_CN \
            -target-language "${languages[$language]}" ${parts[$part]} -ts "$folder/$language/$part.ts"
    done
done
echo "$(grep -rc 'type="unfinished"' "$folder" --include='*.ts' | awk -F: '{ n += $2 } END { print n }') entries await a translation."
