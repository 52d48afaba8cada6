#!/usr/bin/env bash
# Runs the tests of sixteen users at once on a shared server, each time with another seed; the users are clerks, with
# the rights of a user who is no supervisor: the mixed work on the same articles, the unloads that drain three lots, and
# the closing of the same forecast accruals. Each run must leave nothing below zero, no number given twice or skipped,
# no forecast closed twice, and every acknowledged unit whole. The suite runs a few seeds.
#   scripts/many-users.sh [runs, 20 by default] [first seed, 1 by default]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
first=${2:-1}
scripts/build-users-tests.sh
failed=()
for ((seed = first; seed < first + runs; ++seed)); do
    if output=$(build/dev/bin/users_tests --gtest_filter='ManyUsers.Sixteen*' --gtest_random_seed="$seed" 2>&1); then
        echo "seed $seed: $(grep -E '^[0-9]+ ((units|unloads) written|forecasts closed)' <<<"$output" | paste -sd ';' | sed 's/;/; /g')"
    else
        failed+=("$seed")
        echo "seed $seed failed:"
        echo "$output"
    fi
done
echo "$runs runs, ${#failed[@]} failed${failed[*]:+ (seeds ${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
