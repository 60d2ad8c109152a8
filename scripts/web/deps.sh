#!/usr/bin/env bash
# Builds, for the browser, the libraries the game links, from Debian's source
# packages (apt-get source) with Emscripten, each into its own folder
#   build-web/deps/<library>-<Debian version>/{include,lib}
# with a stamp beside it, so a second run builds nothing it already has.
# Prints nothing but a line per library unless a build fails (its log then).
#
# Usage: scripts/web/deps.sh [BUILD_WEB_DIR]   (default: build-web)
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/web/env.sh

WEB="$(realpath -m "${1:-build-web}")"
SRC="$WEB/src"
DEPS="$WEB/deps"
WORK="$WEB/deps-build"
JOBS="${JOBS:-$(nproc)}"
mkdir -p "$SRC" "$DEPS" "$WORK"

# Flags every library is compiled with: the same optimisation for all, no
# threads (the page runs on the browser's main thread).
WEB_CFLAGS="-O2"

declare -A PREFIX  # library -> its folder under deps/
declare -A KEY     # library -> what its build depends on (compared with the stamp)

# The versions apt offers for a source package, newest first.
versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' |
    sort -u | sort -r -V
}

# "1:1.2.13.dfsg-1" -> "1.2.13.dfsg-1": a folder name without the epoch.
plain() { echo "${1#*:}"; }

# Fetches and unpacks source package $1 at version $2 into a folder of that
# version alone ($SRC/<package>_<version>/); prints the unpacked tree.
fetch() {
  local pkg="$1" ver="$2"
  local dir="$SRC/${pkg}_$(plain "$ver")"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! (cd "$dir" && apt-get source -q --only-source "$pkg=$ver" >"$dir/apt-get.log" 2>&1); then
      rm -rf "$dir"
      return 1
    fi
    touch "$dir/.unpacked"
  fi
  local tree
  tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  [[ -n "$tree" ]] || return 1
  echo "$tree"
}

