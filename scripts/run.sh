#!/usr/bin/env bash
# Builds QAV Demo with its sample question banks, creates the data folders the
# installation owns (with the default options file), and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
qav_install_deps xvfb xauth x11-apps xdotool imagemagick

build=build/release
cmake --preset release -DQAV_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release -j"$(nproc)"

# The per-machine data tree: /var/lib for root, otherwise a folder of the user's own.
if [[ $(id -u) -eq 0 && -z "${QAV_COMMON_APPDATA:-}" ]]; then
    appdata=/var/lib/
else
    appdata="${QAV_COMMON_APPDATA:-$HOME/.local/share/qav-demo/}"
    export QAV_COMMON_APPDATA="$appdata"
fi
# The installation's script: the folders, and the default options file when
# there is none; a tree that is already there is left as it is.
bash packaging/create-data-tree.sh "$appdata"
echo "Data folders: ${appdata%/}/QORVA/MERIX/All"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/qav-demo"
fi

echo "No display found: running QAV Demo on a virtual X display (Xvfb)."
display=:97
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" "$build/qav-demo" &
app=$!
sleep 5
shot="$PWD/$build/main-window.png"
window=$(DISPLAY="$display" xdotool search --name '^QAV Demo$' 2>/dev/null | head -n 1 || true)
if [[ -n "$window" ]]; then target=(-id "$window"); else target=(-root); fi
DISPLAY="$display" xwd -silent "${target[@]}" | convert xwd:- "$shot"
echo "Saved a screenshot of the main window to $shot"
if [[ -t 0 ]]; then
    read -r -p "The program keeps running on the virtual display; press Enter to stop it. "
fi
