#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and reads it back: its
# name, version and computed dependencies, the files it installs, its
# copyright and changelog, the postinst that creates the data tree with the
# script the package ships; then lintian, which must find no error and no
# warning.
# Usage: check-deb.sh CPACK BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
cpack=$1
build=$2
version=$3
source=$4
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
app_id=$(basename "$source"/packaging/*.desktop .desktop)
for file in "applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml" icons/hicolor/scalable/apps/qav-demo.svg \
            icons/hicolor/48x48/apps/qav-demo.png man/man1/qav-demo.1.gz man/man1/qavbank.1.gz \
            bash-completion/completions/qavbank doc/qav-demo/copyright doc/qav-demo/changelog.gz; do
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

# The copyright file is machine-readable; the changelog's newest entry is this
# version. (A native package, its version without a Debian revision, has its
# Debian changelog as changelog.gz.)
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/share/doc/qav-demo
doc=$work/usr/share/doc/qav-demo
[[ $(head -n 1 "$doc/copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$doc/copyright" || fail "the copyright file covers not every file"
[[ $(gzip -dc "$doc/changelog.gz" | head -n 1) == "qav-demo ($version) "* ]] ||
    fail "the changelog does not start at $version: $(gzip -dc "$doc/changelog.gz" | head -n 1)"

# lintian, as Debian checks a package: no error, no warning (overrides, each
# with its reason, would be in packaging/debian/lintian-overrides).
command -v lintian >/dev/null || fail "lintian is not installed (see scripts/deps.sh)"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "deb: ok"