# Runs "build_<lib> SOURCE PREFIX BUILD" for library $1 from source package $2
# unless the stamp of its newest obtainable version says it is built already.
# Extra arguments name the libraries it builds against.
dep() {
  local lib="$1" pkg="$2"; shift 2
  local needs="" d
  for d in "$@"; do needs+="$d=${KEY[$d]};"; done
  local recipe
  # The recipe: the library's build function, the helpers every build shares,
  # the flags, the compiler and what it was built against.
  recipe="$( (declare -f "build_$lib" em_cmake satellite_pc; echo "$WEB_CFLAGS $EMSCRIPTEN_VERSION $needs") |
    sha256sum | cut -c1-16)"
  local ver tried=()
  local all
  all="$(versions "$pkg")"
  if [[ -z "$all" ]]; then
    echo "apt knows no source package \"$pkg\" (is the deb-src entry there? run: apt-get update)" >&2
    exit 1
  fi
  for ver in $all; do
    local prefix="$DEPS/$lib-$(plain "$ver")"
    local stamp="$prefix/.built"
    if [[ -f "$stamp" && "$(head -n1 "$stamp")" == "$recipe" ]]; then
      PREFIX[$lib]="$prefix"; KEY[$lib]="$(plain "$ver")/$recipe"
      echo "  $lib $(plain "$ver"): built already ($(sed -n 2p "$stamp"))"
      return 0
    fi
    local tree
    if ! tree="$(fetch "$pkg" "$ver")"; then
      tried+=("$ver")
      continue
    fi
    if [[ ${#tried[@]} -gt 0 ]]; then
      echo "  $pkg ${tried[*]}: not downloadable from the archive; using $ver" >&2
    fi
    local build="$WORK/$lib-$(plain "$ver")" log="$WORK/$lib-$(plain "$ver").log"
    rm -rf "$prefix" "$build"
    mkdir -p "$prefix" "$build"
    printf '  %s %s: building ...' "$lib" "$(plain "$ver")"
    local t0=$SECONDS
    # In the background so that "set -e" holds inside it (in a condition it would not).
    local rc=0
    (set -eux; "build_$lib" "$tree" "$prefix" "$build") >"$log" 2>&1 &
    wait $! || rc=$?
    if [[ $rc -ne 0 ]]; then
      rm -rf "$prefix"
      echo " failed; the end of $log:"
      tail -n 40 "$log"
      exit 1
    fi
    local took=$((SECONDS - t0))
    printf '%s\nbuilt in %ss on %s\n' "$recipe" "$took" "$(date -u +%FT%TZ)" >"$stamp"
    echo " done in ${took}s"
    PREFIX[$lib]="$prefix"; KEY[$lib]="$(plain "$ver")/$recipe"
    return 0
  done
  echo "no version of the source package \"$pkg\" could be downloaded (tried: ${tried[*]})" >&2
  exit 1
}

# The prefixes of the libraries named, ;-separated for CMake.
prefixes() {
  local out="" d
  for d in "$@"; do out+="${out:+;}${PREFIX[$d]}"; done
  echo "$out"
}

# Configures, builds and installs a CMake project with Emscripten's toolchain,
# finding packages only in the sysroot and in the named libraries' prefixes.
em_cmake() {
  local tree="$1" prefix="$2" build="$3" deps="$4"; shift 4
  emcmake cmake -S "$tree" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_C_FLAGS_RELEASE="$WEB_CFLAGS -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$WEB_CFLAGS -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_PREFIX_PATH="$deps" "$@"
  emmake make -C "$build" -j"$JOBS"
  emmake make -C "$build" install
}

# SDL's companion libraries write a pkg-config file only for shared builds;
# the game finds them through pkg-config, so a static one is written here,
# naming the libraries it needs after it.
satellite_pc() {
  local name="$1" tree="$2" prefix="$3" libs="$4" v
  v="$(basename "$tree")"; v="${v##*-}"; v="${v%%+*}"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s for the browser\nVersion: %s\nRequires: sdl2\nLibs: -L${libdir} -l%s %s\nCflags: -I${includedir} -I${includedir}/SDL2\n' \
    "$prefix" "$name" "$name" "$v" "$name" "$libs" >"$prefix/lib/pkgconfig/$name.pc"
}

build_zlib() {
  local tree="$1" prefix="$2" build="$3"
  cp -a "$tree/." "$build/"
  cd "$build"
  CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$JOBS" libz.a
  emmake make install
}

build_libpng() {
  em_cmake "$1" "$2" "$3" "$(prefixes zlib)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="${PREFIX[zlib]}" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
}

build_freetype() {
  # Fonts are plain TrueType/OpenType files here: no compressed fonts, no
  # colour bitmaps, no shaping library.
  em_cmake "$1" "$2" "$3" "$(prefixes zlib)" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="${PREFIX[zlib]}"
}

build_sdl2() {
  # Emscripten's own video, audio, input and timers; no threads.
  em_cmake "$1" "$2" "$3" "" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_STATIC_PIC=OFF
}

build_sdl2_image() {
  # PNG through libpng (loading and saving, as on the desktop); no other format.
  local off=()
  local f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  em_cmake "$1" "$2" "$3" "$(prefixes sdl2 zlib libpng)" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_PNG_SHARED=OFF "${off[@]}" \
    -DZLIB_ROOT="${PREFIX[zlib]}" -DPNG_PNG_INCLUDE_DIR="${PREFIX[libpng]}/include" \
    -DPNG_LIBRARY="${PREFIX[libpng]}/lib/libpng16.a"
  satellite_pc SDL2_image "$1" "$2" "-L${PREFIX[libpng]}/lib -lpng16 -L${PREFIX[zlib]}/lib -lz"
}

build_sdl2_mixer() {
  # WAVE, and Ogg Vorbis through the decoder the mixer carries; nothing else.
  em_cmake "$1" "$2" "$3" "$(prefixes sdl2)" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  satellite_pc SDL2_mixer "$1" "$2" ""
}

build_sdl2_ttf() {
  em_cmake "$1" "$2" "$3" "$(prefixes sdl2 freetype zlib)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="${PREFIX[freetype]}/include/freetype2" \
    -DFREETYPE_LIBRARY="${PREFIX[freetype]}/lib/libfreetype.a"
  satellite_pc SDL2_ttf "$1" "$2" "-L${PREFIX[freetype]}/lib -lfreetype -L${PREFIX[zlib]}/lib -lz"
}

build_box2d() {
  em_cmake "$1" "$2" "$3" "" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite() {
  # Debian ships SQLite's full tree: its single-file form is generated with the
  # host's compiler and Tcl, then that one file is compiled for the browser.
  local tree="$1" prefix="$2" build="$3"
  mkdir -p "$build/host"
  (cd "$build/host" && "$tree/configure" --disable-tcl --disable-readline >/dev/null && make -j"$JOBS" sqlite3.c)
  cd "$build"
  emcc $WEB_CFLAGS -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_JSON1 \
    -c host/sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp host/sqlite3.h host/sqlite3ext.h "$prefix/include/"
  cp libsqlite3.a "$prefix/lib/"
  local v
  v="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' host/sqlite3.h)"
  printf 'prefix=%s\nincludedir=${prefix}/include\nlibdir=${prefix}/lib\n\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
    "$prefix" "$v" >"$prefix/lib/pkgconfig/sqlite3.pc"
}

build_json() {
  em_cmake "$1" "$2" "$3" "" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_glm() {
  # Headers only.
  local tree="$1" prefix="$2"
  mkdir -p "$prefix/include"
  cp -a "$tree/glm" "$prefix/include/"
  find "$prefix/include/glm" -name CMakeLists.txt -delete
}

echo "Libraries for the browser (in $DEPS):"
dep zlib zlib
dep libpng libpng1.6 zlib
dep freetype freetype zlib
dep sdl2 libsdl2
dep sdl2_image libsdl2-image sdl2 zlib libpng
dep sdl2_mixer libsdl2-mixer sdl2
dep sdl2_ttf libsdl2-ttf sdl2 freetype zlib
dep box2d box2d
dep sqlite sqlite3
dep json nlohmann-json3
dep glm glm

# What the game's build reads: every prefix, for CMake and for
# a plain compiler line.
all=(zlib libpng freetype sdl2 sdl2_image sdl2_mixer sdl2_ttf box2d sqlite json glm)
{
  echo "# Written by scripts/web/deps.sh: the libraries built for the browser."
  echo "set(RINGFORGE_WEB_PREFIXES \"$(prefixes "${all[@]}")\")"
  echo 'list(APPEND CMAKE_FIND_ROOT_PATH ${RINGFORGE_WEB_PREFIXES})'
  echo 'list(APPEND CMAKE_PREFIX_PATH ${RINGFORGE_WEB_PREFIXES})'
} >"$DEPS/prefixes.cmake.new"
mv "$DEPS/prefixes.cmake.new" "$DEPS/prefixes.cmake"
{
  echo "# Written by scripts/web/deps.sh: the libraries built for the browser."
  for d in "${all[@]}"; do echo "WEB_PREFIX_${d^^}='${PREFIX[$d]}'"; done
  printf "WEB_PREFIXES='%s'\n" "$(for d in "${all[@]}"; do printf '%s ' "${PREFIX[$d]}"; done)"
  # pkg-config must see these and nothing of the host's (its default folders
  # hold the desktop's libraries).
  printf "WEB_PKG_CONFIG_LIBDIR='%s'\n" "$(for d in "${all[@]}"; do printf '%s/lib/pkgconfig:%s/share/pkgconfig:' "${PREFIX[$d]}" "${PREFIX[$d]}"; done)"
} >"$DEPS/prefixes.sh.new"
mv "$DEPS/prefixes.sh.new" "$DEPS/prefixes.sh"
