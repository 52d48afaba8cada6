#!/usr/bin/env bash
# Runs the dev suite under libfaketime on the days where dates part: 1 January at 09:00, 31 December at 23:58 (the run
# crosses midnight into the new year), 1 March, and 29 February of a leap year. The fake clock runs on from there and
# reaches the private servers (the embedded one keeps the real clock). Each day has a cache of its own, so no run sees
# another's templates or prunes them. Each day's output goes to build/dev/calendar/.
#   scripts/calendar.sh [ctest options, such as -j 4 or -R Demo]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build test
cmake --preset dev -DZT_BUILD_TESTS=ON >/dev/null
cmake --build --preset dev

year=$(date +%Y)
leap=$((year + 1))
until date -d "$leap-02-29" >/dev/null 2>&1; do leap=$((leap + 1)); done
days=("$((year + 1))-01-01 09:00:00" "$year-12-31 23:58:00" "$((year + 1))-03-01 09:00:00" "$leap-02-29 09:00:00")
[ $# -gt 0 ] || set -- --parallel "$(nproc)"

logs=build/dev/calendar
mkdir -p "$logs"
failed=()
for day in "${days[@]}"; do
    cache=$(mktemp -d)
    log="$logs/${day%% *}.log"
    start=$SECONDS
    # FAKETIME_DONT_RESET lets the clock run on across the test processes instead of starting again in each.
    if XDG_CACHE_HOME=$cache FAKETIME_DONT_RESET=1 faketime "$day" \
        ctest --test-dir build/dev --output-on-failure "$@" >"$log" 2>&1; then
        result=passed
    else
        result=failed
        failed+=("$day")
    fi
    rm -rf "$cache"
    echo "$day: $(grep -E 'tests passed' "$log" | tail -1 || echo "$result"), $((SECONDS - start)) s ($log)"
    grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Subprocess|Exception|SEGFAULT|Not Run)' "$log" || true
done
echo "${#days[@]} days, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
