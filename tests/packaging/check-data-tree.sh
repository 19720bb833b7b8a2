#!/usr/bin/env bash
# The data-tree script against temporary roots: the folders and their modes,
# the exact bytes of option.usr, a second run that changes nothing, and names
# that already hold something, which are never replaced nor followed.
# Usage: check-data-tree.sh CREATE_DATA_TREE_SH OPTIONS_FILE_H
set -euo pipefail
script=$1
header=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program's own default text, so the two can never drift apart.
printf "$(sed -n 's/.*kDefaultOptionsText = "\(.*\)";.*/\1/p' "$header")" >"$work/default-options"
[[ -s "$work/default-options" ]] || fail "no kDefaultOptionsText in $header"

# mode owner group, of one path
info() { stat -c '%a %u %G' -- "$1"; }
snapshot() { find "$1" -printf '%P %y %m %u %g %s %i %T@\n' | sort; }
me=$(id -u)
group=$(id -gn)

# A tree for the caller alone.
bash "$script" "$work/own/"
all=$work/own/QORVA/MERIX/All
for folder in "$work/own/QORVA" "$work/own/QORVA/MERIX" "$all" "$all/Log" "$all/User"; do
    [[ -d "$folder" && ! -L "$folder" ]] || fail "missing folder $folder"
    [[ $(info "$folder") == "755 $me "* ]] || fail "$folder: $(info "$folder")"
done
cmp "$work/default-options" "$all/User/option.usr" || fail "option.usr is not the default text"
[[ $(info "$all/User/option.usr") == "644 $me "* ]] || fail "option.usr: $(info "$all/User/option.usr")"
[[ ! -e "$all/Log/ErrorLog.log" ]] || fail "a tree of one's own gets no prepared log"

# A tree shared by a group (one the caller is in, so no root is needed).
bash "$script" --group "$group" "$work/shared"
all=$work/shared/QORVA/MERIX/All
for folder in "$work/shared/QORVA" "$work/shared/QORVA/MERIX" "$all"; do
    [[ $(info "$folder") == "755 $me "* ]] || fail "$folder: $(info "$folder")"
done
for folder in "$all/Log" "$all/User"; do
    [[ $(info "$folder") == "2775 $me $group" ]] || fail "$folder: $(info "$folder")"
done
cmp "$work/default-options" "$all/User/option.usr" || fail "shared option.usr is not the default text"
[[ $(info "$all/User/option.usr") == "644 $me $group" ]] || fail "option.usr: $(info "$all/User/option.usr")"
[[ $(info "$all/Log/ErrorLog.log") == "664 $me $group" && ! -s "$all/Log/ErrorLog.log" ]] ||
    fail "ErrorLog.log: $(info "$all/Log/ErrorLog.log")"
[[ $(info "$all/User/.lock") == "644 $me $group" && ! -s "$all/User/.lock" ]] ||
    fail ".lock: $(info "$all/User/.lock")"

# Again: nothing changes, not a time stamp; options a user chose are kept.
printf '2\r\n1\r\n0\r\n0\r\n45\r\n3' >"$all/User/option.usr"
before=$(snapshot "$work/shared")
bash "$script" --group "$group" "$work/shared"
[[ $(snapshot "$work/shared") == "$before" ]] || fail "a second run changed the tree"
[[ $(cat "$all/User/option.usr") == $'2\r\n1\r\n0\r\n0\r\n45\r\n3' ]] || fail "a user's options were overwritten"

# A link planted at option.usr, even a dangling one, is left alone, not followed.
rm "$all/User/option.usr"
ln -s "$work/planted" "$all/User/option.usr"
bash "$script" --group "$group" "$work/shared"
[[ -L "$all/User/option.usr" && ! -e "$work/planted" ]] || fail "the link at option.usr was followed or replaced"
[[ -z $(find "$all" -name '.new.*') ]] || fail "a temporary file was left behind"

# A relative root is refused, as the program refuses one.
if (cd "$work" && bash "$script" relative/) 2>/dev/null; then
    fail "a relative root was accepted"
fi
[[ ! -e "$work/relative" ]] || fail "a refused root was created"
echo "data tree: ok"
