#!/usr/bin/env bash
# Formats the C++ sources. With --check it only reports the files that need it.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r -n 20 -P "$(nproc)" clang-format "${mode[@]}"
