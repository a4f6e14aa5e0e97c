#!/usr/bin/env bash
# Sets up a fresh machine, builds the desk with its tests and runs them all.
# The tests build in build-tests/, apart from the desk's own build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-tests -DLORVANE_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
