#!/usr/bin/env bash
# The bash completion of qavbank against the tool: it offers exactly the
# commands of "qavbank --help" and, after each command, exactly the long
# options of "qavbank COMMAND --help"; it completes file names where a file is
# expected (also after --settings=) and nothing after --title or where no
# argument is taken. Run on its own and, when bash-completion is installed,
# loaded by it, as an interactive shell has it.
# Usage: check-completion.sh QAVBANK COMPLETION
set -euo pipefail
qavbank=$1
completion=$(realpath -- "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
bash -n "$completion" || fail "$completion does not parse"

# The candidates, sorted, for the words typed so far; the last word is the one
# being completed (bash splits --option=value into "--option" "=" "value").
framework=""
complete_words() {
    (cd "$work" && bash --norc --noprofile -c '
        framework=$1 completion=$2
        shift 2
        if [[ -n $framework ]]; then source "$framework"; fi
        source "$completion"
        registration=$(complete -p qavbank) || exit 1
        function=${registration##*-F }
        function=${function%% *}
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        "$function" qavbank "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}"
    ' check-completion "$framework" "$completion" "$@") | sort
}
# One candidate per line, sorted.
lines() { printf '%s\n' "$@" | sed '/^$/d' | sort; }

main_help=$("$qavbank" --help)
mapfile -t commands < <(awk '/^Commands:/ { on = 1; next } on && /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }' \
                            <<<"$main_help")
((${#commands[@]} > 0)) || fail "qavbank --help lists no commands"

touch "$work/exam.qsrc" "$work/exam.qst" "$work/other.txt"

check_all() {
    local mode=$1
    [[ $(complete_words qavbank "") == $(lines "${commands[@]}" --help) ]] ||
        fail "$mode: qavbank offers $(complete_words qavbank "" | paste -sd ' '), not the commands ${commands[*]} --help"
    local command
    for command in "${commands[@]}"; do
        local expected
        expected=$("$qavbank" "$command" --help | awk '/^Options:/ { on = 1; next } on && /^  -/' |
                   grep -oE -- '--[a-z][a-z-]*' | sort -u)
        [[ $(complete_words qavbank "$command" --) == "$expected" ]] ||
            fail "$mode: qavbank $command -- offers $(complete_words qavbank "$command" -- | paste -sd ' ');" \
                 "its help lists $(paste -sd ' ' <<<"$expected")"
    done

    local files
    files=$(lines exam.qsrc exam.qst)
    [[ $(complete_words qavbank check ex) == "$files" ]] || fail "$mode: qavbank check ex does not offer the files"
    [[ $(complete_words qavbank build exam.qsrc -o ex) == "$files" ]] || fail "$mode: -o does not offer the files"
    [[ $(complete_words qavbank dump --settings = ex) == "$files" ]] || fail "$mode: --settings= does not offer the files"
    [[ -z $(complete_words qavbank build exam.qsrc --title ex) ]] || fail "$mode: --title offers files"
    [[ -z $(complete_words qavbank encrypt-line ex) ]] || fail "$mode: encrypt-line, which takes no argument, offers files"
    [[ -z $(complete_words qavbank nonsense ex) ]] || fail "$mode: an unknown command offers files"
}

check_all "on its own"
for candidate in /usr/share/bash-completion/bash_completion /etc/bash_completion; do
    if [[ -f "$candidate" ]]; then
        framework=$candidate
        check_all "with $candidate"
        break
    fi
done
[[ -n "$framework" ]] || echo "bash-completion is not installed: checked on its own only"
echo "completion: ok"
