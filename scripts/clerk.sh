#!/usr/bin/env bash
# Runs the dev suite with DEMO as a user who is no supervisor (ZT_TEST_IMPIEGATO=si): every test on a private server
# then works as a clerk, while the kit writes its own set-up of the system database as the administrator. A write
# that the server refuses to a clerk on a product path fails its test with "non può modificare la tabella"; the
# tests of a supervisor's own powers skip themselves. The output goes to build/dev/clerk.log.
#   scripts/clerk.sh [ctest options, such as -j 4 or -R Gesmov]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build test
cmake --preset dev -DZT_BUILD_TESTS=ON >/dev/null
cmake --build --preset dev
[ $# -gt 0 ] || set -- --parallel "$(nproc)"

log=build/dev/clerk.log
start=$SECONDS
status=0
ZT_TEST_IMPIEGATO=si ctest --test-dir build/dev --output-on-failure "$@" >"$log" 2>&1 || status=$?
echo "as a clerk: $(grep -E 'tests passed' "$log" | tail -1 || echo failed), $((SECONDS - start)) s ($log)"
grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Subprocess|Exception|SEGFAULT|Not Run)' "$log" || true
refused=$(grep -c "non può modificare la tabella" "$log" || true)
echo "refusals of the system database's rights in the output: $refused"
exit $status
