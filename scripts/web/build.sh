#!/usr/bin/env bash
# Builds the game's page into build-web/page/ (index.html, page.js, texts.js,
# ringforge.js, ringforge.wasm, ringforge.data) from the libraries in
# build-web/deps (scripts/web/deps.sh):
#   1. the generated art and sound, made by the desktop build's generators
#      (they run on this machine, not in the browser);
#   2. the page's data staged in build-web/data: the assets, the generated
#      files (long sounds encoded as Ogg Vorbis, kept in a cache), the two
#      font faces (the CJK one cut to the game's characters) and the driver
#      scripts;
#   3. the game compiled with Emscripten into build-web/game.
# Usage: scripts/web/build.sh [BUILD_WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT="$(pwd)"
. scripts/web/env.sh
WEB="$(realpath -m "${1:-build-web}")"
. "$WEB/deps/prefixes.sh"
JOBS="${JOBS:-$(nproc)}"

# 1. The generators, from the desktop build: the test build's when there is
# one (./test made it), otherwise a build of their own.
if [[ -f build/CMakeCache.txt ]]; then
  NATIVE="$ROOT/build"
else
  NATIVE="$WEB/native"
  cmake -S . -B "$NATIVE" -DCMAKE_BUILD_TYPE=Release -DRINGFORGE_TESTS=OFF -DRINGFORGE_BENCH=OFF >/dev/null
fi
echo "Generated art and sound (in $NATIVE/generated) ..."
cmake --build "$NATIVE" -j"$JOBS" --target generated_art generated_skin generated_sounds >"$WEB/generators.log" 2>&1 ||
  { tail -n 30 "$WEB/generators.log"; exit 1; }

# 2. The page's data.
DATA="$WEB/data"
OGG="$WEB/cache"  # encoded sounds and the cut font face, by their inputs' digests
mkdir -p "$DATA" "$OGG"
rm -rf "$DATA.new"
mkdir -p "$DATA.new"/{fonts,scripts}
cp -a assets "$DATA.new/assets"
cp -a "$NATIVE/generated" "$DATA.new/generated"
rm -f "$DATA.new/generated/T/.artgen.stamp"
# Sounds longer than a few seconds go as Ogg Vorbis (the game looks for a
# sound's .wav, then its .ogg): the music is most of the download otherwise.
encoded=0
while IFS= read -r -d '' wav; do
  key="$(sha256sum "$wav" | cut -c1-32)"
  if [[ ! -f "$OGG/$key.ogg" ]]; then
    oggenc -Q -q 3 -o "$OGG/$key.ogg.part" "$wav"
    mv "$OGG/$key.ogg.part" "$OGG/$key.ogg"
    encoded=$((encoded + 1))
  fi
  cp "$OGG/$key.ogg" "${wav%.wav}.ogg"
  rm "$wav"
done < <(find "$DATA.new/generated" -name '*.wav' -size +400k -print0)
[[ $encoded -gt 0 ]] && echo "Encoded $encoded sounds as Ogg Vorbis."
# The faces the desktop finds through fontconfig (engine/ui/web/FontFile.cpp
# names them); their licences travel along. The CJK face is cut down to the
# characters the game can show (scripts/web/fontchars.py): 5 MB to 0.3 MB.
python3 scripts/web/fontchars.py . >"$WEB/fontchars.txt"
cut="$OGG/wqy-microhei-$(sha256sum "$WEB/fontchars.txt" | cut -c1-16).ttf"
if [[ ! -f "$cut" ]]; then
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 \
    --text-file="$WEB/fontchars.txt" --layout-features='*' --name-IDs='*' --output-file="$cut.part" 2>/dev/null
  mv "$cut.part" "$cut"
fi
cp "$cut" "$DATA.new/fonts/wqy-microhei-cut.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$DATA.new/fonts/"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$DATA.new/fonts/wqy-microhei.copyright"
cp /usr/share/doc/fonts-dejavu-core/copyright "$DATA.new/fonts/DejaVuSans.copyright"
cp scripts/*.rf "$DATA.new/scripts/"
# The data is swapped in only when it changed, so an unchanged build does not
# package and link again.
manifest() { (cd "$1" && find . -type f ! -name .staged -print0 | sort -z | xargs -0 sha256sum) | sha256sum | cut -c1-64; }
if [[ -f "$DATA/.staged" && "$(manifest "$DATA.new")" == "$(cat "$DATA/.staged")" ]]; then
  rm -rf "$DATA.new"
else
  manifest "$DATA.new" >"$DATA.new/.staged"
  rm -rf "$DATA"
  mv "$DATA.new" "$DATA"
fi

# 3. The game.
GAME="$WEB/game"
export PKG_CONFIG_LIBDIR="$WEB_PKG_CONFIG_LIBDIR"
echo "The game for the browser (in $GAME) ..."
emcmake cmake -S . -B "$GAME" -DCMAKE_BUILD_TYPE=Release -DRINGFORGE_TESTS=OFF -DRINGFORGE_BENCH=OFF \
  -DRINGFORGE_WEB_DEPS="$WEB/deps" -DRINGFORGE_WEB_DATA="$DATA" >"$WEB/configure.log" 2>&1 ||
  { tail -n 40 "$WEB/configure.log"; exit 1; }
cmake --build "$GAME" -j"$JOBS" --target ringforge >"$WEB/build.log" 2>&1 ||
  { grep -E -A3 '(^|: )(fatal )?error:' "$WEB/build.log" | grep -v '^em++: error' | head -n 60; exit 1; }

# The page.
PAGE="$WEB/page"
mkdir -p "$PAGE"
cp scripts/web/page/index.html scripts/web/page/page.js "$PAGE/"
cp "$GAME/app/ringforge.js" "$GAME/app/ringforge.wasm" "$GAME/app/ringforge.data" "$PAGE/"
python3 scripts/web/texts.py assets/StreamingAssets/Language/UI.csv >"$PAGE/texts.js"
echo "Page: $PAGE/index.html"
