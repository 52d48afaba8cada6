#!/usr/bin/env bash
# Fills the disk of the embedded database while a user writes: the user must be told in Italian, the program must go
# on once there is room again, and every acknowledged movement and document must be there. The data folder goes on
# a tmpfs of its own, which needs root; the suite skips this test. The test lays the database out with a file for each
# table, which makes it larger, and then takes what the tmpfs has over the free megabytes asked, so the tmpfs holds
# the database twice over besides them.
#   scripts/full-disk.sh [free megabytes over the database laid out, 100 by default; the program refuses to write
#                         under 64] [more options for the test program]
set -euo pipefail
cd "$(dirname "$0")/.."

free=${1:-100}
shift || true
scripts/build-users-tests.sh
disk=$(mktemp -d)
trap 'umount "$disk" && rmdir "$disk"' EXIT
company=$(du -sm "${XDG_CACHE_HOME:-$HOME/.cache}"/zetra/company-* 2>/dev/null | sort -n | tail -1 | cut -f1)
mount -t tmpfs -o size=$((2 * ${company:-150} + free))m zetra-small-disk "$disk"
ZT_SMALL_DISK=$disk ZT_SMALL_DISK_FREE=$free build/dev/bin/users_tests --gtest_filter='ManyUsers.AFullDisk*' "$@"
