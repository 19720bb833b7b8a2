#!/usr/bin/env bash
# The manual pages against the programs: every command that "qavbank --help"
# lists has its subsection in qavbank(1), the options that each
# "qavbank COMMAND --help" lists are exactly the options that subsection
# describes, and every option the page names anywhere is one qavbank knows.
# Both pages then format without a warning, as lintian formats them.
# Usage: check-man.sh QAVBANK MAN_DIR
set -euo pipefail
qavbank=$1
man_dir=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
page=$man_dir/qavbank.1
[[ -f "$page" && -f "$man_dir/qav-demo.1" ]] || fail "no manual pages in $man_dir"

# The options in a text, one per line: -x or --name, not the middle of a word.
options_in() { grep -oE -- '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]+//' | sort -u; }
# The names of the options of one help text's "Options:" list.
listed_options() {
    awk '/^Options:/ { on = 1; next } on && /^  -/' | awk -F '   *' '{ print $2 }' | options_in
}
# The page's text without comments, font changes or quotes; \- as a plain dash.
plain_page=$(sed -e '/^\.\\"/d' -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\([lr]q//g' "$page")

main_help=$("$qavbank" --help)
mapfile -t commands < <(awk '/^Commands:/ { on = 1; next } on && /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }' \
                            <<<"$main_help")
((${#commands[@]} > 0)) || fail "qavbank --help lists no commands"

# The subsections of COMMANDS, by name.
mapfile -t sections < <(awk '/^\.SH/ { on = ($2 == "COMMANDS") } on && /^\.SS/ { print $2 }' <<<"$plain_page")
[[ $(printf '%s\n' "${commands[@]}" | sort) == $(printf '%s\n' "${sections[@]}" | sort) ]] ||
    fail "qavbank --help lists the commands ${commands[*]}; qavbank.1 describes ${sections[*]}"

known=$(options_in <<<"$main_help")
for command in "${commands[@]}"; do
    help=$("$qavbank" "$command" --help) || fail "qavbank $command --help failed"
    from_help=$(listed_options <<<"$help")
    [[ -n "$from_help" ]] || fail "qavbank $command --help lists no options"
    # The tags of the .TP entries in the command's subsection.
    from_page=$(awk -v name="$command" '
        /^\.S[HS]/ { on = ($1 == ".SS" && $2 == name) }
        on && tag { print; tag = 0 }
        on && /^\.TP/ { tag = 1 }' <<<"$plain_page" | options_in)
    [[ "$from_help" == "$from_page" ]] ||
        fail "qavbank $command: --help lists $(paste -sd " " <<<"$from_help"), qavbank.1 describes $(paste -sd " " <<<"$from_page")"
    known=$(printf '%s\n%s\n' "$known" "$from_help" | sort -u)
done

# The main help's options are on the page, and the page names no other.
for option in $(options_in <<<"$main_help"); do
    options_in <<<"$plain_page" | grep -qxF -- "$option" || fail "qavbank.1 does not mention $option"
done
for option in $(options_in <<<"$plain_page"); do
    grep -qxF -- "$option" <<<"$known" || fail "qavbank.1 names $option, which qavbank does not know"
done

# Formatting, as lintian does it: any message is a fault of the page.
for manual in "$page" "$man_dir/qav-demo.1"; do
    messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [[ -z "$messages" ]] || fail "$(basename "$manual"): $messages"
done
echo "manual pages: ok"
