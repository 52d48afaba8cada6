#!/usr/bin/env bash
# Installs what is missing, builds, checks formatting and layers, and runs every test.
#   ./test.sh [dev|release|sanitize] [ctest options, such as -R Dataset]
set -euo pipefail
cd "$(dirname "$0")"

preset=dev
case "${1:-}" in dev | release | sanitize) preset=$1 && shift ;; esac

scripts/install-packages.sh build test
scripts/format.sh --check
scripts/check-layers.py
cmake --preset "$preset" -DZT_BUILD_TESTS=ON
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
