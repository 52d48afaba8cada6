#!/usr/bin/env bash
# Installs what is missing, builds, checks formatting and layers, runs every test and, on the dev build, clang-tidy.
#   ./test.sh [dev|release|sanitize] [ctest options, such as -R Dataset]
# ZT_TIDY_SINCE=main checks only what changed since main with clang-tidy; CI checks everything.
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
if [ "$preset" = dev ] && [ $# -eq 0 ]; then
    scripts/check-tidy.py --build build/dev --jobs "$(nproc)" ${ZT_TIDY_SINCE:+--since "$ZT_TIDY_SINCE"}
fi
