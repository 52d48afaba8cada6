#!/usr/bin/env bash
# Runs the dev suite with DEMO as a user who is no supervisor (ZT_TEST_IMPIEGATO=si): every test on a private server
# then works as a clerk, while the kit writes its own set-up of the system database as the administrator. A write
# that the server refuses to a clerk on a product path fails its test with one of the rights' refusals, each family
# counted at the end; the tests of a supervisor's own powers skip themselves. The output goes to build/dev/clerk.log.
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

# The rights' refusals by family, as the server words them: a table that only a supervisor writes, a column that only
# a supervisor sets, another user's rows in the work tables, and a row written outside a user's own view.
families=(
    "tables of a supervisor|non può modificare la tabella"
    "columns of a supervisor|non può impostare il campo .* occorre un supervisore"
    "rows of other users|non può modificare le righe di altri utenti"
    "rows outside a user's view|CHECK OPTION failed"
)
echo "refusals of the rights in the output:"
total=0
for family in "${families[@]}"; do
    count=$(grep -cE "${family#*|}" "$log" || true)
    total=$((total + count))
    printf '  %-28s %s\n' "${family%%|*}" "$count"
done
echo "  all                          $total"
exit $status
