#!/usr/bin/env bash
# Remakes the README's screenshots, docs/screenshots/*.png (the list is at the
# top of tools/screenshots.cpp), from the real windows on a virtual X display,
# so they look the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qav_install_deps xvfb

build=build/release
cmake --preset release -DQAV_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target qav-screenshots -j"$(nproc)"

# The first free display from :95 on.
n=95
while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done

DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$build/qav-screenshots" docs/screenshots
