#!/usr/bin/env bash
# Renders the desk's icon (the square mark of the logo) into the sizes desktops ask for.
# The PNGs are committed, so neither the build nor the packaging needs this tool:
#   packaging/icons/render.sh        (needs rsvg-convert, package librsvg2-bin)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$here/app.zentara.Zentara.svg" -o "$here/app.zentara.Zentara-$size.png"
done
