#!/usr/bin/env bash
# Compiles the probe page against the libraries in build-web/deps into
# build-web/probe/ (index.html, probe.js, probe.wasm, probe.data).
# Usage: scripts/web/probe/build.sh [BUILD_WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/../../.."
. scripts/web/env.sh
WEB="$(realpath -m "${1:-build-web}")"
. "$WEB/deps/prefixes.sh"
OUT="$WEB/probe"
mkdir -p "$OUT"

# The fonts the game finds through fontconfig on the desktop, packaged as
# files: fontconfig has no place in the browser. Their licences travel along.
FONTS="$OUT/fonts"
rm -rf "$FONTS"
mkdir -p "$FONTS"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$FONTS/"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$FONTS/wqy-microhei.copyright"
cp /usr/share/doc/fonts-dejavu-core/copyright "$FONTS/DejaVuSans.copyright"

inc=() libs=()
for p in $WEB_PREFIXES; do
  inc+=("-I$p/include")
  [[ -d "$p/include/SDL2" ]] && inc+=("-I$p/include/SDL2")
done
libs=(
  "$WEB_PREFIX_SDL2_TTF/lib/libSDL2_ttf.a" "$WEB_PREFIX_FREETYPE/lib/libfreetype.a"
  "$WEB_PREFIX_SDL2_MIXER/lib/libSDL2_mixer.a"
  "$WEB_PREFIX_SDL2_IMAGE/lib/libSDL2_image.a" "$WEB_PREFIX_LIBPNG/lib/libpng16.a" "$WEB_PREFIX_ZLIB/lib/libz.a"
  "$WEB_PREFIX_SDL2/lib/libSDL2.a"
  "$WEB_PREFIX_BOX2D/lib/libbox2d.a" "$WEB_PREFIX_SQLITE/lib/libsqlite3.a"
)
# -sUSE_SDL=0 and friends: Emscripten's own ports would be downloaded; these
# libraries are ours.
em++ -std=c++20 -O2 -Wall -Wextra "${inc[@]}" scripts/web/probe/probe.cpp "${libs[@]}" \
  -sUSE_SDL=0 -sUSE_SDL_TTF=0 -sUSE_SDL_MIXER=0 -sUSE_SDL_IMAGE=0 -sUSE_FREETYPE=0 -sUSE_ZLIB=0 -sUSE_LIBPNG=0 \
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE='["$autoResumeAudioContext","$dynCall"]' \
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS='["addRunDependency","removeRunDependency"]' \
  -lidbfs.js --pre-js scripts/web/probe/pre.js \
  --preload-file "$FONTS@/fonts" \
  -o "$OUT/probe.js"
# The page is written here, not by em++ (its page minifier breaks on
# Debian's 3.1.6 with a newer Python).
cp scripts/web/probe/index.html "$OUT/index.html"
echo "Probe page: $OUT/index.html"
