# Sourced by the browser build's scripts: Emscripten as Debian installs it.
# Debian's Emscripten finds its JavaScript helpers (acorn …) in Debian's
# node module folder, which a node from elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if ! command -v emcc >/dev/null; then
  echo "emcc is missing: run ./web, which installs Emscripten first" >&2
  exit 1
fi
EMSCRIPTEN_VERSION="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
export EMSCRIPTEN_VERSION
