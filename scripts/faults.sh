#!/usr/bin/env bash
# Kills the database server at random moments while four users write, and then, as often, the program that holds
# the embedded database; afterwards every acknowledged movement and document must be there and every balance must
# agree with its movements. The suite does the same with a few kills.
#   scripts/faults.sh [kills, 50 by default] [more options for the test program]
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-50}
shift || true
scripts/build-users-tests.sh
ZT_FAULT_KILLS=$kills build/dev/bin/users_tests --gtest_filter='ManyUsers.AKilled*' "$@"
