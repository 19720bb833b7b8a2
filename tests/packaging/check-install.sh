#!/usr/bin/env bash
# Installs the build as a package build does (under DESTDIR) and as a user
# does into a prefix of their own, and checks what lands where. The data tree
# is pointed at a temporary folder through QAV_COMMON_APPDATA, so no run can
# reach /var/lib.
# Usage: check-install.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
export QAV_COMMON_APPDATA="$work/appdata/"

# Staged for a package: the files, and no data tree anywhere.
DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >"$work/stage.log"
[[ ! -e "$work/appdata" ]] || fail "an install under DESTDIR created a data tree"
usr=$work/stage/usr

# bin holds relative links to the program and the tool, which share one folder.
for tool in qav-demo qavbank; do
    [[ -L "$usr/bin/$tool" ]] || fail "bin/$tool is not a link"
    [[ $(readlink "$usr/bin/$tool") != /* ]] || fail "bin/$tool is an absolute link"
    [[ -f "$usr/bin/$tool" && -x "$usr/bin/$tool" ]] || fail "bin/$tool does not lead to a program"
done
program=$(readlink -f "$usr/bin/qav-demo")
folder=$(dirname "$program")
[[ "$folder" == "$usr"/* && $(basename "$program") == qav-demo ]] || fail "the program is at $program"
[[ $(readlink -f "$usr/bin/qavbank") == "$folder/qavbank" ]] || fail "qavbank is not beside the program"
[[ -x "$folder/create-data-tree.sh" ]] || fail "create-data-tree.sh is not beside the program"

# The Questions folder beside the program: a bank for every source, each one
# read back by the installed tool started through its link.
shopt -s nullglob
sources=("$source"/questions/*.qsrc)
banks=("$folder"/Questions/*.qst)
((${#sources[@]} > 0 && ${#banks[@]} == ${#sources[@]})) ||
    fail "${#banks[@]} banks installed for ${#sources[@]} sources"
for qsrc in "${sources[@]}"; do
    bank="$folder/Questions/$(basename "$qsrc" .qsrc).qst"
    "$usr/bin/qavbank" check "$bank" >"$work/check.log" 2>&1 || fail "$bank: $(cat "$work/check.log")"
done

# A compiled translation beside the program for every .ts file of the sources.
for ts in "$source"/translations/*.ts; do
    qm="$folder/translations/$(basename "$ts" .ts).qm"
    [[ -s "$qm" ]] || fail "no translation $qm"
done

# The menu entry starts the program on the PATH and shows the installed icon.
# It is named by the application's id, which the AppStream file carries too.
app_id=$(basename "$source"/packaging/*.desktop .desktop)
desktop=$usr/share/applications/$app_id.desktop
[[ -f "$desktop" ]] || fail "no $desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=QAV Demo' 'Exec=qav-demo' 'Icon=qav-demo' \
            'Terminal=false' 'Categories=Education;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=.' "$desktop" || fail "the desktop entry has no comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
icon=$usr/share/icons/hicolor/scalable/apps/qav-demo.svg
[[ -f "$icon" ]] || fail "no $icon"
if command -v xmllint >/dev/null; then
    xmllint --noout "$icon" || fail "the icon is not well-formed XML"
fi
grep -q '<svg[^>]*viewBox=' "$icon" || fail "the icon is not a scalable SVG"
# Every PNG size in the theme folder of its size (the PNG header holds it).
pngs=("$source"/packaging/icons/qav-demo-*.png)
((${#pngs[@]} > 0)) || fail "no PNG icons in packaging/icons"
for png in "${pngs[@]}"; do
    size=${png##*-}
    size=${size%.png}
    installed=$usr/share/icons/hicolor/${size}x${size}/apps/qav-demo.png
    [[ -f "$installed" ]] || fail "no $installed"
    [[ $(od -An -tu1 -j16 -N8 "$installed" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }') == "${size}x${size}" ]] ||
        fail "$installed is not ${size}x${size}"
done

# The AppStream file: the same id, launched by the entry above, the project's
# version with its date as the newest release, screenshots that exist in
# docs/screenshots; appstreamcli checks it against the entry in the tree.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[[ -f "$metainfo" ]] || fail "no $metainfo"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream file does not launch $app_id.desktop"
version=$(sed -n 's/^project(qav_demo VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
IFS=. read -r yy mm dd <<<"$version"
release=$(printf '<release version="%s" date="20%02d-%02d-%02d"/>' "$version" "$((10#$yy))" "$((10#$mm))" "$((10#$dd))")
grep -qF "$release" "$metainfo" || fail "the AppStream file lacks $release"
while read -r shot; do
    [[ -f "$source/docs/screenshots/$shot" ]] || fail "the AppStream file shows $shot, which docs/screenshots lacks"
done < <(sed -n 's|.*<image>.*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
command -v appstreamcli >/dev/null || fail "appstreamcli is not installed (appstream; see scripts/deps.sh)"
appstreamcli validate-tree --no-net --strict "$work/stage" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"

# The manual pages, the completion and the documentation.
for page in qav-demo qavbank; do
    gzip -t "$usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "no gzipped manual page $page.1.gz"
done
bash -n "$usr/share/bash-completion/completions/qavbank" || fail "no bash completion for qavbank"
for doc in copyright changelog.gz README.md question-format.md; do
    [[ -s "$usr/share/doc/qav-demo/$doc" ]] || fail "no share/doc/qav-demo/$doc"
done

# A user's own installation: with QAV_COMMON_APPDATA set, installing creates
# the data tree there, for the program started with the same variable.
env -u DESTDIR "$cmake" --install "$build" --prefix "$work/prefix" >"$work/prefix.log"
[[ -x "$work/prefix/bin/qav-demo" ]] || fail "no program in the user's prefix"
options="$work/appdata/QORVA/MERIX/All/User/option.usr"
[[ -d "$work/appdata/QORVA/MERIX/All/Log" && -f "$options" ]] ||
    fail "the install created no data tree in QAV_COMMON_APPDATA: $(cat "$work/prefix.log")"
echo "install: ok"
