#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan, warnings as
# errors, and runs every test: the asan presets in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qav_install_deps

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
