#!/usr/bin/env bash
# Installs what is missing and builds the many-users tests and their worker on the dev build, for the longer runs of
# faults.sh, full-disk.sh and many-users.sh. Says what it does on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
{
    scripts/install-packages.sh build test
    cmake --preset dev -DZT_BUILD_TESTS=ON
    cmake --build --preset dev --target users_tests users_worker
} >&2
