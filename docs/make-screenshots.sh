#!/usr/bin/env bash
# docs/make-screenshots.sh: builds the program (Release, in build/ or BUILD=dir) and writes the pictures of
# the README and the guide, each the main window as the offscreen platform draws it after the program has
# worked its own controls (QUELVAR_DEMO, tools/demo/demo.cpp); the Chinese interface in docs/, the English
# one in docs/en/:
#   main-window.png   a sine and a parabola drawn
#   families.png      every family at its defaults
#   stepped-trace.png a parabola stepped through a with the trace kept
#   fitted-canvas.png the same on a canvas fitted to a 1600 × 900 window
#   trig-lesson.png   sines with π ticks, automatic colours and the legend
#   expression.png    a typed expression plotted, its window open
#   properties.png    a parabola with its key points marked, the properties window open
#   curve-list.png    y = 2^x, y = x² and y = log₂x, the list of curves beside the window, y = x² hidden
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quelvar_demo >/dev/null
mkdir -p docs/en
for language in zh_CN:docs en:docs/en; do
  for shot in curve:main-window families:families trace:stepped-trace fitted:fitted-canvas lesson:trig-lesson expression:expression properties:properties curvelist:curve-list; do
    out="${language#*:}/${shot#*:}.png"
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QUELVAR_DEMO="${shot%%:*}" QUELVAR_DEMO_OUT="$out" \
      QUELVAR_DEMO_LANGUAGE="${language%%:*}" \
      "$build/quelvar_demo" 2> >(grep -v -e XDG_RUNTIME_DIR -e 'does not support raise' >&2)
    # Smaller files: the pictures have few colours. --strip would drop the entries the guide's test reads.
    if command -v pngquant >/dev/null; then pngquant --force --skip-if-larger --output "$out" -- "$out" || true; fi
    echo "$out"
  done
done
