#!/bin/sh
# Renders the application icon assets/korvel.svg into the PNG sizes that the
# package installs in the hicolor theme (assets/icons/korvel-SIZE.png). Run by
# hand after changing the icon (needs rsvg-convert from librsvg2-bin); the
# PNGs are kept in the repository so that building needs no SVG renderer.
set -eu
cd "$(dirname "$0")/.."
for size in 48 128 256; do
    rsvg-convert -w "$size" -h "$size" -o "assets/icons/korvel-$size.png" assets/korvel.svg
done
