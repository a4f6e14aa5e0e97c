#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the desk.
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev libqt6sql6-sqlite libsodium-dev libsqlite3-dev
          fonts-arphic-uming qt6-translations-l10n libbenchmark-dev xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
