#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing, and for the web build
# the npm packages of tools/ (its local server), locked in tools/package-lock.json.
# Usage: scripts/deps.sh play|web|test
set -euo pipefail

common=(cmake g++ make pkg-config)
play=(libsdl2-dev libsdl2-ttf-dev libx11-dev libpng-dev fonts-dejavu-core)
web=(emscripten python3-fonttools python3-brotli)
test=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils chromium clang-14 libclang-rt-14-dev clang-format openjdk-17-jdk-headless)

case "${1:-test}" in
  play) want=("${common[@]}" "${play[@]}") ;;
  web) want=("${common[@]}" "${web[@]}" fonts-dejavu-core) ;;
  test) want=("${common[@]}" "${play[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: $0 play|web|test" >&2; exit 2 ;;
esac

missing=()
# Node.js may come from elsewhere than Debian; only ask for Debian's when there is none.
command -v node >/dev/null || want+=(nodejs)
command -v npm >/dev/null || want+=(npm)
for pkg in "${want[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}" >&2
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web build is served by tools/serve.mjs, which needs its own packages (not the tests').
if [[ "${1:-test}" != play ]]; then
  (cd "$(dirname "$0")/../tools" && npm ci --no-audit --no-fund --loglevel=error)
fi
