#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and reads it back: its
# name, version and computed dependencies, the files it installs, and the
# postinst that creates the data tree with the script the package ships.
# Usage: check-deb.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (dpkg-dev): skipped"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/qav-demo_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || fail "no qav-demo_${version}_*.deb: $(cat "$work/cpack.log")"
deb=${debs[0]}

[[ $(dpkg-deb --field "$deb" Package) == qav-demo ]] || fail "package name"
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "version"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6core6 libc6 passwd; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
grep -qE '^\./usr/bin/qav-demo -> \.\./lib/.*qav-demo/qav-demo$' "$work/contents" || fail "no link bin/qav-demo"
grep -qE '^\./usr/bin/qavbank -> \.\./lib/.*qav-demo/qavbank$' "$work/contents" || fail "no link bin/qavbank"
grep -qE '^\./usr/lib/.*qav-demo/Questions/[^/]+\.qst$' "$work/contents" || fail "no banks beside the program"
grep -qE '^\./usr/share/applications/[^/]+\.desktop$' "$work/contents" || fail "no desktop entry"
grep -qxF './usr/share/icons/hicolor/scalable/apps/qav-demo.svg' "$work/contents" || fail "no icon"
for file in man/man1/qav-demo.1.gz man/man1/qavbank.1.gz bash-completion/completions/qavbank; do
    grep -qxF "./usr/share/$file" "$work/contents" || fail "no /usr/share/$file"
done
if grep -v '^\./usr/' "$work/contents" | grep -v '^\./ *$'; then
    fail "files outside /usr (the data tree is the postinst's)"
fi

# The postinst runs the packaged script; the postrm removes data only on purge.
mkdir "$work/control"
dpkg-deb --control "$deb" "$work/control"
script=$(sed -n 's|^ *"\(/[^"]*/create-data-tree\.sh\)" --group "[^"]*" /var/lib/$|\1|p' "$work/control/postinst")
[[ -n "$script" ]] || fail "the postinst does not create the data tree under /var/lib"
grep -qxF ".$script" "$work/contents" || fail "the postinst runs $script, which the package lacks"
grep -q '"$1" = purge' "$work/control/postrm" || fail "the postrm removes data on more than purge"
echo "deb: ok"
