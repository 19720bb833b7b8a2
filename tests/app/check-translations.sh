#!/usr/bin/env bash
# Every shipped translation is up to date with the texts of the sources: lupdate
# run over the sources changes no .ts file (the English one holds only plural
# forms), and lrelease finds every message translated.
# Usage: check-translations.sh LUPDATE LRELEASE SOURCE_DIR
set -euo pipefail
lupdate=$1
lrelease=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
files=("$source"/translations/*.ts)
((${#files[@]} > 0)) || { echo "FAIL: no translation in $source/translations" >&2; exit 1; }
status=0
for ts in "${files[@]}"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    # The English file holds only the plural forms of the English texts.
    only=()
    [[ $(basename "$ts") == *_en.ts ]] && only=(-pluralonly)
    (cd "$source" && "$lupdate" -silent -locations none -no-obsolete "${only[@]}" src -ts "$copy")
    if ! cmp -s "$ts" "$copy"; then
        echo "FAIL: $(basename "$ts") is not up to date with the sources; run the update_translations target:" >&2
        diff -u "$ts" "$copy" >&2 || true
        status=1
    fi
    report=$("$lrelease" "$copy" -qm "$work/out.qm")
    if ! grep -q ' 0 unfinished' <<<"$report"; then
        echo "FAIL: $(basename "$ts"): $report" >&2
        status=1
    fi
done
exit $status
