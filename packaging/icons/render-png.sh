#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from qav-demo.svg. The PNGs are
# kept in git: the program carries them in its resources (no SVG support
# needed at run time) and the installation puts them in the hicolor theme.
# Run after changing the SVG; needs rsvg-convert (librsvg2-bin).
# Usage: render-png.sh
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio qav-demo.svg -o "qav-demo-$size.png"
done
