#!/usr/bin/env bash
# Makes embedded installations side by side, as on a machine where several MariaDB servers start at the same moment:
# rounds of installations started together, each into an empty $ZT_HOME of its own. Every one must succeed; a failure
# prints what first_install said. Too slow for every run of the suite: its figures go in the notes of a change that
# touches how the servers start.
#   scripts/installs-side-by-side.sh [installations, 32 by default] [at a time, 8 by default]
# ZT_PROGRAMS names the folder of first_install, build/dev/bin by default.
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-32}
at_once=${2:-8}
first_install=${ZT_PROGRAMS:-$PWD/build/dev/bin}/first_install
[ -x "$first_install" ] || {
    echo "$first_install is missing: build it first (cmake --build --preset dev --target first_install)" >&2
    exit 1
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zetra-installs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

install() {
    local started=$SECONDS status=0
    ZT_HOME="$scratch/$1" "$first_install" </dev/null >"$scratch/$1.out" 2>&1 || status=$?
    echo "$status $((SECONDS - started))" >"$scratch/$1.result"
}

started=$SECONDS
for ((round = 0; round * at_once < count; ++round)); do
    for ((i = round * at_once; i < count && i < (round + 1) * at_once; ++i)); do
        install "$i" &
    done
    wait
done

failed=0 slowest=0
for ((i = 0; i < count; ++i)); do
    read -r status seconds <"$scratch/$i.result"
    ((seconds > slowest)) && slowest=$seconds
    if [ "$status" != 0 ]; then
        failed=$((failed + 1))
        echo "installation $i failed with status $status:"
        head -n 12 "$scratch/$i.out"
    fi
done
echo "$count installations, $at_once at a time: $failed failed; $((SECONDS - started)) s in all, the slowest $slowest s"
[ "$failed" -eq 0 ]
