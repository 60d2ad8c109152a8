#!/usr/bin/env bash
# Installs the Debian packages the browser build needs and, when apt knows of
# no source packages for this system's suites, adds a deb-src entry of its own
# so the libraries can be built from Debian's sources (apt-get source).
# As root it does both itself; otherwise it prints the commands and stops.
set -euo pipefail

PACKAGES=(
  emscripten dpkg-dev cmake make pkg-config python3 tcl
  fonts-wqy-microhei fonts-dejavu-core vorbis-tools python3-fonttools nodejs
)
if [[ "${RINGFORGE_WEB_BROWSER:-0}" == 1 ]]; then
  PACKAGES+=(chromium)
fi

SRC_FILE=/etc/apt/sources.list.d/ringforge-web-src.sources

codename() {
  local c=""
  if [[ -r /etc/os-release ]]; then
    c="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  fi
  if [[ -z "$c" ]] && command -v lsb_release >/dev/null; then
    c="$(lsb_release -sc)"
  fi
  echo "$c"
}

# Prints every enabled "deb" entry of the system as "URI|SUITE|COMPONENTS|SIGNED-BY",
# from the one-line format and from the deb822 format alike.
deb_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -r "$f" ]] || continue
    awk '$1 == "deb" {
           i = 2; sb = "";
           if ($2 ~ /^\[/) {
             while (i <= NF) { if ($i ~ /signed-by=/) { sb = $i; sub(/.*signed-by=/, "", sb); sub(/\].*/, "", sb) }
                               if ($i ~ /\]$/) { i++; break } i++ }
           }
           uri = $i; suite = $(i + 1); comps = "";
           for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j;
           print uri "|" suite "|" comps "|" sb
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -r "$f" ]] || continue
    [[ "$f" == "$SRC_FILE" ]] && continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && enabled != "no")
             for (u in uris) for (s in suites) print uris[u] "|" suites[s] "|" comps "|" sb
           types = ""; comps = ""; sb = ""; enabled = ""; delete uris; delete suites
         }
         /^[ \t]*#/ { next }
         /^[ \t]*$/ { flush(); next }
         { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
         key == "types" { types = $0 }
         key == "uris" { n = split($0, a, " "); for (k = 1; k <= n; k++) uris[k] = a[k] }
         key == "suites" { n = split($0, a, " "); for (k = 1; k <= n; k++) suites[k] = a[k] }
         key == "components" { comps = $0 }
         key == "signed-by" { sb = $0 }
         key == "enabled" { enabled = tolower($0) }
         END { flush() }' "$f"
  done
}

has_deb_src() {
  local code="$1"
  # Any deb-src entry of this system's own suite, wherever it was written.
  grep -hsE "^[[:space:]]*deb-src[[:space:]].*[[:space:]]${code}[[:space:]]" \
       /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -r "$f" ]] || continue
    awk -v code="$code" 'BEGIN { RS = ""; found = 1 }
         { if ($0 ~ /(^|\n)Types:[^\n]*deb-src/ && $0 ~ ("(^|\n)Suites:[^\n]*" code "( |\n|$)") &&
               $0 !~ /(^|\n)Enabled:[ \t]*no/) found = 0 }
         END { exit found }' "$f" && return 0
  done
  return 1
}

# The deb822 text of a deb-src entry for every "deb" entry of this system's suites.
src_text() {
  local code="$1"
  deb_entries | awk -F'|' -v code="$code" '$2 == code || index($2, code "-") == 1' | sort -u |
    awk -F'|' '{ key = $1 "|" $3 "|" $4;
                 if (key in suites) suites[key] = suites[key] " " $2; else { order[++n] = key; suites[key] = $2 } }
               END { for (i = 1; i <= n; i++) { split(order[i], p, "|");
                       if (i > 1) print "";
                       print "Types: deb-src"; print "URIs: " p[1]; print "Suites: " suites[order[i]];
                       print "Components: " p[2]; if (p[3] != "") print "Signed-By: " p[3] } }'
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

code="$(codename)"
need_src=0
src=""
if [[ -n "$code" ]] && ! has_deb_src "$code"; then
  src="$(src_text "$code")"
  if [[ -z "$src" ]]; then
    echo "No Debian package entry for the suite \"$code\" was found to derive a deb-src entry from." >&2
    echo "Add a deb-src line for it to /etc/apt/sources.list.d/ and run ./web again." >&2
    exit 1
  fi
  need_src=1
fi

if [[ ${#missing[@]} -eq 0 && $need_src -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  if [[ $need_src -eq 1 ]]; then
    echo "Adding the source packages of \"$code\" to apt: $SRC_FILE"
    printf '# Added by Ringforge'"'"'s ./web: the libraries of the browser build come from these.\n%s\n' \
      "$src" >"$SRC_FILE"
  fi
  apt-get update -qq
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
  fi
else
  echo "The browser build needs root for this once. Run:"
  echo
  if [[ $need_src -eq 1 ]]; then
    # Unindented, so that it can be pasted as it stands.
    echo "sudo tee $SRC_FILE >/dev/null <<'END'"
    printf '%s\n' "$src"
    echo "END"
    echo "sudo apt-get update"
  fi
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "sudo apt-get install ${missing[*]}"
  fi
  echo
  exit 1
fi
