#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each of them
# for a bounded time on a temporary copy of its seed corpus in fuzz/corpus/.
# Usage: scripts/fuzz.sh [seconds per target, default 45]
# Fails on any crash, sanitizer report, slow input (over 10 s) or memory
# blow-up (over 2048 MB); the input that did it is kept in
# build/fuzz/artifacts/. Prints the executions of every target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qav_install_deps clang libclang-rt-14-dev

seconds=${1:-45}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "usage: $0 [seconds per target]" >&2
    exit 2
fi

targets=()
for src in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 --target "${targets[@]}"

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
summary=()
for target in "${targets[@]}"; do
    corpus="$work/$target"
    mkdir -p "$corpus"
    if [[ -d fuzz/corpus/$target ]]; then
        cp -R "fuzz/corpus/$target/." "$corpus/"
    fi
    log="$work/$target.log"
    echo "== $target: $seconds s"
    rc=0
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1 || rc=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if ((rc != 0)) || grep -qE '^(==[0-9]+==ERROR|SUMMARY: |.*runtime error: )' "$log"; then
        failed+=("$target")
        tail -n 60 "$log"
        summary+=("$(printf '%-20s FAILED (exit %d), %s executions' "$target" "$rc" "${execs:-?}")")
    else
        summary+=("$(printf '%-20s ok, %s executions' "$target" "${execs:-?}")")
    fi
done

echo "== executions per target ($seconds s each)"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $artifacts/)" >&2
    exit 1
fi
