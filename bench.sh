#!/usr/bin/env bash
# Builds optimised and runs the named benchmarks, or all of them.
# Each prints "NAME seconds=S ratio=R limit=L"; the exit status says whether all met their limits.
set -euo pipefail
cd "$(dirname "$0")"

[ $# -gt 0 ] || set -- $(grep -ohP '^ZT_BENCHMARK\(\K\w+' bench/*.cpp)
programs=()
for name; do
    source=$(grep -lE "^ZT_BENCHMARK\($name," bench/*.cpp) || { echo "no benchmark is called $name" >&2 && exit 2; }
    programs+=("bench_$(basename "$source" .cpp)")
done

{
    scripts/install-packages.sh build test
    cmake --preset release -DZT_BUILD_TESTS=ON
    cmake --build --preset release --target "${programs[@]}"
} >&2

status=0
for program in "${programs[@]}"; do
    "build/release/bin/$program" "$1" || status=1
    shift
done
exit $status
