#!/usr/bin/env bash
# Installs the Debian packages Ringforge builds and runs with.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
)
# Only what a window needs when there is no display: kept apart so a desktop
# user is not asked for it.
if [[ "${RINGFORGE_WITH_XVFB:-0}" == 1 ]]; then
  PACKAGES+=(xvfb)
fi
# The fuzz harnesses (scripts/fuzz.sh, .ci/run) build with clang and its libFuzzer.
if [[ "${RINGFORGE_WITH_FUZZ:-0}" == 1 ]]; then
  PACKAGES+=(clang)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Ringforge needs these Debian packages. Install them with:"
  echo
  echo "  sudo apt-get install ${missing[*]}"
  echo
  exit 1
fi
