#!/usr/bin/env bash
# Sets up a fresh machine, builds the desk, creates its database on the first
# run (asking for the first administrator's name and password) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DLORVANE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target lorvane lorvane-setup
if [ ! -f build/data/Lorvane.db ]; then
  build/lorvane-setup --samples
fi
exec build/lorvane
