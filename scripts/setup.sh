#!/usr/bin/env bash
# Installs, through apt-get and only when missing, everything Corvane needs to build and test.
# 'apt-get update' runs only when at least one package is missing.
set -euo pipefail

packages=(
  g++ cmake make ccache pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libwxgtk3.2-dev
  libxerces-c-dev
  libsqlite3-dev
  libboost-graph-dev
  zlib1g-dev
  bison flex
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
